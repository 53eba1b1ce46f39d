// The verbal reading check: the output's third line must read out the contestant's own formula
// tree in the words of ReadingWords and the statements' wordings.
#include <string_view>

#include "formula.h"
#include "treewalk.h"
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

// Takes one phrase from the output, handing each of its characters to sink. False when the run
// went on past 255 characters; the characters beyond stay unread.
template <class Sink>
bool TakePhrase(Sink&& sink) {
  if (OutputFile.CurChar() == ',') {
    sink(OutputFile.NextChar());
    return true;
  }
  for (std::size_t n = 0; n < ShortString::Capacity && ContinuesPhrase(OutputFile.CurChar()); ++n)
    sink(OutputFile.NextChar());
  return !ContinuesPhrase(OutputFile.CurChar());
}

// Takes the next phrase and tells whether it equals the word once both are upper-cased. An
// overlong run equals no word.
bool TakePhraseEqualTo(std::string_view word) {
  std::size_t i = 0;
  bool equal = true;
  bool whole = TakePhrase([&](char c) {
    equal = equal && i < word.size() && strutil::UpperCaseChar(c) == strutil::UpperCaseChar(word[i]);
    ++i;
  });
  return whole && equal && i == word.size();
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
  if (!TakePhrase([&phrase](char c) { phrase.Text += c; })) {
    phrase.Text = ShortString(std::string_view("\0", 1));
    phrase.TooLong = true;
  }
  return phrase;
}

bool MatchPhrase(const ShortString& expected, bool negated) {
  std::size_t i = 0;
  const std::size_t n = expected.size();
  while (i < n) {
    if (FormulaBlanks.Has(OutputFile.CurChar())) OutputFile.SkipChars(FormulaBlanks);
    if (WordSeparators.Has(expected[i])) {
      while (i < n && WordSeparators.Has(expected[i])) ++i;
      if (i >= n) return true;
    }
    if (expected[i] == ')') {
      ++i;
      continue;
    }
    if (expected[i] == '(') {
      if (negated && !TakePhraseEqualTo(Cp866<"НЕ">)) return false;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && !WordEnds.Has(expected[end])) ++end;
    std::string_view word = expected.View().substr(i, end - i);
    i = end;
    if (!TakePhraseEqualTo(word)) return false;
  }
  return true;
}

// An implication reads "ЕСЛИ" before its left operand and ", ТО" between its operands; the other
// operators read their word between the operands.
bool CheckReading(const FormulaNode* node) {
  struct Reader {
    bool Leaf(const FormulaNode& leaf) { return MatchPhrase(WordingOf(leaf.Letter), leaf.Negated); }
    bool Enter(const FormulaNode& op) {
      if (op.Op != TokAnd && op.Op != TokOr && op.Op != TokImplies && op.Op != TokEquiv)
        FailBadNode();
      return op.Op != TokImplies || MatchPhrase(ReadingWords[ReadingIf], false);
    }
    bool Between(const FormulaNode& op) { return MatchPhrase(ReadingWords[op.Op], false); }
    bool Leave(const FormulaNode&) { return true; }
    [[noreturn]] void Missing() { Finish(ResultFail, ShortString()); }
  } reader;
  return WalkTree(node, reader);
}

}  // namespace formulacheck
