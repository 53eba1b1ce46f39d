// The verbal reading check: the output's third line must read out the contestant's own formula
// tree in the words of ReadingWords and the statements' wordings. The tree walk writes the
// expected words in pieces, and the matcher compares a piece with the output's buffer in runs,
// one word at a time only where the output spells it otherwise (more blanks, a comma touching a
// word, a buffer's edge).
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <string_view>

#include "checklib/portable.h"
#include "reading.h"
#include "tokens.h"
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

// What ends an expected word: a separator (a run of them is one) or a negation mark.
constexpr CharSet WordEnds{Tab, Lf, Cr, Space, '(', ')'};

// What ends a phrase of the output, besides the end of its data.
constexpr CharSet PhraseEnds{Tab, Lf, Cr, Space, ','};

bool ContinuesPhrase(char c) { return c != EndMarker && !PhraseEnds.Has(c); }

constexpr char Fold(char c) { return strutil::UpperCaseChar(c); }

// The other byte that Fold turns into c, an upper-case letter: its lower-case letter; c itself
// for every other byte. An output byte x has Fold(x) == Fold(c) exactly when x is Fold(c) or its
// partner.
constexpr char Partner(char c) {
  auto b = static_cast<unsigned char>(c);
  bool plus32 = (b >= 'A' && b <= 'Z') || (b >= 0x80 && b <= 0x8F);  // A..Z, А..П
  bool plus80 = b >= 0x90 && b <= 0x9F;                               // Р..Я
  return static_cast<char>(b + (plus32 ? 32 : 0) + (plus80 ? 80 : 0));
}
static_assert(Fold(Partner('Q')) == 'Q' && Fold(Partner('\x8F')) == '\x8F' && Fold(Partner('\x90')) == '\x90');
static_assert(Partner(',') == ',' && Partner('\xF0') == '\xF0');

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
    equal = equal && i < word.size() && Fold(c) == Fold(word[i]);
    ++i;
  });
  return whole && equal && i == word.size();
}

// The offset of the first nonzero byte of a block of 16 bytes, read as two 64-bit words in the
// machine's byte order; 16 when there is none.
std::size_t FirstNonzeroByte(const std::array<unsigned char, 16>& bytes) {
  std::uint64_t half[2];
  std::memcpy(half, bytes.data(), sizeof half);
  for (std::size_t h = 0; h < 2; ++h) {
    if (half[h] == 0) continue;
    int bit = std::endian::native == std::endian::little ? std::countr_zero(half[h]) : std::countl_zero(half[h]);
    return 8 * h + static_cast<std::size_t>(bit) / 8;
  }
  return 16;
}

// The length of the common start of the n output bytes and the words, upper-case words whose
// partners stand beside them: an output byte spells a word's byte when it is that byte or its
// partner. Blocks of 16 bytes are compared whole, with no exit inside a block, and the first
// difference found from the block's bytes; a run of 16
// bytes or more ends in a block that overlaps the one before, so that only shorter runs go byte
// by byte.
std::size_t SpelledRun(const unsigned char* out, const char* words, const char* partners, std::size_t n) {
  constexpr std::size_t Block = 16;
  auto differs = [&](std::size_t at) {
    auto o = static_cast<char>(out[at]);
    return static_cast<unsigned char>((o != words[at]) & (o != partners[at]));
  };
  auto spells = [&](std::size_t at) {  // 0xFF where out[at] spells words[at], else 0
    auto o = static_cast<char>(out[at]);
    return static_cast<unsigned char>(-static_cast<int>((o == words[at]) | (o == partners[at])));
  };
  auto firstDifference = [&](std::size_t at) {
    std::array<unsigned char, Block> differ;
    for (std::size_t j = 0; j < Block; ++j) differ[j] = differs(at + j);
    return at + FirstNonzeroByte(differ);
  };
  if (n >= Block) {
    std::size_t k = 0;
    // The first eight blocks one by one, for most runs end within a few words (a chain's between
    // two commas); a run that goes on past them, a long wording's or a whole piece's, in rounds of
    // eight blocks with one test.
    for (std::size_t b = 0; b < 8 && n - k >= Block; ++b, k += Block)
      if (std::size_t d = firstDifference(k); d < k + Block) return d;
    for (; n - k >= 8 * Block; k += 8 * Block) {
      // Each byte's test is a mask of all ones or none, and the round's masks are joined by "and".
      unsigned char all = 0xFF;
      for (std::size_t j = 0; j < 8 * Block; ++j) all &= spells(k + j);
      if (all == 0) break;
    }
    for (; n - k >= Block; k += Block)
      if (std::size_t d = firstDifference(k); d < k + Block) return d;
    // The bytes before k are equal, so the first difference of the last block is at k or later.
    return k == n ? n : std::min(firstDifference(n - Block), n);
  }
  std::size_t k = 0;
  while (k < n && differs(k) == 0) ++k;
  return k;
}

