// Making a test: the statements, the formula and the short answer read through formulacheck's own
// readers, lexer and parser, the values from its evaluator and the reading from its walk, and the
// files written whole.
#include <memory>

#include "checklib/checklib.h"
#include "jury.h"
#include "platform.h"

namespace formulajury {

using namespace checklib;
using formulacheck::ExpectedReading;
using formulacheck::FormulaCharLimit;
using formulacheck::FormulaNode;
using formulacheck::NextToken;
using formulacheck::ParseEquiv;
using formulacheck::StatementCount;
using formulacheck::TokAnd;
using formulacheck::TokEnd;
using formulacheck::TokError;
using formulacheck::Token;

namespace {

using formulacheck::MaxStatements;

std::string CannotRead(const std::string& path) {
  return std::string(Cp866<"Невозможно прочитать файл ">) + path;
}

// The text of an argument: the argument itself, or after "@" the first line of the file it names,
// which must hold nothing but blanks after that line.
bool TakeText(const std::string& argument, std::string& text, std::string& problem) {
  if (argument.empty() || argument[0] != '@') {
    text = argument;
    return true;
  }
  std::string path = argument.substr(1);
  auto file = std::make_unique<CheckFile>();
  file->OpenCheckFile(path, RoleInput);
  if (!file->Opened) {
    problem = CannotRead(path);
    return false;
  }
  std::string all;
  while (!file->AtEnd()) all += file->NextChar();
  file->CloseCheckFile();
  std::size_t end = std::min(all.find_first_of(std::string{Cr, Lf}), all.size());
  text = all.substr(0, end);
  for (char c : std::string_view(all).substr(end))
    if (!Blanks.Has(c)) {
      problem = std::string(Cp866<"В файле ">) + path +
                std::string(Cp866<" после первой строки есть еще текст, а взять можно только одну строку">);
      return false;
    }
  return true;
}

// n as the checker is to read it from the answer file: the number of lines after the input's
// first line up to the first empty one or the end, which must be 1 to 10.
bool CountStatements(const std::string& path, int& n, std::string& problem) {
  InputFile.OpenCheckFile(path, RoleInput);
  if (!InputFile.Opened) {
    problem = CannotRead(path);
    return false;
  }
  InputFile.SkipLine();
  n = 0;
  while (n <= MaxStatements && !InputFile.ReadLine().empty()) ++n;
  InputFile.CloseCheckFile();
  if (n > MaxStatements)
    problem = std::string(Cp866<"В файле ">) + path +
              std::string(Cp866<" больше 10 утверждений: после первой строки до пустой строки или "
                                "конца файла должно стоять от 1 до 10 строк">);
  if (n == 0)
    problem = std::string(Cp866<"В файле ">) + path +
              std::string(Cp866<" нет утверждений: его вторая строка пуста или ее нет">);
  return problem.empty();
}

// The statement table from the input, as the checker loads it.
void LoadTestStatements(const std::string& path, int n) {
  StatementCount = static_cast<std::int16_t>(n);
  InputFile.OpenCheckFile(path, RoleInput);
  formulacheck::LoadStatements();
  InputFile.CloseCheckFile();
}

// OutputFile on the scratch file, which holds the output's first two lines, with the first token
// of the formula read and counted as the checker counts it: from the start of the first line.
// Returns that count.
std::int64_t StartFormula(const std::string& scratch) {
  OutputFile.CloseCheckFile();
  OutputFile.OpenCheckFile(scratch, RoleOutput);
  OutputFile.Consumed = 0;
  OutputFile.SkipLine();
  Token = TokAnd;  // any code but TokError: a fresh token stream
  NextToken();
  std::int64_t counted = OutputFile.Consumed;
  OutputFile.Consumed = 0;  // the rest of the formula is counted from here, as in the checker
  return counted;
}

// The token at which a parse stopped at the stop byte of the formula line: the tokens lexed
// again, in the same counts, up to the one that reaches it.
LexedToken TokenAt(const std::string& scratch, std::string_view formula, std::size_t lineStart,
                   std::size_t stop) {
  std::int64_t base = StartFormula(scratch) - static_cast<std::int64_t>(lineStart);
  std::size_t previousEnd = 0;
  for (;;) {
    auto end = static_cast<std::size_t>(base + OutputFile.Consumed);
    std::size_t start = std::min(formula.find_first_not_of(std::string{Tab, Space}, previousEnd),
                                 formula.size());
    if (end >= stop || Token == TokError || Token == TokEnd) return {Token, start, end};
    previousEnd = end;
    NextToken();
  }
}

// The tree of the formula, parsed from the output's first two lines as the checker parses it;
// they are written to a file of their own beside the path for that, and removed afterwards.
bool ParseFormula(std::string_view shortAnswer, std::string_view formula, const std::string& beside,
                  FormulaNode*& root, std::string& problem) {
  std::string scratch = MakeFileBeside(beside, OutputText(shortAnswer, formula, ""));
  if (scratch.empty()) {
    problem = std::string(Cp866<"Невозможно создать временный файл рядом с ">) + beside;
    return false;
  }
  std::size_t lineStart = shortAnswer.size() + 2;
  std::int64_t first = StartFormula(scratch);
  root = ParseEquiv();
  std::string limit = std::to_string(FormulaCharLimit);
  if (Token == TokEnd) {
    // Nothing: the parse went through.
  } else if (first > FormulaCharLimit) {
    problem = std::string(Cp866<"Краткий ответ слишком длинный: проверяющая программа читает до "
                                "первой лексемы формулы не больше ">) + limit +
              std::string(Cp866<" символов вывода">);
  } else if (OutputFile.Consumed > FormulaCharLimit) {
    problem = std::string(Cp866<"Формула слишком длинная: проверяющая программа читает после ее "
                                "первой лексемы не больше ">) + limit + std::string(Cp866<" символов">);
  } else {
    auto stop = static_cast<std::size_t>(first - static_cast<std::int64_t>(lineStart) +
                                         OutputFile.Consumed);
    problem = FormulaErrorText(formula, TokenAt(scratch, formula, lineStart, stop));
  }
  OutputFile.CloseCheckFile();
  RemoveFile(scratch);
  return problem.empty();
}

// The reading of the tree in the checker's words, with a problem for a word no reading matches.
bool ReadTree(const FormulaNode* root, std::string& reading, std::string& problem) {
  ExpectedReading expected(root);
  ReadingLine line;
  std::string_view piece;
  while (expected.Next(piece))
    if (!line.Append(piece)) {
      problem = line.Problem();
      return false;
    }
  reading = line.Text();
  return true;
}

bool Write(const std::string& path, std::string_view text, std::string& problem) {
  if (ReplaceFile(path, text)) return true;
  problem = std::string(Cp866<"Невозможно записать файл ">) + path;
  return false;
}

}  // namespace

int MakeTest(const JuryCall& call) {
  std::string formula, shortAnswer, problem, reading;
  int n = 0;
  FormulaNode* root = nullptr;
  bool made = TakeText(call.Formula, formula, problem) &&
              TakeText(call.ShortAnswer, shortAnswer, problem) &&
              (problem = ShortAnswerProblem(shortAnswer)).empty() &&
              (problem = FormulaLineProblem(formula)).empty() &&
              CountStatements(call.Input, n, problem);
  if (made) LoadTestStatements(call.Input, n);
  made = made && ParseFormula(shortAnswer, formula, call.Answer, root, problem) &&
         ReadTree(root, reading, problem);
  if (made) {
    TruthColumn values = formulacheck::calcTree(root);
    made = (!call.Output || Write(*call.Output, OutputText(shortAnswer, formula, reading), problem)) &&
           Write(call.Answer, AnswerText(n, shortAnswer, values), problem);
  }
  return made ? ExitDone : Fail(ExitRefused, problem);
}

}  // namespace formulajury
