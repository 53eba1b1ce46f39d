// Temporary files for tests that read real files in-process: each made on demand with the given
// bytes, written exactly as given, all removed when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class TempFiles : public testing::Test {
 protected:
  // The path of a new file holding the bytes, in the system's folder for temporary files.
  std::string Make(std::string_view bytes) {
    namespace fs = std::filesystem;
    static std::mt19937_64 names{std::random_device{}()};
    fs::path path;
    do path = fs::temp_directory_path() / ("unit-" + std::to_string(names()));
    while (fs::exists(path));
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    EXPECT_TRUE(out) << path;
    Paths.push_back(path.string());
    return Paths.back();
  }
  void TearDown() override {
    std::error_code ec;
    for (auto& p : Paths) std::filesystem::remove(p, ec);
  }

 private:
  std::vector<std::string> Paths;
};
