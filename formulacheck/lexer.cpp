// The lexer's globals and the scan over blanks; the lexer itself is inline, in lexer.h.
#include "formula.h"

namespace formulacheck {

using namespace checklib;

TokenCode Token;
char TokenLetter;

namespace {

// The length of the run of TABs and spaces that begins at p, within n bytes. A short run, the
// usual one, is counted byte by byte; a long one in blocks of 128 bytes, each judged whole by a
// loop without an early exit, which the compiler turns into vector code.
std::size_t FormulaBlankRun(const unsigned char* p, std::size_t n) {
  constexpr std::size_t Block = 128;
  std::size_t i = 0;
  while (i < n && i < Block && IsFormulaBlank(static_cast<char>(p[i]))) ++i;
  if (i < Block) return i;
  for (; n - i >= Block; i += Block) {
    unsigned char blank = 0xFF;  // stays so while every byte is a blank
    for (std::size_t j = 0; j < Block; ++j) blank &= IsFormulaBlank(static_cast<char>(p[i + j])) ? 0xFF : 0;
    if (blank != 0xFF) break;
  }
  while (i < n && IsFormulaBlank(static_cast<char>(p[i]))) ++i;
  return i;
}

}  // namespace

void SkipFormulaBlanks() {
  for (;;) {
    std::basic_string_view<unsigned char> bytes = OutputFile.Buffered();
    if (bytes.empty()) return;
    // The last buffered byte is taken by NextChar, which reads on past the buffer.
    std::size_t run = FormulaBlankRun(bytes.data(), bytes.size() - 1);
    OutputFile.TakeBuffered(run);
    if (!IsFormulaBlank(OutputFile.CurChar())) return;
    OutputFile.NextChar();
  }
}

}  // namespace formulacheck
