// formulajury's pure pieces: the command line, the refusals of short answers and formula lines,
// the answer file's text, the reading line and the messages that place a formula's error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formulajury/jury.h"

using namespace formulajury;
using namespace formulacheck;
using checklib::Cp866;

namespace {

// A row with a non-empty Error is a refused call: its Call stays {} and is not compared.
struct CallRow {
  std::vector<std::string> Arguments;
  std::string Error;  // "" for a right call
  JuryCall Call;
};

TEST(FormulaJury, CommandLine) {
  // The count in the messages is of operands after the leading options: --encoding=utf-8 with four
  // operands is a right call, though it has five arguments. With --help two operands are no error,
  // and the expected Input and Formula stay empty, so the operands are not stored.
  const CallRow rows[] = {
      {{"in", "A", "s", "ans"}, "", {"in", "A", "s", "ans", std::nullopt}},
      {{"in", "@f", "@s", "ans", "out"}, "", {"in", "@f", "@s", "ans", "out"}},
      {{"in", "A", "--s", "ans"}, "", {"in", "A", "--s", "ans", std::nullopt}},  // options lead
      {{"in", "A", "-5", "ans", ""}, "", {"in", "A", "-5", "ans", ""}},
      {{"in", "A", "s"}, std::string(Cp866<"Нужно 4 или 5 параметров, а дано 3">), {}},
      {{}, std::string(Cp866<"Нужно 4 или 5 параметров, а дано 0">), {}},
      {{"--encoding=utf-8", "in", "A", "s", "ans"},
       "",
       {"in", "A", "s", "ans", std::nullopt, checklib::TextEncoding::Utf8}},
      {{"--x=1", "in", "A", "s", "ans"}, "--x=1: " + std::string(Cp866<"неизвестный параметр">), {}},
      {{"--help"}, "", {"", "", "", "", std::nullopt, checklib::TextEncoding::Cp866, true}},
      {{"--help", "in", "A"}, "", {"", "", "", "", std::nullopt, checklib::TextEncoding::Cp866, true}},
  };
  for (const CallRow& row : rows) {
    JuryCall call;
    EXPECT_EQ(ReadJuryCall(row.Arguments, call), row.Error);
    // After a refusal only the message is fixed; the rows say nothing about what is left in call.
    if (!row.Error.empty()) continue;
    EXPECT_EQ(call.Input, row.Call.Input);
    EXPECT_EQ(call.Formula, row.Call.Formula);
    EXPECT_EQ(call.ShortAnswer, row.Call.ShortAnswer);
    EXPECT_EQ(call.Answer, row.Call.Answer);
    // Output is optional, and the two ways of having no name differ: four operands give
    // std::nullopt, while a fifth operand of "" gives an empty string.
    EXPECT_EQ(call.Output, row.Call.Output);
    EXPECT_EQ(call.Encoding, row.Call.Encoding);
    EXPECT_EQ(call.Help, row.Call.Help);
  }
}

// Shared by the short answer rows and the formula rows; each test gives Text to its own function.
struct ProblemRow {
  std::string Text;
  std::string Problem;  // "" when the text is taken
};

TEST(FormulaJury, ShortAnswersTheFirstItemCanNeverMatch) {
  const std::string blank(Cp866<"В кратком ответе есть пробел или табуляция: первую строку вывода "
                                "проверяющая программа сравнивает только до них, и такой ответ не "
                                "совпадет никогда">);
  const std::string lines(Cp866<"Краткий ответ занимает больше одной строки">);
  // An empty answer is taken. A line break gets the message about lines and not the one about
  // blanks, so "a\r\n" and "a b" are refused for different reasons.
  const ProblemRow rows[] = {
      {"", ""},
      {std::string(Cp866<"Да">), ""},
      {"(x)", ""},
      {"a b", blank},
      {"a\tb", blank},
      {" a", blank},
      {"a ", blank},
      {"a\r\n", lines},
      {"a\nb", lines},
      {"a\x1a", std::string(Cp866<"Краткий ответ содержит символ с кодом 26, на котором кончаются "
                                  "данные файла">)},
  };
  for (const ProblemRow& row : rows)
    EXPECT_EQ(ShortAnswerProblem(row.Text), row.Problem) << row.Text;
}

TEST(FormulaJury, FormulaLines) {
  // Unlike a short answer, a formula may hold spaces and tabs, even at its end. A lone \r already
  // counts as a line break.
  const ProblemRow rows[] = {
      {"A & B\t", ""},
      {"A\rB", std::string(Cp866<"Формула занимает больше одной строки">)},
      {"A\x1a", std::string(Cp866<"Формула содержит символ с кодом 26, на котором кончаются "
                                  "данные файла">)},
  };
  for (const ProblemRow& row : rows)
    EXPECT_EQ(FormulaLineProblem(row.Text), row.Problem) << row.Text;
}

TEST(FormulaJury, AnswerTextHoldsTheRowsOfNStatementsOnly) {
  TruthColumn thirds;
  // Rows 0, 3, 6 and so on are true, a period that fits no power of two, so a shifted or repeated
  // row changes the text.
  for (int k = 0; k < MaxRows; k += 3) thirds[static_cast<std::size_t>(k)] = true;
  EXPECT_EQ(AnswerText(1, "x", thirds), "1\r\nx\r\n1 0\r\n");
  // An empty short answer still takes its line, which keeps the values on the third one.
  EXPECT_EQ(AnswerText(4, "", thirds), "4\r\n\r\n1 0 0 1 0 0 1 0 0 1 0 0 1 0 0 1\r\n");
  // Five statements have 32 values, written 16 to a line. The second line starts at row 16, and
  // the next multiple of 3 is 18, hence "0 0 1".
  EXPECT_EQ(AnswerText(5, "y", thirds),
            "5\r\ny\r\n1 0 0 1 0 0 1 0 0 1 0 0 1 0 0 1\r\n0 0 1 0 0 1 0 0 1 0 0 1 0 0 1 0\r\n");
}

struct ReadingRow {
  std::vector<std::string> Pieces;
  std::string Text;     // of the line, when every piece is taken
  std::string BadWord;  // the word refused, or ""
};

TEST(FormulaJury, ReadingLine) {
  // A comma standing alone as a word is joined to the word before it, also across pieces: "X" and
  // ", THEN" give "X, THEN". With no word before it, it stays first. A comma inside a longer word,
  // as in "B,", ",B" or ",,", makes the piece refused.
  const ReadingRow rows[] = {
      {{"A B", "C"}, "A B C", ""},      {{"IF X , THEN Y"}, "IF X, THEN Y", ""},
      {{"X", ", THEN"}, "X, THEN", ""}, {{", A"}, ", A", ""},
      {{"A , , B"}, "A,, B", ""},       {{"A B,"}, "", "B,"},
      {{"A", ",B"}, "", ",B"},          {{"A ,,"}, "", ",,"},
  };
  for (const ReadingRow& row : rows) {
    ReadingLine line;
    bool taken = true;
    // The && stops at the first refusal: no later piece is appended, so Problem() below speaks of
    // that piece's word.
    for (const std::string& piece : row.Pieces) taken = taken && line.Append(piece);
    EXPECT_EQ(taken, row.BadWord.empty()) << row.Pieces[0];
    if (taken) {
      EXPECT_EQ(line.Text(), row.Text);
      EXPECT_EQ(line.Problem(), "");
    } else {
      EXPECT_EQ(line.Problem(), std::string(Cp866<"В чтении формулы есть слово \"">) + row.BadWord +
                                    std::string(Cp866<"\": запятую в нем проверяющая программа "
                                                      "читает отдельным словом, и такое чтение не "
                                                      "совпадет никогда">));
    }
  }
}

// At holds the token's kind and two offsets counted from 0, while Message counts positions from 1.
struct PlaceRow {
  std::string Formula;
  LexedToken At;
  std::string Message;
};

TEST(FormulaJury, FormulaErrorPlaces) {
  // For a real token the second offset is one past its end: "<=>" in "A&<=>B" is 2, 5. For
  // TokError it is the character that broke the token, which is quoted too: 1, 3 in "A<=B" gives
  // "<=B". An unknown letter gets a message of its own, with a hint about capitals when it is
  // lower-case.
  const PlaceRow rows[] = {
      {"A&",
       {TokEnd, 2, 3},
       std::string(Cp866<"Формула не закончена: в позиции 3 кончается строка">)},
      {"",
       {TokEnd, 0, 1},
       std::string(Cp866<"Формула не закончена: в позиции 1 кончается строка">)},
      {"A & K",
       {TokError, 4, 4},
       std::string(Cp866<"Буква K в позиции 5 не обозначает ни одного утверждения">)},
      {"a",
       {TokError, 0, 0},
       std::string(Cp866<"Буква a в позиции 1 не обозначает ни одного утверждения: буквы "
                         "утверждений - заглавные латинские">)},
      {"A&1", {TokError, 2, 2}, std::string(Cp866<"В позиции 3 формулы не может стоять \"1\"">)},
      {"A<=B", {TokError, 1, 3}, std::string(Cp866<"В позиции 2 формулы не может стоять \"<=B\"">)},
      {"A =)", {TokError, 2, 3}, std::string(Cp866<"В позиции 3 формулы не может стоять \"=)\"">)},
      {"A)", {TokClose, 1, 2}, std::string(Cp866<"В позиции 2 формулы не может стоять \")\"">)},
      {"A <=> B C",
       {TokVar, 8, 9},
       std::string(Cp866<"В позиции 9 формулы не может стоять \"C\"">)},
      {"A&<=>B",
       {TokEquiv, 2, 5},
       std::string(Cp866<"В позиции 3 формулы не может стоять \"<=>\"">)},
  };
  for (const PlaceRow& row : rows)
    EXPECT_EQ(FormulaErrorText(row.Formula, row.At), row.Message) << row.Formula;
}

}  // namespace
