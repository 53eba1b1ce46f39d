// Making a test: the statements, the formula and the short answer read through formulacheck's own
// readers, lexer and parser, the values from its evaluator and the reading from its walk, and the
// files written whole.
#include <memory>
#include <vector>

#include "checklib/checklib.h"
#include "jury.h"

namespace formulajury {

using namespace checklib;
using formulacheck::ExpectedReading;
using formulacheck::FormulaCharLimit;
using formulacheck::LetterIndex;
using formulacheck::FormulaNode;
using formulacheck::NextToken;
using formulacheck::ParseEquiv;
using formulacheck::StatementCount;
using formulacheck::TokAnd;
using formulacheck::Token;
using formulacheck::TokEnd;
using formulacheck::TokError;

namespace {

// Each step below gives "" or the problem that ends the making of the test.

// The text of an argument named so: the argument itself (jury::CommandLineText), or after "@"
// the first line of the file it names, which must hold nothing but blanks after that line.
std::string TakeText(const std::string& argument, std::string_view named, std::string& text) {
  if (argument.empty() || argument[0] != '@') return jury::CommandLineText(argument, named, text);
  std::string path = argument.substr(1);
  auto file = std::make_unique<CheckFile>();
  file->OpenCheckFile(path, RoleInput, jury::ToolEncoding());  // a file that does not open ends the run as the library says
  text.clear();
  while (!file->AtEnd() && !LineEnds.Has(file->CurChar())) text += file->NextChar();
  bool alone = file->SeekEnd();  // only blanks and line ends after the line
  file->CloseCheckFile();
  jury::WarnOutsideCp866(file->OutsideCp866, path);
  if (alone) return "";
  return std::string(Cp866<"В файле ">) + jury::ShownName(path) +
         std::string(
             Cp866<" после первой строки есть еще текст, а взять можно только одну строку">);
}

// Warns of each letter negated in the tree whose statement's wording has no "(", where the
// negation's НЕ goes: there the negated statement reads exactly as the statement itself.
void WarnOfUnmarkedNegations(const FormulaNode* root) {
  std::string warned;
  for (const FormulaNode* at = formulacheck::FirstNode(root); at != nullptr && at <= root; ++at) {
    if (at->Op != formulacheck::TokVar || at->Negated == 0) continue;
    auto letter = static_cast<char>(at->Letter);
    const ShortString* wording =
        formulacheck::Statements[static_cast<std::size_t>(LetterIndex[static_cast<std::size_t>(letter - 'A')])];
    if (warned.find(letter) != std::string::npos || wording->View().find('(') != std::string_view::npos)
      continue;
    warned += letter;
    std::string negated = std::string("!") + letter;
    jury::Warn(std::string(Cp866<"В формуле есть ">) + negated +
               std::string(Cp866<", но в формулировке утверждения ">) + letter +
               std::string(Cp866<" нет знака \"(\", где ставится НЕ: ">) + negated +
               std::string(Cp866<" читается так же, как ">) + letter);
  }
}

// The output's first two lines as the checker reads them: the text a file of them holds.
std::string FormulaLines(std::string_view shortAnswer, std::string_view formula) {
  return jury::WrittenText(OutputText(shortAnswer, formula, ""));
}

// The file on the lines (FormulaLines), read as the checker reads its output, with the first
// token of the formula read and counted as the checker counts it: from the start of the first
// line. Returns that count. The lines must stay as they are while the file is read.
std::int64_t StartFormula(CheckFile& file, std::string_view lines) {
  // The name stands for the lines in no message: an output's faults do not name it.
  file.OpenCheckFileInMemory(lines, RoleOutput, jury::ToolEncoding(), Cp866<"вывод">);
  file.Consumed = 0;
  file.SkipLine();
  formulacheck::StartLexing(file);
  std::int64_t counted = file.Consumed;
  file.Consumed = 0;  // the rest of the formula is counted from here, as in the checker
  return counted;
}

// The token at which a parse stopped at the stop byte of the formula line: the tokens lexed
// again, in the same counts, up to the one that reaches it. The file is left after that token.
LexedToken TokenAt(CheckFile& file, std::string_view lines, std::string_view formula,
                   std::size_t lineStart, std::size_t stop) {
  std::int64_t base = StartFormula(file, lines) - static_cast<std::int64_t>(lineStart);
  std::size_t previousEnd = 0;
  for (;;) {
    auto end = static_cast<std::size_t>(base + file.Consumed);
    std::size_t start =
        std::min(formula.find_first_not_of(std::string{Tab, Space}, previousEnd), formula.size());
    if (end >= stop || Token == TokError || Token == TokEnd) return {Token, start, end};
    previousEnd = end;
    NextToken();
  }
}

// The byte of the formula line at which a parse of the file begun by StartFormula, with first
// counted for its first token, now stands.
std::size_t ParseStop(const CheckFile& file, std::string_view shortAnswer, std::int64_t first) {
  auto lineStart = static_cast<std::int64_t>(shortAnswer.size() + 2);
  return static_cast<std::size_t>(first - lineStart + file.Consumed);
}

// Whether the checker's lexer, parsing the formula, went on past its byte at stop: then a blank
// put there moves the place where the parse stops. The file is read again, on the new lines.
bool LexedPast(CheckFile& file, std::string_view shortAnswer, std::string formula,
               std::size_t stop) {
  formula.insert(stop, 1, Space);
  const std::string lines = FormulaLines(shortAnswer, formula);
  std::int64_t first = StartFormula(file, lines);
  ParseEquiv();
  bool past = ParseStop(file, shortAnswer, first) > stop;
  file.CloseCheckFile();
  return past;
}

// Why the parse that StartFormula began on the file over the lines, with first counted for its
// first token, stopped before the formula's end.
std::string ParseProblem(CheckFile& file, std::string_view lines, std::string_view shortAnswer,
                         std::string_view formula, std::int64_t first) {
  const TokenCode stopped = Token;
  std::string limit = std::to_string(FormulaCharLimit);
  if (first > FormulaCharLimit)
    return std::string(Cp866<"Краткий ответ слишком длинный: проверяющая программа читает до "
                             "первой лексемы формулы не больше ">) +
           limit + std::string(Cp866<" символов вывода">);
  if (file.Consumed > FormulaCharLimit)
    return std::string(Cp866<"Формула слишком длинная: проверяющая программа читает после ее "
                             "первой лексемы не больше ">) +
           limit + std::string(Cp866<" символов">);
  std::size_t lineStart = shortAnswer.size() + 2;
  std::size_t stop = ParseStop(file, shortAnswer, first);
  LexedToken at = TokenAt(file, lines, formula, lineStart, stop);
  // An error of the lexer takes no byte, so it ends where the token before it ended: a letter
  // that names no statement right after an operator. Which of the two stopped the parse, the
  // parser's refusal of the token or the lexer's of what follows, only the parser knows.
  if (stopped == TokError && at.Code != TokError && at.Code != TokEnd) {
    std::int64_t before = file.Consumed;
    NextToken();
    if (Token == TokError && file.Consumed == before &&
        LexedPast(file, shortAnswer, std::string(formula), stop))
      at = {TokError, stop, stop};
  }
  return FormulaErrorText(formula, at);
}

// The tree of the formula, parsed from the output's first two lines as the checker parses it:
// OutputFile over them in memory, as the checker's output.
std::string ParseFormula(std::string_view shortAnswer, std::string_view formula,
                         FormulaNode*& root) {
  const std::string lines = FormulaLines(shortAnswer, formula);
  std::int64_t first = StartFormula(OutputFile, lines);
  root = ParseEquiv();
  std::string problem =
      Token == TokEnd ? "" : ParseProblem(OutputFile, lines, shortAnswer, formula, first);
  OutputFile.CloseCheckFile();
  return problem;
}

// The reading of the tree in the checker's words; a word that no reading matches is a problem.
std::string ReadTree(const FormulaNode* root, std::string& reading) {
  ExpectedReading expected(root);
  ReadingLine line;
  std::string_view piece;
  while (expected.Next(piece))
    if (!line.Append(piece)) return line.Problem();
  reading = line.Text();
  return "";
}

// The files the run reads: the input, and those that FORMULA and SHORT-ANSWER name.
std::vector<std::string> FilesRead(const JuryCall& call) {
  std::vector<std::string> reads = {call.Input};
  for (const std::string* text : {&call.Formula, &call.ShortAnswer})
    if (text->starts_with('@')) reads.push_back(text->substr(1));
  return reads;
}

std::string MakeFiles(const JuryCall& call) {
  std::string formula, shortAnswer, reading, letters;
  std::string problem = TakeText(call.Formula, FormulaNamed, formula);
  if (problem.empty()) problem = TakeText(call.ShortAnswer, ShortAnswerNamed, shortAnswer);
  if (problem.empty()) problem = ShortAnswerProblem(shortAnswer);
  if (problem.empty()) problem = FormulaLineProblem(formula);
  if (problem.empty()) problem = ReadTestStatements(TestInput{call.Input, false}, letters);
  if (!problem.empty()) return problem;
  const int n = static_cast<int>(letters.size());
  FormulaNode* root = nullptr;
  problem = ParseFormula(shortAnswer, formula, root);
  if (problem.empty()) problem = ReadTree(root, reading);
  if (!problem.empty()) return problem;
  WarnOfUnmarkedNegations(root);
  TruthColumn values = formulacheck::calcTree(root);
  std::vector<jury::TestFile> files;
  if (call.Output) files.push_back({*call.Output, OutputText(shortAnswer, formula, reading)});
  files.push_back({call.Answer, AnswerText(n, shortAnswer, values)});
  return jury::WriteTestFiles(files, FilesRead(call));
}

}  // namespace

int MakeTest(const JuryCall& call) {
  std::string problem = MakeFiles(call);
  return problem.empty() ? ExitDone : jury::Refuse(ExitRefused, problem);
}

}  // namespace formulajury
