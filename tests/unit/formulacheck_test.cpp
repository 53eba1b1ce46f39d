// formulacheck's pieces in-process: the lexer and the parser driven from a real file through
// OutputFile, the trees they build, their truth columns, phrase matching, the statement table,
// the scoring table, and trees far deeper than any formula line gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "formulacheck/formula.h"
#include "tempfiles.h"

using namespace checklib;
using namespace formulacheck;

namespace {

class Formula : public TempFiles {
 protected:
  // OutputFile on the bytes, its count at zero, and a fresh token stream.
  void Output(std::string_view bytes) {
    OutputFile.CloseCheckFile();
    OutputFile.OpenCheckFile(Make(bytes), RoleOutput);
    OutputFile.Consumed = 0;
    Token = TokAnd;
    Remark.Clear();
  }

  // The letters name statements 1, 2, ... in this order, with the given wordings.
  static void Define(std::string_view letters, const std::vector<std::string_view>& wordings = {}) {
    LetterDefined.fill(false);
    LetterIndex.fill(0);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      LetterDefined[static_cast<std::size_t>(letters[i] - 'A')] = true;
      LetterIndex[static_cast<std::size_t>(letters[i] - 'A')] = static_cast<std::int16_t>(i + 1);
      Statements[i + 1] = new ShortString(i < wordings.size() ? wordings[i] : "");
    }
    StatementCount = static_cast<std::int16_t>(letters.size());
  }

  // Parses the line as the main sequence does: the first token, then the whole formula.
  FormulaNode* Parse(std::string_view line) {
    Output(line);
    NextToken();
    return ParseEquiv();
  }
};

// What is left of the output, to its end.
std::string Rest() {
  std::string rest;
  while (!OutputFile.AtEnd()) rest += OutputFile.NextChar();
  return rest;
}

std::string Render(const FormulaNode* node) {
  if (node == nullptr) return "?";
  if (node->Op == TokVar) return std::string(node->Negated ? "!" : "") + node->Letter;
  static const char* const symbols[] = {"&", "|", "=>", "<=>"};
  std::string text(1, '(');
  text += Render(node->Left);
  text += symbols[node->Op];
  text += Render(node->Right);
  return text += ')';
}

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

// The same through a TokenCursor, as the parser takes them: the first token by NextToken, the
// rest lexed ahead, and the output brought up to the last at the end.
std::string CursorTokens() {
  NextToken();
  TokenCursor cursor;
  std::string tokens = TokenName(cursor.Code(), cursor.Letter());
  while (cursor.Code() != TokEnd && cursor.Code() != TokError && tokens.size() < 100) {
    cursor.Take();
    tokens += ' ';
    tokens += TokenName(cursor.Code(), cursor.Letter());
  }
  cursor.Finish();
  return tokens;
}

// Where the output stands.
struct Place {
  char Current;
  std::int64_t Consumed;
  friend bool operator==(const Place&, const Place&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << "current " << int{p.Current} << ", consumed " << p.Consumed;
  }
};
Place Here() { return {OutputFile.CurChar(), OutputFile.Consumed}; }

struct LexRow {
  std::string_view Line;
  std::string_view Tokens;  // up to the first End or Error
  char LeftCurrent;         // OutputFile's current character afterwards
};

TEST_F(Formula, LexerTokensAndWhatStaysCurrent) {
  const LexRow rows[] = {
      {"A & B\r\n", "A & B End", Lf},
      {"\t A \t\r", "A End", EndMarker},
      {"A<=>B=>C|!(A)", "A <=> B => C | ! ( A ) End", EndMarker},
      {"", "End", EndMarker},
      {"A\nB", "A End", 'B'},
      {"<>", "Error", '>'},
      {"<=A", "Error", 'A'},
      {"< =>", "Error", Space},
      {"= >", "Error", Space},
      {"==>", "Error", '='},
      {"a", "Error", 'a'},
      {"D", "Error", 'D'},
      {"7", "Error", '7'},
      {"A\f", "A Error", '\f'},
      {"A\x1A" "B", "A End", EndMarker},  // a byte 26 ends the data
  };
  Define("ABC");
  for (const LexRow& row : rows) {
    Output(row.Line);
    EXPECT_EQ(Tokens(), row.Tokens) << row.Line;
    EXPECT_EQ(OutputFile.CurChar(), row.LeftCurrent) << row.Line;
  }
}

