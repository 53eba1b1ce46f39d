// The lexer's globals; the lexer itself is in lexer.h.
#include "formula.h"

namespace formulacheck {

TokenCode Token;
checklib::CheckFile* FormulaSource = &checklib::OutputFile;
char TokenLetter;

}  // namespace formulacheck
