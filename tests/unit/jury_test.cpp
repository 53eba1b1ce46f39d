// The jury tools' shared pieces: the leading options, and the texts written and arguments read
// in each encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checklib/platform.h"
#include "jury/jury.h"

using checklib::Cp866;
using checklib::TextEncoding;

namespace {

struct OptionRow {
  std::vector<std::string> Arguments;
  std::string Error;  // "" for a right call
  TextEncoding Encoding;
  std::vector<std::string> Operands;
};

TEST(ReadToolCall, LeadingOptions) {
  const std::string badValue(Cp866<": кодировка может быть cp866 или utf-8">);
  const OptionRow rows[] = {
      {{"solve", "in.txt", "ans.txt"}, "", TextEncoding::Cp866, {"solve", "in.txt", "ans.txt"}},
      {{}, "", TextEncoding::Cp866, {}},
      {{"--encoding=utf-8", "sums", "1", "2"}, "", TextEncoding::Utf8, {"sums", "1", "2"}},
      {{"--encoding=cp866", "x"}, "", TextEncoding::Cp866, {"x"}},
      // Options lead: from the first operand on, everything is an operand, "--" alone too.
      {{"sums", "--encoding=utf-8", "--"}, "", TextEncoding::Cp866,
       {"sums", "--encoding=utf-8", "--"}},
      {{"--", "--encoding=utf-8"}, "", TextEncoding::Cp866, {"--", "--encoding=utf-8"}},
      {{"--encoding=koi8-r", "x"}, std::string(Cp866<"Неверный параметр --encoding=koi8-r">) + badValue,
       TextEncoding::Cp866, {}},
      {{"--encoding=UTF-8", "x"}, std::string(Cp866<"Неверный параметр --encoding=UTF-8">) + badValue,
       TextEncoding::Cp866, {}},
      {{"--encoding=", "x"}, std::string(Cp866<"Неверный параметр --encoding=">) + badValue,
       TextEncoding::Cp866, {}},
      {{"--encoding=utf-8", "--encoding=utf-8", "x"},
       std::string(Cp866<"Параметр --encoding дан дважды">), TextEncoding::Utf8, {}},
      {{"--encoding=utf-8", "--judge=cms", "x"},
       std::string(Cp866<"Неизвестный параметр --judge=cms">), TextEncoding::Utf8, {}},
      {{"--encoding", "x"}, std::string(Cp866<"Неизвестный параметр --encoding">),
       TextEncoding::Cp866, {}},
  };
  for (const OptionRow& row : rows) {
    SCOPED_TRACE(row.Arguments.empty() ? "" : row.Arguments[0]);
    jury::ToolCall call = jury::ReadToolCall(row.Arguments);
    EXPECT_EQ(call.Error, row.Error);
    EXPECT_EQ(call.Encoding, row.Encoding);
    EXPECT_EQ(call.Operands, row.Operands);
  }
}

TEST(Encodings, WrittenTextsAndArguments) {
  const std::string cp866 = std::string(Cp866<"Да ">) + "\xFE" + std::string(Cp866<" Ёё">);
  std::string text;

  checklib::StartTool("tool", TextEncoding::Cp866, {});
  EXPECT_EQ(jury::WrittenText(cp866), cp866);
  EXPECT_TRUE(jury::ArgumentText("\xD0\x94\xD0\xB0", text));
  // Bytes as given on POSIX; characters on Windows, whose arguments are UTF-8.
  EXPECT_EQ(text, checklib::platform::ArgumentsInUtf8() ? "\x84\xA0" : "\xD0\x94\xD0\xB0");

  checklib::StartTool("tool", TextEncoding::Utf8, {});
  EXPECT_EQ(jury::WrittenText(cp866), "Да ■ Ёё");
  EXPECT_EQ(jury::WrittenText("A&B"), "A&B");
  EXPECT_TRUE(jury::ArgumentText("Да ■ Ёё", text));
  EXPECT_EQ(text, cp866);
  EXPECT_TRUE(jury::ArgumentText("", text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(jury::ArgumentText("A€B", text));                            // outside CP866
  EXPECT_FALSE(jury::ArgumentText("A\xD0", text));                          // a cut sequence
  EXPECT_FALSE(jury::ArgumentText(std::string("\xEF\xBB\xBF") + "A", text));  // a byte-order mark
}

}  // namespace
