// The formula lexer on real files: the tokens, what stays current after them, the final error,
// the length limit, and tokens and blank runs wherever they stand against the buffer's end.
#include "formula_testing.h"

namespace formulatest {
namespace {

std::string TokenName(TokenCode token = Token, char letter = TokenLetter) {
  switch (token) {
    case TokAnd: return "&";
    case TokOr: return "|";
    case TokImplies: return "=>";
    case TokEquiv: return "<=>";
    case TokNot: return "!";
    case TokOpen: return "(";
    case TokClose: return ")";
    case TokVar: return std::string(1, letter);
    case TokEnd: return "End";
    case TokError: return "Error";
  }
  return "code " + std::to_string(token);
}

// The tokens that NextToken gives up to the first End or Error.
std::string Tokens() {
  std::string tokens;
  do {
    NextToken();
    if (!tokens.empty()) tokens += ' ';
    tokens += TokenName();
  } while (Token != TokEnd && Token != TokError && tokens.size() < 100);
  return tokens;
}

struct LexRow {
  std::string_view Line;
  std::string_view Tokens;  // up to the first End or Error
  char LeftCurrent;         // OutputFile's current character afterwards
  std::int64_t Consumed;    // and its count
};

// Runs of blanks shorter and longer than the scan takes in blocks.
const std::string LongBlanks = std::string("A").append(70, ' ').append("\t& ").append(33, '\t').append("B\r\n");
const std::string LongerBlanks = std::string("A").append(300, ' ').append("&").append(256, '\t').append("B\r\n");

const LexRow LexRows[] = {
    {"A & B\r\n", "A & B End", Lf, 6},
    {"\t A \t\r", "A End", EndMarker, 6},
    {"A<=>B=>C|!(A)", "A <=> B => C | ! ( A ) End", EndMarker, 14},
    {"", "End", EndMarker, 1},
    {"A\nB", "A End", 'B', 2},
    {"<>", "Error", '>', 1},
    {"<=A", "Error", 'A', 2},
    {"< =>", "Error", Space, 1},
    {"= >", "Error", Space, 1},
    {"==>", "Error", '=', 1},
    {"a", "Error", 'a', 0},
    {"D", "Error", 'D', 0},
    {"7", "Error", '7', 0},
    {"A\f", "A Error", '\f', 1},
    {"A\x1A" "B", "A End", EndMarker, 2},  // a byte 26 ends the data
    {LongBlanks, "A & B End", Lf, 109},
    {LongerBlanks, "A & B End", Lf, 560},
};

TEST_F(Formula, LexerTokensAndWhatStaysCurrent) {
  Define("ABC");
  for (const LexRow& row : LexRows) {
    Output(row.Line);
    EXPECT_EQ(Tokens(), row.Tokens) << row.Line;
    EXPECT_EQ(OutputFile.CurChar(), row.LeftCurrent) << row.Line;
    EXPECT_EQ(OutputFile.Consumed, row.Consumed) << row.Line;
  }
}

// The same lines after a first line that puts them at places near the end of the 128 KiB buffer,
// every place for the last bytes, so that tokens and blank runs straddle its refill.
TEST_F(Formula, LexerAcrossTheBufferEnd) {
  Define("ABC");
  for (const LexRow& row : LexRows)
    for (std::size_t start = 131072 - 600; start < 131072 + 2; start += start < 131072 - 120 ? 7 : 1) {
      Output(std::string(start - 1, 'x') + "\n" + std::string(row.Line));
      OutputFile.SkipLine();
      OutputFile.Consumed = 0;
      EXPECT_EQ(Tokens(), row.Tokens) << row.Line << " at " << start;
      EXPECT_EQ(OutputFile.CurChar(), row.LeftCurrent) << row.Line << " at " << start;
      EXPECT_EQ(OutputFile.Consumed, row.Consumed) << row.Line << " at " << start;
    }
}

TEST_F(Formula, LexerErrorIsFinal) {
  Define("AB");
  Output("x A & B\r\n");
  NextToken();
  ASSERT_EQ(Token, TokError);
  auto consumed = OutputFile.Consumed;
  for (int i = 0; i < 3; ++i) NextToken();
  EXPECT_EQ(Token, TokError);
  EXPECT_EQ(OutputFile.Consumed, consumed);
  EXPECT_EQ(OutputFile.CurChar(), 'x');
}

struct LimitRow {
  std::string_view Line;
  std::int64_t StartCount;  // Consumed before the first token
  std::string_view Tokens;
};

TEST_F(Formula, LexerLimitCountsWhatEachTokenConsumed) {
  const LimitRow rows[] = {
      {"A&", 50000, "A Error"},     // A ends at 50001, & at 50002
      {"  A", 49997, "A End"},      // the blanks count: A ends at 50000, the end at 50001
      {"  A", 49998, "A Error"},    // even an end token past the limit is an error
      {"  A", 49999, "Error"},
      {"\r\n", 50000, "End"},       // the end token takes one character
      {"\r\n", 50001, "Error"},
      {"<=>", 49998, "<=> Error"},
      {"<=>", 49999, "Error"},
  };
  Define("A");
  for (const LimitRow& row : rows) {
    Output(row.Line);
    OutputFile.Consumed = row.StartCount;
    EXPECT_EQ(Tokens(), row.Tokens) << row.Line << " from " << row.StartCount;
  }
}

}  // namespace
}  // namespace formulatest
