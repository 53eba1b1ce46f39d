// The verbal reading check: the output's third line must read out the contestant's own formula
// tree in the words of ReadingWords and the statements' wordings.
#include <vector>

#include "formula.h"
#include "strutil/strutil.h"

namespace formulacheck {

using namespace checklib;

// ORDER TokenCode, then the word before an implication's left operand.
const std::array<ShortString, 5> ReadingWords = {
    ShortString(Cp866<"И">),
    ShortString(Cp866<"ИЛИ">),
    ShortString(Cp866<", ТО">),
    ShortString(Cp866<"ТОГДА И ТОЛЬКО ТОГДА , КОГДА">),
    ShortString(Cp866<"ЕСЛИ">),
};

namespace {

// Between the words of an expected text. A TAB separates as a space does, and a run of them is
// one separator, so that every step of a match moves on; CR and LF cannot stand in a line that
// was read by ReadLine, and are taken as separators for the same reason.
constexpr CharSet WordSeparators{Tab, Lf, Cr, Space};

// What ends an expected word: a separator or a negation mark.
constexpr CharSet WordEnds{Tab, Lf, Cr, Space, '(', ')'};

// What ends a phrase of the output, besides the end of its data.
constexpr CharSet PhraseEnds{Tab, Lf, Cr, Space, ','};

bool ContinuesPhrase(char c) { return c != EndMarker && !PhraseEnds.Has(c); }

// The phrase equals the upper-case word when it is no overlong run and equals it in upper case.
bool PhraseIs(const Phrase& phrase, const ShortString& upperWord) {
  return !phrase.TooLong && strutil::UpperCase(phrase.Text) == upperWord;
}

// A leaf that names no statement, or a node of no known kind, is nothing a parse gives.
[[noreturn]] void FailBadNode() { Finish(ResultFail, ShortString()); }

const ShortString& WordingOf(char letter) {
  if (letter < 'A' || letter >= 'A' + IndexedLetterCount) FailBadNode();
  int k = LetterIndex[static_cast<std::size_t>(letter - 'A')];
  if (k < 1 || k > MaxStatements || Statements[static_cast<std::size_t>(k)] == nullptr)
    FailBadNode();
  return *Statements[static_cast<std::size_t>(k)];
}

}  // namespace

Phrase ReadPhrase() {
  Phrase phrase;
  if (OutputFile.CurChar() == ',') {
    OutputFile.NextChar();
    phrase.Text = ",";
    return phrase;
  }
  while (ContinuesPhrase(OutputFile.CurChar()) && phrase.Text.size() < ShortString::Capacity)
    phrase.Text += OutputFile.NextChar();
  if (ContinuesPhrase(OutputFile.CurChar())) {
    phrase.Text = ShortString(std::string_view("\0", 1));
    phrase.TooLong = true;
  }
  return phrase;
}

bool MatchPhrase(const ShortString& expected, bool negated) {
  static const ShortString Not(Cp866<"НЕ">);
  std::size_t i = 0;
  const std::size_t n = expected.size();
  while (i < n) {
    OutputFile.SkipChars(FormulaBlanks);
    if (WordSeparators.Has(expected[i])) {
      while (i < n && WordSeparators.Has(expected[i])) ++i;
      if (i >= n) return true;
    }
    if (expected[i] == ')') {
      ++i;
      continue;
    }
    if (expected[i] == '(') {
      if (negated && !PhraseIs(ReadPhrase(), Not)) return false;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && !WordEnds.Has(expected[end])) ++end;
    ShortString word = strutil::UpperCase(ShortString(expected.View().substr(i, end - i)));
    i = end;
    if (!PhraseIs(ReadPhrase(), word)) return false;
  }
  return true;
}

// An in-order walk on a heap stack. An implication reads "ЕСЛИ" before its left operand and
// ", ТО" between its operands; the other operators read their word between the operands.
bool CheckReading(const FormulaNode* node) {
  enum Stage : std::uint8_t { Entered, LeftRead, RightRead };
  struct Visit {
    const FormulaNode* Node;
    Stage At;
  };
  std::vector<Visit> pending{{node, Entered}};
  while (!pending.empty()) {
    Visit& visit = pending.back();
    if (visit.Node == nullptr) Finish(ResultFail, ShortString());
    const FormulaNode& current = *visit.Node;
    if (current.Op == TokVar) {
      if (!MatchPhrase(WordingOf(current.Letter), current.Negated)) return false;
      pending.pop_back();
      continue;
    }
    if (current.Op != TokAnd && current.Op != TokOr && current.Op != TokImplies &&
        current.Op != TokEquiv)
      FailBadNode();
    switch (visit.At) {
      case Entered:
        if (current.Op == TokImplies && !MatchPhrase(ReadingWords[ReadingIf], false)) return false;
        visit.At = LeftRead;
        pending.push_back({current.Left, Entered});  // visit is not used past a push
        break;
      case LeftRead:
        if (!MatchPhrase(ReadingWords[current.Op], false)) return false;
        visit.At = RightRead;
        pending.push_back({current.Right, Entered});
        break;
      case RightRead:
        pending.pop_back();
        break;
    }
  }
  return true;
}

}  // namespace formulacheck
