// The lexer's globals; the lexer itself is in lexer.h.
#include "tokens.h"

namespace formulacheck {

checklib::CheckFile* FormulaFile = &checklib::OutputFile;
TokenCode Token;
char TokenLetter;

}  // namespace formulacheck
