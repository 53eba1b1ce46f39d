// The formula's tokens: their codes, the bound on how much of the output a formula may take, and
// the lexer's state and calls. The calls are defined inline in lexer.h.
#pragma once

#include <cstdint>

#include "checklib/checkfile.h"

namespace formulacheck {

// Token codes, also the op codes of formula nodes. ORDER TokenCode: ReadingWords follows it.
enum TokenCode : std::uint8_t {
  TokAnd = 0,      // "&"
  TokOr = 1,       // "|"
  TokImplies = 2,  // "=>"
  TokEquiv = 3,    // "<=>"
  TokNot = 4,      // "!"
  TokOpen = 6,     // "("
  TokClose = 7,    // ")"
  TokVar = 8,      // a letter that names a statement
  TokEnd = 9,      // LF, CR or the end of the output's data
  TokError = 11,   // anything else, and every token once the length limit is passed; final
};

// Takes the formula blanks at the file's position, however many: TABs and spaces, what may stand
// between the tokens of a formula, between the words of a reading, and at the end of the first
// line. The library's blank skip over that set.
inline void SkipFormulaBlanks(checklib::CheckFile& file) {
  file.SkipBlanks<checklib::BlankKind::WithinLine>();
}

// The most characters that the output may have consumed, since its count was last set to zero,
// when a token is complete.
inline constexpr std::int64_t FormulaCharLimit = 50001;

// The checked file the formula is read from: OutputFile unless StartLexing was given another
// (AnswerFile while the main sequence parses a reference output's formula). Written by
// StartLexing.
extern checklib::CheckFile* FormulaFile;
// The current token. Written by NextToken and the parser.
extern TokenCode Token;
// The letter of the most recent TokVar. Written by NextToken.
extern char TokenLetter;

// Starts a fresh token stream in the file, at its position, and reads its first token: from here
// on the lexer and the parser read that file. Its Consumed counts toward FormulaCharLimit as it
// stands. Defined in lexer.h.
inline void StartLexing(checklib::CheckFile& file);

// Reads one token from FormulaFile into Token (and TokenLetter). Once Token is TokError it reads
// nothing more and Token stays so. A token that ends with more than FormulaCharLimit characters
// consumed is TokError. The end token takes one character: of CR LF only the CR. Defined in
// lexer.h.
inline void NextToken();

}  // namespace formulacheck