bool IsFormulaBlank(unsigned char c) { return c == Tab || c == Space; }

// Whether words[p], a comma, is a word of its own: a phrase of the output, which may touch the
// words on either side.
bool LoneComma(std::string_view words, std::size_t p) {
  return (p == 0 || words[p - 1] == ' ') && (p + 1 == words.size() || words[p + 1] == ' ');
}

// The first comma of words[0, n) that is part of a longer word (of a statement's wording), or n.
// The output's phrase ends at such a comma, so the word equals no phrase and a run stops there.
std::size_t BeforeJoinedComma(std::string_view words, std::size_t n) {
  for (std::size_t p = 0; p < n; ++p) {
    const void* comma = std::memchr(words.data() + p, ',', n - p);
    if (comma == nullptr) return n;
    p = static_cast<std::size_t>(static_cast<const char*>(comma) - words.data());
    if (!LoneComma(words, p)) return p;
  }
  return n;
}

// How many bytes of words (from the start of a word) the output's buffer spells as whole words
// that its phrases would give one by one, up to the case of letters; the output's bytes that spell
// them are taken. Between two words the output may have any run of blanks, and none beside a
// lone comma. A word is taken once the output's phrase is known to end with it: at the blank or
// comma after it, or, at the end of words, where the output's phrase ends too. Whatever else the
// output spells otherwise is left to the word-by-word match.
std::size_t TakeSpelledWords(std::string_view words, std::string_view partners, bool joinedCommas) {
  std::basic_string_view<unsigned char> bytes = OutputFile.Buffered();
  if (bytes.size() < 2) return 0;
  const unsigned char* out = bytes.data();
  // The last buffered byte stays: TakeBuffered leaves Current in the buffer.
  const std::size_t last = bytes.size() - 1;
  std::size_t i = 0;  // words[0, i) taken, i at the start of a word or the end
  std::size_t j = 0;  // the output's bytes that spell them
  auto skipBlanks = [&] {
    while (j < last && IsFormulaBlank(out[j])) ++j;
  };
  for (;;) {
    std::string_view rest = words.substr(i);
    std::size_t k = SpelledRun(out + j, rest.data(), partners.data() + i, std::min(rest.size(), last - j));
    if (joinedCommas) k = BeforeJoinedComma(rest, k);
    const std::size_t e = i + k;  // where the words and the output part
    const std::size_t o = j + k;
    if (e == words.size() && !ContinuesPhrase(static_cast<char>(out[o]))) {
      i = e;
      j = o;
      break;
    }
    if (e < words.size() && words[e] == ' ') {  // a word ends here in the words
      if (IsFormulaBlank(out[o])) {  // and its phrase, at more blanks than one, or a TAB
        i = e + 1;
        j = o;
        skipBlanks();
        continue;
      }
      if (out[o] == ',' && o < last && e + 1 < words.size() && words[e + 1] == ',' &&
          LoneComma(words, e + 1)) {  // a comma touching the word before it
        i = e + 2;
        j = o + 1;
        if (i == words.size()) break;
        ++i;
        skipBlanks();
        continue;
      }
      if (e > i && words[e - 1] == ',' && LoneComma(words, e - 1)) {  // a word touching a comma
        i = e + 1;
        j = o;
        continue;
      }
    }
    // The output spells the word at e otherwise, or the buffer ends in it: the whole words of the
    // run are taken.
    std::size_t space = e == i ? std::string_view::npos : words.rfind(' ', e - 1);
    if (space != std::string_view::npos && space >= i) {
      j += space + 1 - i;
      i = space + 1;
    }
    break;
  }
  OutputFile.TakeBuffered(j);
  return i;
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

void AppendWords(std::string& out, std::string_view text, bool negated) {
  auto append = [&out](std::string_view word) {
    if (!out.empty()) out += ' ';
    out += word;
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '(' && negated) append(Cp866<"НЕ">);
    if (WordEnds.Has(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !WordEnds.Has(text[end])) ++end;
    append(text.substr(i, end - i));
    i = end;
  }
}

namespace {

// MatchPhrase over upper-case words and their partners (Partner of each byte); joinedCommas:
// a word of them holds a comma and more (else no comma need stop a run).
bool MatchSpelled(std::string_view words, std::string_view partners, bool joinedCommas) {
  for (std::size_t i = 0; i < words.size();) {
    SkipFormulaBlanks(OutputFile);
    std::size_t spelled = TakeSpelledWords(words.substr(i), partners.substr(i), joinedCommas);
    i += spelled;
    if (i >= words.size()) return true;
    if (spelled != 0) continue;  // more blanks may stand before the next word
    std::size_t end = std::min(words.find(' ', i), words.size());
    if (!TakePhraseEqualTo(words.substr(i, end - i))) return false;
    i = end + 1;
  }
  return true;
}

}  // namespace

bool MatchPhrase(std::string_view words) {
  std::string upper(words), partners(words.size(), 0);
  for (std::size_t i = 0; i < words.size(); ++i) {
    upper[i] = Fold(words[i]);
    partners[i] = Partner(upper[i]);
  }
  return MatchSpelled(upper, partners, BeforeJoinedComma(upper, upper.size()) != upper.size());
}

// ---------------------------------------------------------------------------------------------
// The walk

namespace {

// A leaf that names no statement, or a node of no known kind, is nothing a parse gives.
[[noreturn]] void FailBadNode() { Finish(ResultFail, ShortString()); }

bool IsOperator(unsigned op) { return op == TokAnd || op == TokOr || op == TokImplies || op == TokEquiv; }

// The words that a text may give: each byte a word of its own, or a mark giving "НЕ", with the
// spaces between.
constexpr std::size_t MostWordBytes = 3 * ShortString::Capacity + 1;

}  // namespace

ExpectedReading::ExpectedReading(const FormulaNode* root)
    : root_(root), down_(root), text_(CopyBlock), partnerText_(CopyBlock) {
  if (root == nullptr) FailBadNode();
  for (std::size_t op = 0; op < ReadingWords.size(); ++op)
    operatorWords_[op] = AddWords(ReadingWords[op].View(), false);
  for (auto& plainAndNegated : leafWords_) plainAndNegated.fill({0, NotMade});
}

// Keeps the words of a text in text_, after one space unless there are none, with CopyBlock
// bytes after them all.
ExpectedReading::Words ExpectedReading::AddWords(std::string_view text, bool negated) {
  std::string words;
  AppendWords(words, text, negated);
  if (!words.empty()) words.insert(0, 1, ' ');
  assert(words.size() <= MostWordBytes);
  text_.resize(text_.size() - CopyBlock);
  auto offset = static_cast<std::uint32_t>(text_.size());
  text_.insert(text_.end(), words.begin(), words.end());
  text_.resize(text_.size() + CopyBlock);
  partnerText_.resize(text_.size());
  if (BeforeJoinedComma(words, words.size()) != words.size()) joinedCommas_ = true;
  for (std::size_t i = 0; i < words.size(); ++i) {
    assert(Fold(words[i]) == words[i]);  // the statements' wordings and the operators' words are upper case
    partnerText_[offset + i] = Partner(words[i]);
  }
  return {offset, static_cast<std::uint32_t>(words.size())};
}

// Copies the words into the piece; a short text as one block of CopyBlock bytes, for both text_
// and the piece have room after it.
CHECKLIB_ALWAYS_INLINE void ExpectedReading::Append(Words words) {
  static_assert(PieceRoom >= PieceTarget + 2 * MostWordBytes + CopyBlock);
  // The words were made by AddWords, which leaves CopyBlock bytes after the last of them in
  // text_, and the piece has not passed its target by more than one turn of the walk.
  assert(words.Size != NotMade && words.Offset + words.Size + CopyBlock <= text_.size());
  assert(size_ + std::max<std::size_t>(words.Size, CopyBlock) <= PieceRoom);
  const char* from = text_.data() + words.Offset;
  const char* partnersFrom = partnerText_.data() + words.Offset;
  char* to = piece_.data() + size_;
  char* partnersTo = partnerPiece_.data() + size_;
  if (words.Size <= CopyBlock) {
    std::memcpy(to, from, CopyBlock);
    std::memcpy(partnersTo, partnersFrom, CopyBlock);
  } else {
    std::memcpy(to, from, words.Size);
    std::memcpy(partnersTo, partnersFrom, words.Size);
  }
  size_ += words.Size;
}

CHECKLIB_ALWAYS_INLINE void ExpectedReading::AppendLeaf(const FormulaNode& leaf) {
  std::size_t c = leaf.Letter - std::size_t{'A'};  // wraps around below "A"
  if (c >= IndexedLetterCount) FailBadNode();
  Words& words = leafWords_[c][leaf.Negated];
  if (words.Size == NotMade) {
    auto k = static_cast<std::size_t>(LetterIndex[c]);
    if (k < 1 || k > MaxStatements || Statements[k] == nullptr) FailBadNode();
    words = AddWords(Statements[k]->View(), leaf.Negated != 0);
  }
  Append(words);
}

// An implication reads "ЕСЛИ" before its left operand and ", ТО" between its operands; the other
// operators read their word between the operands. The walk goes down the left operands to a leaf,
// and back up by the building order: a node just read is the right operand of the node after it,
// when that is an operator; otherwise it is a left operand, and its operator is two nodes on when
// that operator's right operand is a leaf (the usual case), or else the innermost operator stacked
// on the way down. So only operators whose right operand is no leaf are stacked, on the heap, and
// no depth of tree touches the machine stack. One turn of the loop adds at most an operator's words
// and a leaf's to the piece.
bool ExpectedReading::Next(std::string_view& piece) {
  size_ = 0;
  while (size_ < PieceTarget) {
    if (down_ != nullptr) {
      const FormulaNode* node = down_;
      while (node->Op != TokVar && size_ < PieceTarget) {
        if (!IsOperator(node->Op) || node->Left == 0 || node->Right == 0) FailBadNode();
        if (node->Op == TokImplies) Append(operatorWords_[ReadingIf]);
        if (RightOperand(*node)->Op != TokVar) above_.push_back(static_cast<std::uint32_t>(root_ - node));
        node = LeftOperand(*node);
      }
      down_ = node;
      if (node->Op != TokVar) continue;
      AppendLeaf(*node);
      down_ = nullptr;
      read_ = node;
      continue;
    }
    if (read_ == root_) break;
    const FormulaNode* next = read_ + 1;
    if (next->Op != TokVar) {  // read_ was its right operand
      read_ = next;
      continue;
    }
    const FormulaNode* op = read_ + 2;
    if (op->Op != TokVar && op->Left == 2) {
      Append(operatorWords_[op->Op]);
      AppendLeaf(*next);
      read_ = op;
      continue;
    }
    assert(!above_.empty());  // a left operand whose operator has no leaf on the right
    op = root_ - above_.back();
    above_.pop_back();
    Append(operatorWords_[op->Op]);
    down_ = RightOperand(*op);
  }
  // Every piece of words begins with a space.
  piece = size_ == 0 ? std::string_view() : std::string_view(piece_.data() + 1, size_ - 1);
  return size_ != 0;
}

std::string_view ExpectedReading::Partners() const {
  return size_ == 0 ? std::string_view() : std::string_view(partnerPiece_.data() + 1, size_ - 1);
}

bool CheckReading(const FormulaNode* node) {
  ExpectedReading reading(node);
  std::string_view piece;
  while (reading.Next(piece))
    if (!MatchSpelled(piece, reading.Partners(), reading.JoinedCommas())) return false;
  return true;
}

}  // namespace formulacheck