// Lexing ahead gives the tokens that NextToken gives and leaves the output where it leaves it,
// wherever the line stands in the buffer: the scan stops short of the buffer's last bytes and of
// the length limit, and NextToken itself takes over there.
TEST_F(Formula, LexingAheadAgreesWithNextToken) {
  const std::string_view lines[] = {
      "A & B\r\n", "\t A \t\r", "A<=>B=>C|!(A)", "", "A\nB", "<>", "<=A", "< =>", "= >", "==>",
      "a", "D", "A\f", "A\x1A" "B", "A <=> B<=A", "((A)) \t&\t!B =",
  };
  const std::string pads[] = {"", "\n      x", "           "};
  const std::int64_t starts[] = {0, 49990, 49997, 50000};
  Define("ABC");
  for (std::string_view line : lines)
    for (const std::string& pad : pads)
      for (std::int64_t start : starts) {
        std::string text = std::string(line) + pad;
        Output(text);
        OutputFile.Consumed = start;
        std::string streamed = Tokens();
        Place after = Here();
        Output(text);
        OutputFile.Consumed = start;
        EXPECT_EQ(CursorTokens(), streamed) << text << " from " << start;
        EXPECT_EQ(Here(), after) << text << " from " << start;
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

struct ParseRow {
  std::string_view Line;
  std::string_view Tree;
  TokenCode Left;  // Token when ParseEquiv returned
  bool Remarked;
};

TEST_F(Formula, ParserTreesAndTheTokenLeft) {
  const ParseRow rows[] = {
      {"A", "A", TokEnd, false},
      {"!A", "!A", TokEnd, false},
      {"!!A", "A", TokEnd, true},
      {"!!!A", "!A", TokEnd, true},
      {"((A))", "A", TokEnd, false},
      {"(!A)", "!A", TokEnd, false},
      {"A&B&C", "((A&B)&C)", TokEnd, false},
      {"A|B|C", "((A|B)|C)", TokEnd, false},
      {"A=>B=>C", "((A=>B)=>C)", TokEnd, false},
      {"A<=>B<=>C", "((A<=>B)<=>C)", TokEnd, false},
      {"A|B&C", "(A|(B&C))", TokEnd, false},
      {"A&B|C", "((A&B)|C)", TokEnd, false},
      {"A<=>B=>C", "(A<=>(B=>C))", TokEnd, false},
      {"A=>B<=>C", "((A=>B)<=>C)", TokEnd, false},
      {"A&(B|C)", "(A&(B|C))", TokEnd, false},
      {"A=>B|C<=>!D&!!E", "((A=>(B|C))<=>(!D&E))", TokEnd, true},
      {"A)", "A", TokClose, false},
      {"A B", "A", TokVar, false},
      {"A!", "A", TokNot, false},
      {"!(A)", "?", TokError, false},
      {"A&!", "(A&?)", TokError, false},
      {"!!", "?", TokError, true},
      {"!!A&!!", "(A&?)", TokError, true},
      {"()", "?", TokError, false},
      {"(A", "?", TokError, false},
      {"(A&B", "?", TokError, false},
      {"A&", "(A&?)", TokError, false},
      {"A&&B", "(A&?)", TokError, false},
      {"", "?", TokError, false},
  };
  Define("ABCDE");
  for (const ParseRow& row : rows) {
    FormulaNode* root = Parse(row.Line);
    EXPECT_EQ(Render(root), row.Tree) << row.Line;
    EXPECT_EQ(Token, row.Left) << row.Line;
    EXPECT_EQ(Remark.empty(), !row.Remarked) << row.Line;
  }
}

// Formulas that straddle the buffer's refill and span many chunks of tokens parse as short ones:
// the same tree, the same token left and the output at the same place after it.
TEST_F(Formula, ParsingAcrossBufferAndChunkEdges) {
  Define("ABC");
  auto parseAfter = [this](const std::string& prefix, const std::string& formula) {
    Output(prefix + formula + "\r\nrest");
    if (!prefix.empty()) OutputFile.SkipLine();
    OutputFile.Consumed = 0;
    NextToken();
    std::string tree = Render(ParseEquiv());
    std::string where = TokenName() + " " + std::to_string(OutputFile.Consumed);
    return tree + " " + where + " " + Rest();
  };
  const std::string formulas[] = {"A <=> !B => (C|A)&B", "(A)) & B", "A & ! ! B <= > C"};
  for (const std::string& formula : formulas) {
    std::string alone = parseAfter("", formula);
    for (std::size_t k = 131072 - 30; k < 131072 + 2; ++k)
      EXPECT_EQ(parseAfter(std::string(k - 1, 'x') + "\n", formula), alone) << formula << " at " << k;
  }
  // Over a thousand tokens, with blanks and three-byte tokens wherever a chunk ends.
  std::string chain = "A", tree = "A";
  for (int i = 1; i < 3000; ++i) {
    char letter = static_cast<char>('A' + i % 3);
    chain += i % 7 == 0 ? " <=> " : i % 2 == 0 ? "<=>" : "\t<=>";
    chain += letter;
    tree.insert(0, 1, '(');
    (tree += "<=>") += letter;
    tree += ')';
  }
  EXPECT_EQ(parseAfter("", chain), tree + " End " + std::to_string(chain.size() + 1) + " \nrest");
  for (std::size_t k : {std::size_t{131072 - 7000}, std::size_t{131072 - 3}})
    EXPECT_EQ(parseAfter(std::string(k - 1, 'x') + "\n", chain),
              tree + " End " + std::to_string(chain.size() + 1) + " \nrest");
}

TEST_F(Formula, RemarkText) {
  Define("A");
  Parse("!!A");
  EXPECT_EQ(Remark, ShortString(Cp866<"Группа отрицаний перед переменной">));
}

TEST_F(Formula, EachLevelEntryReadsItsOwnLevel) {
  Define("AB");
  Output("A&B|A");
  NextToken();
  EXPECT_EQ(Render(ParseAnd()), "(A&B)");
  EXPECT_EQ(Token, TokOr);
  Output("!A&B");
  NextToken();
  EXPECT_EQ(Render(ParseFactor()), "!A");
  EXPECT_EQ(Token, TokAnd);
}

// The first 2^n rows of a column, row 0 first.
std::string Rows(const TruthColumn& column, int n) {
  std::string s;
  for (int k = 0; k < (1 << n); ++k) s += column[static_cast<std::size_t>(k)] ? '1' : '0';
  return s;
}

struct TruthRow {
  std::string_view Formula;
  std::string_view Column;  // over A, B, C: A changes fastest
};

TEST_F(Formula, TruthColumns) {
  const TruthRow rows[] = {
      {"A", "01010101"},
      {"B", "00110011"},
      {"C", "00001111"},
      {"!A", "10101010"},
      {"A&B", "00010001"},
      {"A|B", "01110111"},
      {"A=>B", "10111011"},
      {"B=>A", "11011101"},
      {"A<=>B", "10011001"},
      {"A=>B=>C", "01001111"},
      {"A|B&C", "01010111"},
      {"(A|B)&C", "00000111"},
      {"!A<=>!B", "10011001"},
      {"A&!A", "00000000"},
      {"A|!A", "11111111"},
      {"A&B|C&!A", "00011011"},  // an operand made while a made one waits
      {"(A=>B)<=>(B|C)&(A<=>C)", "01100001"},
  };
  Define("ABC");
  for (const TruthRow& row : rows) {
    FormulaNode* root = Parse(row.Formula);
    ASSERT_EQ(Token, TokEnd) << row.Formula;
    EXPECT_EQ(Rows(calcTree(root), 3), row.Column) << row.Formula;
  }
}

TEST_F(Formula, TruthColumnOfTheTenthStatement) {
  Define("ABCDEFGHIJ");
  TruthColumn j = calcTree(Parse("J"));
  EXPECT_EQ(j.count(), 512u);
  EXPECT_FALSE(j[511]);
  EXPECT_TRUE(j[512]);
  EXPECT_TRUE(j[1023]);
}

struct NestedRow {
  std::vector<std::string_view> Terms;  // taken in turn
  int Count;
  std::string_view Last;
  std::string_view Column;
};

// (t1)<=>((t2)<=>(...<=>(last))): each term's column is put aside while the next is made, far
// more of them than the evaluator keeps without growing its stack; a lone letter puts aside two
// operands at once.
TEST_F(Formula, TruthColumnsOfTermsNestedToTheRight) {
  const NestedRow rows[] = {
      {{"A&B", "B|C", "A=>C"}, 40, "C", "10011111"},
      {{"A&B", "C"}, 41, "A", "10111011"},
  };
  Define("ABC");
  for (const NestedRow& row : rows) {
    std::string formula;
    for (int i = 0; i < row.Count; ++i) {
      formula += '(';
      formula += row.Terms[static_cast<std::size_t>(i) % row.Terms.size()];
      formula += ")<=>(";
    }
    formula += row.Last;
    formula.append(static_cast<std::size_t>(row.Count), ')');
    FormulaNode* root = Parse(formula);
    ASSERT_EQ(Token, TokEnd) << formula;
    EXPECT_EQ(Rows(calcTree(root), 3), row.Column) << formula;
  }
}

// Subtrees of the latest parse, and trees built by hand after the pieces of a failed one.
TEST_F(Formula, TruthColumnsOfPartsAndOfTreesBuiltAfterAParse) {
  Define("ABC");
  FormulaNode* root = Parse("A&B|C");
  ASSERT_EQ(Token, TokEnd);
  EXPECT_EQ(Rows(calcTree(root->Left), 3), "00010001");
  EXPECT_EQ(Rows(calcTree(root->Right), 3), "00001111");
  EXPECT_EQ(Rows(calcTree(root), 3), "00011111");

  Parse("A&");  // leaves an "&" node with a nil operand
  ASSERT_EQ(Token, TokError);
  FormulaNode* b = NewNode(nullptr, nullptr, TokVar);
  b->Letter = 'B';
  FormulaNode* c = NewNode(nullptr, nullptr, TokVar);
  c->Letter = 'C';
  c->Negated = true;
  EXPECT_EQ(Rows(calcTree(NewNode(b, c, TokImplies)), 3), "11111100");
  EXPECT_EQ(Rows(calcTree(NewNode(b, b, TokOr)), 3), "00110011");
}

TEST_F(Formula, CalcTreeFailsOnANilOrBadNode) {
  Define("A");
  FormulaNode* leaf = NewNode(nullptr, nullptr, TokVar);
  leaf->Letter = 'A';
  EXPECT_EXIT(calcTree(nullptr), testing::ExitedWithCode(ResultFail), "");
  EXPECT_EXIT(calcTree(NewNode(leaf, nullptr, TokAnd)), testing::ExitedWithCode(ResultFail), "");
  EXPECT_EXIT(calcTree(NewNode(leaf, leaf, TokNot)), testing::ExitedWithCode(ResultFail), "");
  EXPECT_EXIT(CheckReading(nullptr), testing::ExitedWithCode(ResultFail), "");
}

// Trees far deeper than a formula line can give: neither walk may use the machine stack per level.
TEST_F(Formula, DeepTreesNeedNoMachineStack) {
  constexpr int Depth = 300000;
  Define("AB", {"X", "Y"});
  FormulaNode* a = NewNode(nullptr, nullptr, TokVar);
  a->Letter = 'A';
  FormulaNode* notB = NewNode(nullptr, nullptr, TokVar);
  notB->Letter = 'B';
  notB->Negated = true;
  FormulaNode* left = a;   // ((A|!B)|!B)...: deep on the left
  FormulaNode* right = a;  // !B=>(!B=>(...=>A)): deep on the right
  std::string rightReading;
  for (int i = 0; i < Depth; ++i) {
    left = NewNode(left, notB, TokOr);
    right = NewNode(notB, right, TokImplies);
    rightReading += Cp866<"ЕСЛИ Y , ТО ">;
  }
  EXPECT_EQ(Rows(calcTree(left), 2), "1101");
  EXPECT_EQ(Rows(calcTree(right), 2), "0111");
  Output(rightReading + "X");
  EXPECT_TRUE(CheckReading(right));
  Output(rightReading + "Y");
  EXPECT_FALSE(CheckReading(right));
}

// A tree whose nodes lie anywhere: a parent before its children, on the heap, in static memory
// and on the machine stack, so that the walks meet near and far nodes on both sides.
TEST_F(Formula, WalksOverNodesAnywhereInMemory) {
  Define("ABC", {"X", "Y", "() Z"});
  auto leaf = [](char letter, bool negated) { return new FormulaNode{TokVar, nullptr, nullptr, letter, negated}; };
  static FormulaNode implies;
  FormulaNode conjunction{TokAnd, leaf('B', false), leaf('C', true), 0, false};
  implies = {TokImplies, leaf('A', false), &conjunction, 0, false};
  FormulaNode* root = new FormulaNode{TokOr, &implies, leaf('C', false), 0, false};  // (A=>(B&!C))|C
  EXPECT_EQ(Rows(calcTree(root), 3), "10111111");
  Output(Cp866<"если X, то Y и не Z или Z">);
  EXPECT_TRUE(CheckReading(root));
  Output(Cp866<"если X, то Y и Z или Z">);
  EXPECT_FALSE(CheckReading(root));
}

struct MatchRow {
  std::string_view Expected;
  bool Negated;
  std::string_view Line;
  bool Matches;
  std::string_view Rest;  // what is left of the line
};

TEST_F(Formula, MatchPhrase) {
  const MatchRow rows[] = {
      {Cp866<"ИДЕТ ДОЖДЬ">, false, Cp866<"идет   дождь x">, true, " x"},
      {Cp866<"ИДЕТ ДОЖДЬ">, false, Cp866<"\t ИдЕт\tдождь">, true, ""},
      {Cp866<"ИДЕТ ДОЖДЬ">, false, Cp866<"идет дождик">, false, ""},
      {Cp866<"ИДЕТ ДОЖДЬ">, false, Cp866<"идет\r\nдождь">, false, Cp866<"\r\nдождь">},
      {Cp866<"ИДЕТ ДОЖДЬ">, false, Cp866<"идет">, false, ""},
      {Cp866<", ТО">, false, Cp866<", то x">, true, " x"},
      {Cp866<", ТО">, false, Cp866<",то">, true, ""},
      {Cp866<", ТО">, false, Cp866<"то">, false, ""},
      {Cp866<"ТОГДА И ТОЛЬКО ТОГДА , КОГДА">, false, Cp866<"тогда и только тогда,когда">, true, ""},
      {Cp866<"ВАСЯ () ПОЙДЕТ">, true, Cp866<"вася не пойдет">, true, ""},
      {Cp866<"ВАСЯ () ПОЙДЕТ">, true, Cp866<"вася пойдет">, false, ""},
      {Cp866<"ВАСЯ () ПОЙДЕТ">, false, Cp866<"вася пойдет">, true, ""},
      {Cp866<"ВАСЯ () ПОЙДЕТ">, false, Cp866<"вася не пойдет">, false, Cp866<" пойдет">},
      {Cp866<"(ВАСЯ) ПОЙДЕТ">, true, Cp866<"не вася пойдет">, true, ""},
      {Cp866<"ВАСЯ ПОЙДЕТ">, true, Cp866<"вася пойдет">, true, ""},
      {Cp866<"ВАСЯ (НЕ) ПОЙДЕТ">, false, Cp866<"вася не пойдет">, true, ""},
      {Cp866<"ТАК,">, false, Cp866<"так,">, false, ","},
      {"", false, "anything", true, "anything"},
      {Cp866<"ИДЕТ\tДОЖДЬ">, false, Cp866<"идет дождь">, true, ""},
      {Cp866<"ИДЕТ \t ДОЖДЬ ">, false, Cp866<"идет дождь x">, true, " x"},
      {Cp866<"ёЛКА">, false, Cp866<"ёлка">, true, ""},
      {Cp866<"ёЛКА">, false, Cp866<"Ёлка">, false, ""},
      {"ABC", false, "abc,", true, ","},
  };
  for (const MatchRow& row : rows) {
    Output(row.Line);
    std::string words;
    AppendWords(words, row.Expected, row.Negated);
    EXPECT_EQ(MatchPhrase(words), row.Matches) << row.Line;
    EXPECT_EQ(Rest(), row.Rest) << row.Line;
  }
}

TEST_F(Formula, PhrasesOfUpTo255Characters) {
  Output(std::string(255, 'x') + " y");
  Phrase p = ReadPhrase();
  EXPECT_FALSE(p.TooLong);
  EXPECT_EQ(p.Text.size(), 255u);
  EXPECT_EQ(OutputFile.CurChar(), Space);

  Output(std::string(256, 'x') + "y");
  p = ReadPhrase();
  EXPECT_TRUE(p.TooLong);
  EXPECT_EQ(p.Text, ShortString(std::string_view("\0", 1)));
  EXPECT_EQ(Rest(), "xy");  // the characters beyond stay unread
  Output(std::string(256, 'x'));
  EXPECT_FALSE(MatchPhrase(std::string_view("\0", 1)));

  Output(",,a");
  EXPECT_EQ(ReadPhrase().Text, ShortString(","));
  EXPECT_EQ(ReadPhrase().Text, ShortString(","));
  EXPECT_EQ(ReadPhrase().Text, ShortString("a"));
  EXPECT_EQ(ReadPhrase().Text, ShortString(""));
}

TEST_F(Formula, LoadStatementsBuildsTheTable) {
  InputFile.CloseCheckFile();
  InputFile.OpenCheckFile(Make(Cp866<"первая строка не читается\r\n"
                                     "C    идет   дождь  \r\n"
                                     "A\r\n"
                                     "Bx\n"
                                     "D\tдует\tветер\r"
                                     "C  вася () пойдет ёлка\r\n"
                                     "E не читается\r\n">),
                            RoleInput);
  LetterIndex.fill(0);
  StatementCount = 5;
  LetterDefined['Z' - 'A'] = true;  // cleared by the loader
  LoadStatements();
  const ShortString expected[] = {
      Cp866<"ИДЕТ ДОЖДЬ ">, "", "", Cp866<"ДУЕТ\tВЕТЕР">, Cp866<"ВАСЯ () ПОЙДЕТ ёЛКА">,
  };
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(*Statements[static_cast<std::size_t>(i)], expected[i - 1]) << i;
  std::string defined;
  for (int c = 0; c < LetterCount; ++c)
    if (LetterDefined[static_cast<std::size_t>(c)]) defined += static_cast<char>('A' + c);
  EXPECT_EQ(defined, "ABCD");
  EXPECT_EQ(LetterIndex['A' - 'A'], 2);
  EXPECT_EQ(LetterIndex['B' - 'A'], 3);
  EXPECT_EQ(LetterIndex['C' - 'A'], 5);  // the later of two lines with the letter
  EXPECT_EQ(LetterIndex['D' - 'A'], 4);
  EXPECT_EQ(LetterIndex['E' - 'A'], 0);
}

struct ScoreRow {
  bool First, Second, Third;
  std::string_view Remark;
  VerdictCode Code;
  std::string_view Comment;
};

TEST(ScoreFor, FollowsTheTable) {
  const std::string_view r = Cp866<"Группа отрицаний перед переменной">;
  const ScoreRow rows[] = {
      {true, true, true, "", 0, ""},
      {true, true, true, r, 0, r},
      {false, false, false, r, 1, Cp866<"Не прошел ни один пункт">},
      {true, false, false, r, 6, Cp866<"Прошел только первый пункт">},
      {false, true, false, "", 7, Cp866<"Прошел только второй пункт">},
      {false, true, false, r,
       7, Cp866<"Прошел только второй пункт, Группа отрицаний перед переменной">},
      {true, true, false, "", 8, Cp866<"Прошли только первый и второй пункт">},
      {true, true, false, r, 8,
       Cp866<"Прошли только первый и второй пункт, Группа отрицаний перед переменной">},
      {false, true, true, "", 9, Cp866<"Прошли только второй и третий пункт">},
      {false, true, true, r, 9,
       Cp866<"Прошли только второй и третий пункт, Группа отрицаний перед переменной">},
      {true, false, true, r, 5, ""},
      {false, false, true, "", 5, ""},
  };
  for (const ScoreRow& row : rows) {
    Score s = ScoreFor(row.First, row.Second, row.Third, ShortString(row.Remark));
    EXPECT_EQ(s.Code, row.Code) << row.First << row.Second << row.Third;
    EXPECT_EQ(s.Comment, ShortString(row.Comment)) << row.First << row.Second << row.Third;
  }
  // A long remark keeps the comment at 255 bytes.
  EXPECT_EQ(ScoreFor(false, true, false, ShortString(std::string(250, 'r'))).Comment.size(), 255u);
}

}  // namespace
