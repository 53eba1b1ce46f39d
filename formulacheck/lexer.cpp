// The lexer's globals and its table of byte classes; the lexer itself is inline, in lexer.h.
#include "formula.h"

namespace formulacheck {

using namespace checklib;

TokenCode Token;
char TokenLetter;

namespace {

// The classes of every byte but the letters, which are TokError here. Made by the compiler.
constexpr ByteClassTable MakeBaseClasses() {
  ByteClassTable table{};
  for (auto& what : table) what = TokError;  // a character that starts no token stays current
  for (int c = 0; c < 256; ++c)
    if (FormulaBlanks.Has(static_cast<char>(c))) table[static_cast<std::size_t>(c)] = ClassBlank;
  auto set = [&table](char c, std::uint8_t what) { table[static_cast<unsigned char>(c)] = what; };
  set('(', TokOpen);
  set(')', TokClose);
  set('&', TokAnd);
  set('|', TokOr);
  set('!', TokNot);
  set('<', ClassLess);
  set('=', ClassEqual);
  set(Lf, TokEnd);
  set(Cr, TokEnd);
  return table;
}
constexpr ByteClassTable BaseClasses = MakeBaseClasses();

}  // namespace

namespace {

bool IsFormulaBlank(unsigned char c) { return c == Tab || c == Space; }

// The length of the run of TABs and spaces that begins at p, within n bytes. Blocks of 32 bytes
// are judged whole by a loop without an early exit, which the compiler turns into vector code.
std::size_t FormulaBlankRun(const unsigned char* p, std::size_t n) {
  constexpr std::size_t Block = 32;
  std::size_t i = 0;
  for (; n - i >= Block; i += Block) {
    unsigned char other = 0;
    for (std::size_t j = 0; j < Block; ++j) other |= static_cast<unsigned char>(!IsFormulaBlank(p[i + j]));
    if (other != 0) break;
  }
  while (i < n && IsFormulaBlank(p[i])) ++i;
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
    if (!IsFormulaBlank(static_cast<unsigned char>(OutputFile.CurChar()))) return;
    OutputFile.NextChar();
  }
}

ByteClassTable ByteClasses;

void SetByteClasses() {
  ByteClasses = BaseClasses;
  for (std::size_t i = 0; i < LetterCount; ++i)
    if (LetterDefined[i]) ByteClasses['A' + i] = static_cast<std::uint8_t>('A' + i);
}

}  // namespace formulacheck
