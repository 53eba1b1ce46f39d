// The formula lexer: one token per call, read straight from OutputFile's look-ahead, with a bound
// on how much of the output the formula may take. Inline, for the parser takes a token at every
// turn of its loop; included by formula.h.
#pragma once

#include "formula.h"

namespace formulacheck {

// The bytes of the output's buffer from Current on, for a token that lies wholly in it: at least
// three bytes follow the token's first one.
struct BufferedBytes {
  const unsigned char* Next;
  char Cur() const { return static_cast<char>(*Next); }
  void Take() { ++Next; }
};

// The output itself, one NextChar at a time, for a token at the buffer's edge.
struct OutputBytes {
  char Cur() const { return checklib::OutputFile.CurChar(); }
  void Take() { checklib::OutputFile.NextChar(); }
};

// Takes the current byte when it is the expected one.
template <class Bytes>
bool TakeFormulaChar(Bytes& in, char expected) {
  if (in.Cur() != expected) return false;
  in.Take();
  return true;
}

// The token of each byte that is a token by itself; TokError for the rest, "<", "=" and the
// letters among them. Made by the compiler.
constexpr std::array<TokenCode, 256> MakeByteTokens() {
  std::array<TokenCode, 256> tokens{};
  for (TokenCode& token : tokens) token = TokError;
  auto set = [&tokens](char c, TokenCode token) { tokens[static_cast<unsigned char>(c)] = token; };
  set('(', TokOpen);
  set(')', TokClose);
  set('&', TokAnd);
  set('|', TokOr);
  set('!', TokNot);
  set(checklib::Lf, TokEnd);
  set(checklib::Cr, TokEnd);
  set(checklib::EndMarker, TokEnd);
  return tokens;
}
inline constexpr std::array<TokenCode, 256> ByteTokens = MakeByteTokens();

// The token that begins at the current byte, which is not a blank. A byte that starts no token
// stays untaken; of a broken "<=>" or "=>" the part that matched is taken. An end token takes one
// character: of CR LF the LF stays current.
template <class Bytes>
[[gnu::always_inline]] inline TokenCode ClassifyToken(Bytes& in) {
  char c = in.Cur();
  if (TokenCode alone = ByteTokens[static_cast<unsigned char>(c)]; alone != TokError) {
    in.Take();
    return alone;
  }
  if (c >= 'A' && c <= 'Z' && LetterDefined[static_cast<std::size_t>(c - 'A')]) {
    TokenLetter = c;
    in.Take();
    return TokVar;
  }
  if (c == '<') {
    in.Take();
    return TakeFormulaChar(in, '=') && TakeFormulaChar(in, '>') ? TokEquiv : TokError;
  }
  if (c == '=') {
    in.Take();
    return TakeFormulaChar(in, '>') ? TokImplies : TokError;
  }
  return TokError;
}

// NextToken where the token is not wholly buffered.
void NextTokenAtBufferEnd();

inline void NextToken() {
  using namespace checklib;
  if (Token != TokError) {
    if (IsFormulaBlank(OutputFile.CurChar())) SkipFormulaBlanks();
    std::basic_string_view<unsigned char> bytes = OutputFile.Buffered();
    if (bytes.size() > 3) {
      // A token is at most three bytes: Current stays in the buffer after it.
      BufferedBytes in{bytes.data()};
      Token = ClassifyToken(in);
      OutputFile.TakeBuffered(static_cast<std::size_t>(in.Next - bytes.data()));
    } else {
      NextTokenAtBufferEnd();
    }
  }
  if (OutputFile.Consumed > FormulaCharLimit) Token = TokError;
}

}  // namespace formulacheck
