// The jury tools' shared pieces: the leading options, the texts written and arguments read in
// each encoding, and a test's files written past a name already taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "jury/jury.h"

using checklib::Cp866;
using checklib::TextEncoding;

namespace {

struct OptionRow {
  std::vector<std::string> Arguments;
  std::string Error;  // "" for a right call
  TextEncoding Encoding;
  std::vector<std::string> Operands;
  bool Help = false;
  bool Version = false;
};

// The jury tools' options part of --help and their call lines, made from the table of their
// options, and every row of it read by the command line.
TEST(ToolOptions, HelpAndCallLinesAndReading) {
  EXPECT_EQ(jury::ToolCallOptions(), "[--encoding=cp866|utf-8]");
  EXPECT_EQ(jury::ToolOptionsHelp(),
            std::string(Cp866<"  --encoding=cp866|utf-8  кодировка читаемых и записываемых файлов и сообщений\n"
                              "                          (cp866); проверять такой тест с тем же --encoding\n"
                              "  --help                  эта справка\n"
                              "  --version               версия программы\n">));
  for (const jury::ToolOption& option : jury::ToolOptions) {
    std::string given(option.Name);
    if (given.ends_with('=')) given += option.Values.substr(0, option.Values.find('|'));
    EXPECT_EQ(jury::ReadToolCall({given, "x"}).Error, "") << given;
  }
}

TEST(ReadToolCall, LeadingOptions) {
  const OptionRow rows[] = {
      {{"solve", "in.txt", "ans.txt"}, "", TextEncoding::Cp866, {"solve", "in.txt", "ans.txt"}},
      {{}, "", TextEncoding::Cp866, {}},
      {{"--encoding=utf-8", "sums", "1", "2"}, "", TextEncoding::Utf8, {"sums", "1", "2"}},
      {{"--encoding=cp866", "x"}, "", TextEncoding::Cp866, {"x"}},
      {{"--help"}, "", TextEncoding::Cp866, {}, true},
      {{"--encoding=utf-8", "--help", "solve", "x"}, "", TextEncoding::Utf8, {"solve", "x"}, true},
      {{"solve", "--help"}, "", TextEncoding::Cp866, {"solve", "--help"}},
      // Options lead: from the first operand on, everything is an operand, "--" alone too.
      {{"sums", "--encoding=utf-8", "--"}, "", TextEncoding::Cp866,
       {"sums", "--encoding=utf-8", "--"}},
      {{"--", "--encoding=utf-8"}, "", TextEncoding::Cp866, {"--", "--encoding=utf-8"}},
      {{"--encoding=koi8-r", "x"}, "--encoding=koi8-r: " + std::string(Cp866<"неверное значение">),
       TextEncoding::Cp866, {}},
      {{"--encoding=UTF-8", "x"}, "--encoding=UTF-8: " + std::string(Cp866<"неверное значение">),
       TextEncoding::Cp866, {}},
      {{"--encoding=", "x"}, "--encoding=: " + std::string(Cp866<"неверное значение">),
       TextEncoding::Cp866, {}},
      {{"--encoding=utf-8", "--encoding=utf-8", "x"},
       "--encoding=utf-8: " + std::string(Cp866<"дан дважды">), TextEncoding::Utf8, {}},
      {{"--encoding=utf-8", "--judge=cms", "x"},
       "--judge=cms: " + std::string(Cp866<"неизвестный параметр">), TextEncoding::Utf8, {}},
      {{"--encoding", "x"}, "--encoding: " + std::string(Cp866<"неизвестный параметр">),
       TextEncoding::Cp866, {}},
      {{"--help", "--help"}, "--help: " + std::string(Cp866<"дан дважды">), TextEncoding::Cp866,
       {}, true},
      {{"--help", "--colour"}, "--colour: " + std::string(Cp866<"неизвестный параметр">),
       TextEncoding::Cp866, {}, true},
      {{"--version", "sums", "1"}, "", TextEncoding::Cp866, {"sums", "1"}, false, true},
      {{"--version", "--version"}, "--version: " + std::string(Cp866<"дан дважды">),
       TextEncoding::Cp866, {}, false, true},
      {{"--help", "--version", "x"},
       "--version: " + std::string(Cp866<"вместе с --help">), TextEncoding::Cp866,
       {}, true, true},
  };
  for (const OptionRow& row : rows) {
    SCOPED_TRACE(row.Arguments.empty() ? "" : row.Arguments[0]);
    jury::ToolCall call = jury::ReadToolCall(row.Arguments);
    EXPECT_EQ(call.Error, row.Error);
    EXPECT_EQ(call.Encoding, row.Encoding);
    EXPECT_EQ(call.Operands, row.Operands);
    EXPECT_EQ(call.Help, row.Help);
    EXPECT_EQ(call.Version, row.Version);
  }
}

TEST(Encodings, WrittenTexts) {
  const std::string cp866 = std::string(Cp866<"Да ">) + "\xFE" + std::string(Cp866<" Ёё">);
  jury::StartTool("tool", TextEncoding::Cp866, {});
  EXPECT_EQ(jury::WrittenText(cp866), cp866);
  jury::StartTool("tool", TextEncoding::Utf8, {});
  EXPECT_EQ(jury::WrittenText(cp866), "Да ■ Ёё");
  EXPECT_EQ(jury::WrittenText("A&B"), "A&B");
}

struct ArgumentRow {
  std::string Given;  // UTF-8, as the command line is on either system
  jury::ArgumentFate Fate;
  std::string Cp866;
};

// The command line is UTF-8 whatever the run's encoding, so the rows hold in both.
TEST(Encodings, ArgumentTexts) {
  using jury::ArgumentFate;
  const ArgumentRow rows[] = {
      {"", ArgumentFate::Taken, ""},
      {"A&B", ArgumentFate::Taken, "A&B"},
      {"Да ■ Ёё", ArgumentFate::Taken, std::string(Cp866<"Да ">) + "\xFE" + std::string(Cp866<" Ёё">)},
      {"5€", ArgumentFate::Replaced, "5\xFE"},
      {"«Да»", ArgumentFate::Replaced, std::string("\xFE") + std::string(Cp866<"Да">) + "\xFE"},
      {"\xEF\xBB\xBF" "A", ArgumentFate::Replaced, "\xFE" "A"},  // a byte-order mark is a character
      {"\xD0\x94\xD0", ArgumentFate::NotUtf8, ""},                 // a cut sequence
      {"\x84\xA0", ArgumentFate::NotUtf8, ""},                      // CP866 bytes
      {"\xC0\xAF", ArgumentFate::NotUtf8, ""},                      // an overlong form
      {"\xED\xA0\x80", ArgumentFate::NotUtf8, ""},                 // a surrogate
  };
  for (TextEncoding encoding : {TextEncoding::Cp866, TextEncoding::Utf8}) {
    jury::StartTool("tool", encoding, {});
    for (const ArgumentRow& row : rows) {
      SCOPED_TRACE(row.Given);
      std::string text = "old";
      EXPECT_EQ(jury::ArgumentText(row.Given, text), row.Fate);
      EXPECT_EQ(text, row.Cp866);
    }
  }
}

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The first name tried beside a target is "taken", the rest fresh ones.
std::string TakenFirst(unsigned attempt) {
  return attempt == 0 ? "taken" : "fresh" + std::to_string(attempt);
}

// A folder of the test's own, removed with what it holds, and the name source put back.
class TakenName : public testing::Test {
 protected:
  void SetUp() override {
    std::mt19937_64 names{std::random_device{}()};
    do Folder = fs::temp_directory_path() / ("jury-unit-" + std::to_string(names()));
    while (fs::exists(Folder));
    fs::create_directory(Folder);
    checklib::platform::InstallNameSuffixSource(TakenFirst);
  }
  void TearDown() override {
    checklib::platform::InstallNameSuffixSource(nullptr);
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
  fs::path Folder;
};

// A new file is made only under a name that nothing had: a link there to an outside file, or a
// file, is passed over and stays as it was, and the test's file is written whole in its place.
TEST_F(TakenName, IsNeverWrittenThrough) {
  for (bool link : {true, false}) {
    const fs::path outside = Folder / "outside.txt", taken = Folder / "ans.txt.taken";
    const fs::path target = Folder / "ans.txt";
    Put(outside, "outside bytes");
    if (link) {
      std::error_code ec;
      fs::create_symlink(outside, taken, ec);
      if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    } else {
      Put(taken, "taken bytes");
    }
    EXPECT_EQ(jury::WriteTestFiles({{target.string(), "answer"}}, {}), "") << link;
    EXPECT_EQ(Contents(target), "answer") << link;
    EXPECT_FALSE(fs::is_symlink(target)) << link;
    EXPECT_EQ(Contents(outside), "outside bytes") << link;
    EXPECT_EQ(fs::is_symlink(taken), link);
    EXPECT_EQ(Contents(taken), link ? "outside bytes" : "taken bytes") << link;
    fs::remove(taken);
    fs::remove(target);
  }
}

}  // namespace
