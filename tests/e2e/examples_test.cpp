// The example tests that the jury tools make: examples/make, run on a copy of examples/ with the
// tools of this build (through E2E_RUNNER when that is set), leaves every file exactly as
// committed, so that the examples cannot drift from what the tools make.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files under the folder, by their paths relative to it, sorted.
std::vector<fs::path> FilesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Examples, AreWhatTheToolsMake) {
  const fs::path committed = fs::path(CHECKERS_SOURCE_DIR) / "examples";
  char name[] = "/tmp/examples-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const fs::path root = name;
  const fs::path copy = root / "examples";
  fs::copy(committed, copy, fs::copy_options::recursive);
  // The files the tools make are removed first, so that a file they no longer make shows.
  for (const char* made : {"factor/answer.txt", "factor/outputs/ok.txt", "formula/answer.txt",
                           "formula/outputs/ok.txt"})
    ASSERT_TRUE(fs::remove(copy / made)) << made;

  // examples/make takes its tools from a folder: there each is a script that starts the tool of
  // this build, through E2E_RUNNER when that is set.
  const fs::path tools = root / "tools";
  fs::create_directory(tools);
  for (const char* tool : {"factorjury", "formulajury"}) {
    std::ofstream(tools / tool) << "#!/bin/sh\nexec " << e2e::ShellCommand(tool) << " \"$@\"\n";
    fs::permissions(tools / tool, fs::perms::owner_all, fs::perm_options::add);
  }
  std::string line = "sh '" + (copy / "make").string() + "' '" + tools.string() + "' 2>&1";
  int status = std::system(line.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << line;

  const std::vector<fs::path> files = FilesUnder(committed);
  EXPECT_EQ(FilesUnder(copy), files);
  for (const fs::path& file : files)
    EXPECT_EQ(ReadAll(copy / file), ReadAll(committed / file)) << file;
  fs::remove_all(root);
}

}  // namespace
