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

// OutputFile on the scratch file, which holds the output's first two lines, with the first token
// of the formula read and counted as the checker counts it: from the start of the first line.
// Returns that count.
std::int64_t StartFormula(const std::string& scratch) {
  OutputFile.CloseCheckFile();
  OutputFile.OpenCheckFile(scratch, RoleOutput, jury::ToolEncoding());
  OutputFile.Consumed = 0;
  OutputFile.SkipLine();
  Token = TokAnd;  // any code but TokError: a fresh token stream
  NextToken();
  std::int64_t counted = OutputFile.Consumed;
  OutputFile.Consumed = 0;  // the rest of the formula is counted from here, as in the checker
  return counted;
}

// The token at which a parse stopped at the stop byte of the formula line: the tokens lexed
// again, in the same counts, up to the one that reaches it. OutputFile is left after that token.
LexedToken TokenAt(const std::string& scratch, std::string_view formula, std::size_t lineStart,
                   std::size_t stop) {
  std::int64_t base = StartFormula(scratch) - static_cast<std::int64_t>(lineStart);
  std::size_t previousEnd = 0;
  for (;;) {
    auto end = static_cast<std::size_t>(base + OutputFile.Consumed);
    std::size_t start =
        std::min(formula.find_first_not_of(std::string{Tab, Space}, previousEnd), formula.size());
    if (end >= stop || Token == TokError || Token == TokEnd) return {Token, start, end};
    previousEnd = end;
    NextToken();
  }
}

// The scratch file of the output's first two lines, beside the path; "" when none can be made.
std::string ScratchBeside(const std::string& beside, std::string_view shortAnswer,
                          std::string_view formula) {
  return jury::MakeFileBeside(jury::ScratchPlace(beside),
                              jury::WrittenText(OutputText(shortAnswer, formula, "")));
}

// The byte of the formula line at which a parse begun by StartFormula, with first counted for
// its first token, now stands.
std::size_t ParseStop(std::string_view shortAnswer, std::int64_t first) {
  auto lineStart = static_cast<std::int64_t>(shortAnswer.size() + 2);
  return static_cast<std::size_t>(first - lineStart + OutputFile.Consumed);
}

// Whether the checker's lexer, parsing the formula, went on past its byte at stop: then a blank
// put there moves the place where the parse stops.
bool LexedPast(std::string_view shortAnswer, std::string formula, const std::string& beside,
               std::size_t stop) {
  formula.insert(stop, 1, Space);
  std::string scratch = ScratchBeside(beside, shortAnswer, formula);
  if (scratch.empty()) return false;
  std::int64_t first = StartFormula(scratch);
  ParseEquiv();
  bool past = ParseStop(shortAnswer, first) > stop;
  OutputFile.CloseCheckFile();
  checklib::platform::RemoveFile(scratch);
  return past;
}

// Why the parse that StartFormula began on the scratch file, with first counted for its first
// token, stopped before the formula's end; beside is where another scratch file may be made.
std::string ParseProblem(const std::string& scratch, std::string_view shortAnswer,
                         std::string_view formula, std::int64_t first, const std::string& beside) {
  const TokenCode stopped = Token;
  std::string limit = std::to_string(FormulaCharLimit);
  if (first > FormulaCharLimit)
    return std::string(Cp866<"Краткий ответ слишком длинный: проверяющая программа читает до "
                             "первой лексемы формулы не больше ">) +
           limit + std::string(Cp866<" символов вывода">);
  if (OutputFile.Consumed > FormulaCharLimit)
    return std::string(Cp866<"Формула слишком длинная: проверяющая программа читает после ее "
                             "первой лексемы не больше ">) +
           limit + std::string(Cp866<" символов">);
  std::size_t lineStart = shortAnswer.size() + 2;
  std::size_t stop = ParseStop(shortAnswer, first);
  LexedToken at = TokenAt(scratch, formula, lineStart, stop);
  // An error of the lexer takes no byte, so it ends where the token before it ended: a letter
  // that names no statement right after an operator. Which of the two stopped the parse, the
  // parser's refusal of the token or the lexer's of what follows, only the parser knows.
  if (stopped == TokError && at.Code != TokError && at.Code != TokEnd) {
    std::int64_t before = OutputFile.Consumed;
    NextToken();
    if (Token == TokError && OutputFile.Consumed == before &&
        LexedPast(shortAnswer, std::string(formula), beside, stop))
      at = {TokError, stop, stop};
  }
  return FormulaErrorText(formula, at);
}

// The tree of the formula, parsed from the output's first two lines as the checker parses it;
// they are written to a file of their own beside the target for that (see jury::ScratchPlace),
// and removed afterwards.
std::string ParseFormula(std::string_view shortAnswer, std::string_view formula,
                         const std::string& beside, FormulaNode*& root) {
  std::string scratch = ScratchBeside(beside, shortAnswer, formula);
  if (scratch.empty())
    return std::string(Cp866<"Невозможно создать временный файл рядом с ">) + jury::ShownName(beside);
  std::string problem = jury::UndoneOnLackOfMemory(
      [&] {
        std::int64_t first = StartFormula(scratch);
        root = ParseEquiv();
        return Token == TokEnd ? "" : ParseProblem(scratch, shortAnswer, formula, first, beside);
      },
      [&scratch] { checklib::platform::RemoveFile(scratch); });
  OutputFile.CloseCheckFile();
  checklib::platform::RemoveFile(scratch);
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
  problem = ParseFormula(shortAnswer, formula, call.Answer, root);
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
