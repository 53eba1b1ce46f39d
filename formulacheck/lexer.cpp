// The lexer's globals and its skipping of blanks; the lexer itself is inline, in lexer.h.
#include "formula.h"

namespace formulacheck {

using namespace checklib;

TokenCode Token;
char TokenLetter;

static_assert([] {
  for (int b = 0; b < 256; ++b)
    if (TabsAndSpaces.Has(static_cast<unsigned char>(b)) != IsFormulaBlank(static_cast<char>(b))) return false;
  return true;
}());

// A run within the buffer is spanned by the portable scan, so that a formula's short runs never
// ask the processor; once a run has crossed into a new block it is long, and the widest scan
// takes the rest of it.
void SkipFormulaBlanks() {
  ScanWidth width = ScanWidth::Portable;
  for (;;) {
    std::basic_string_view<unsigned char> bytes = OutputFile.Buffered();
    if (bytes.empty()) return;
    // The last buffered byte is taken by NextChar, which reads on past the buffer.
    const unsigned char* p = bytes.data();
    OutputFile.TakeBuffered(static_cast<std::size_t>(SpanBlanks<TabsAndSpaces>(p, p + bytes.size() - 1, width) - p));
    if (!IsFormulaBlank(OutputFile.CurChar())) return;
    OutputFile.NextChar();
    width = WidestScan();
  }
}

}  // namespace formulacheck
