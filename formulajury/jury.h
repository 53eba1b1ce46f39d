// formulajury: the answer file and a reference output of a formula-problem test, made from the
// test's input file, the jury's formula and its short answer through formulacheck's own statement
// table, lexer, parser, evaluator and reading walk. A test that the checker could never judge ok
// is refused with a message that says why.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formulacheck/formula.h"
#include "jury/jury.h"

namespace formulajury {

using formulacheck::TokenCode;
using formulacheck::TruthColumn;
using jury::ExitDone;
using jury::ExitRefused;
using jury::ExitUsage;

// ---------------------------------------------------------------------------------------------
// The command line

// What the command line asks for. Formula and ShortAnswer are the arguments as given: the text
// itself, or "@" and the name of a file whose first line holds it.
struct JuryCall {
  std::string Input;
  std::string Formula;
  std::string ShortAnswer;
  std::string Answer;
  std::optional<std::string> Output;  // none: no reference output is asked for
  checklib::TextEncoding Encoding = checklib::TextEncoding::Cp866;  // of the files and texts
  bool Help = false;  // --help: the help alone, whatever the operands
  bool Version = false;  // --version: the version alone, whatever the operands
  bool Validate = false;  // the one operand "validate": the input on standard input checked
};

// Reads the leading options (jury::ReadToolCall) and the four or five operands, or "validate"
// alone, into call. "" when
// the command line is right, else what is wrong with it; the encoding read is set either way.
// With --help and right options the operands are not read.
std::string ReadJuryCall(const std::vector<std::string>& arguments, JuryCall& call);

// The lines that show how the tool is called.
std::string UsageText();

// The text of --help: the usage, the options, what the tool reads and writes, its exit codes.
std::string HelpText();

// ---------------------------------------------------------------------------------------------
// The texts of the test

// How messages name the formula and the short answer.
inline constexpr std::string_view FormulaNamed = checklib::Cp866<"Формула">;
inline constexpr std::string_view ShortAnswerNamed = checklib::Cp866<"Краткий ответ">;

// Why the checker would never judge an output's first line equal to this short answer; "" when
// it would.
std::string ShortAnswerProblem(std::string_view text);

// Why the text cannot be the output's formula line: a line end, or the byte that ends a file's
// data, inside it; "" when it can.
std::string FormulaLineProblem(std::string_view text);

// The answer file: n, the short answer, then the values of rows 0 to 2^n - 1 (statement 1
// changing fastest), 16 to a line, each line ended by CR LF.
std::string AnswerText(int n, std::string_view shortAnswer, const TruthColumn& values);

// The reading line, built from the pieces of an expected reading: the words separated by single
// spaces, a comma that stands as a word of its own put right after the word before it.
class ReadingLine {
 public:
  // Adds the words of a piece (expected words separated by single spaces). False, with Problem
  // set, when a word holds a comma among other characters: the checker reads such a comma as a
  // phrase of its own, so no reading can ever match the word.
  bool Append(std::string_view piece);
  const std::string& Text() const { return text_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string text_;
  std::string problem_;
};

// The reference output: the short answer, the formula and the reading, each line ended by CR LF.
std::string OutputText(std::string_view shortAnswer, std::string_view formula,
                       std::string_view reading);

// A token of the formula line as the lexer took it: its code, and the bytes it covers (from
// Start, the first byte after the blanks before it, up to End, the first byte it left); a TokError
// of the lexer leaves the byte at End, which it could not take.
struct LexedToken {
  TokenCode Code;
  std::size_t Start;
  std::size_t End;
};

// Why a parse stopped at the token: the place (a character position, 1 for the first) and what
// stands there.
std::string FormulaErrorText(std::string_view formula, const LexedToken& at);

// ---------------------------------------------------------------------------------------------
// The test's input

// Where a test's input is read: the file named by Path, or standard input (through its file
// number, a pipe as well as a file), which messages name checklib::StandardInputPath.
struct TestInput {
  std::string Path;
  bool StandardInput = false;
};

// Reads the statement lines of the input as the checker counts and loads them, into formulacheck's
// statement table; letters gets the first byte of each. "" when there are 1 to 10 of them, else
// what is wrong. A line the
// checker's reader refuses ends the run itself (jury::StartTool). Warns of letters that name more
// than one statement, and of characters outside CP866.
std::string ReadTestStatements(const TestInput& input, std::string& letters);

// Warns of each letter that names more than one of the statement lines (letters, from line 2 of
// the input on): the checker's table keeps only the last, and the others can never be reached.
void WarnOfSharedLetters(const TestInput& input, std::string_view letters);

// Reads InputFile, opened by an input validator's start-up, strictly as a test's input (see
// validation.cpp), up to its end; returns the first byte of each statement line. A fault ends the
// validation as invalid, naming its place. What is left, and the characters CP866 lacks, are left
// to the validator's end.
std::string ReadValidStatements();

// The validate command: whether standard input, read strictly, is a test's input file, each
// wording one that a reading can match. Returns checklib::ExitValid; an invalid input ends the
// run with the reason and its place, so the run must have been started with checklib::ExitInvalid
// as its refusal code.
int ValidateInput();

// ---------------------------------------------------------------------------------------------
// Making the test

// Reads the test through formulacheck's readers and writes the answer file and, when asked, the
// reference output; returns the exit code, every message on standard error. A library reader that
// meets bad data ends the process itself, with the tool's message (jury::StartTool).
int MakeTest(const JuryCall& call);

// The whole tool: the command line, the start of the run, then MakeTest. Returns the exit code.
int RunFormulaJury(const std::vector<std::string>& arguments);

}  // namespace formulajury
