// The verbal reading: the words each operator and statement reads as, the expected reading of a
// tree taken in pieces, and the third item, which holds the output's phrases against it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checklib/texts.h"
#include "statements.h"
#include "tree.h"

namespace formulacheck {

using checklib::ShortString;

// The words of the operators, by op code (ORDER TokenCode), and at ReadingIf the word before the
// left operand of an implication.
inline constexpr int ReadingIf = 4;
extern const std::array<ShortString, 5> ReadingWords;

// One phrase of the output: a comma alone, or a run of up to 255 characters up to a blank, a line
// end, a comma or the end. TooLong: the run went on past 255 characters (Text is then the byte 0);
// such a phrase equals no expected word.
struct Phrase {
  ShortString Text;
  bool TooLong = false;
};

// Reads one phrase at OutputFile's position, skipping nothing first: empty at a blank, a line end
// or the end of the data, and then nothing is consumed.
Phrase ReadPhrase();

// Appends the expected words of a text to out, each after one space unless out is empty: the
// runs of characters up to a TAB, LF, CR, space, "(" or ")", and at each "(" the word "НЕ" when
// negated. A word of a statement is at most 255 bytes.
void AppendWords(std::string& out, std::string_view text, bool negated);

// The expected reading of a tree that a parse completed, produced by one walk in bounded pieces:
// each piece is whole expected words separated by single spaces, a few KiB at most, and the
// reading is the pieces joined by single spaces. A nil node, a node of no known kind or a letter
// that names no statement ends the check as a failure with an empty comment. The tree and the
// statement table must stay as they are while the pieces are taken.
class ExpectedReading {
 public:
  explicit ExpectedReading(const FormulaNode* root);
  // The next piece, valid until the next call; false, with nothing given, when the reading is
  // done.
  bool Next(std::string_view& piece);
  // The partner of each byte of the last piece (the lower-case letter of an upper-case one, else
  // the byte itself), valid as long as the piece: an output byte spells a byte of the piece when
  // it is that byte or its partner.
  std::string_view Partners() const;
  // Whether a word of the reading, of a statement's wording, holds a comma and more: a word that
  // no phrase of the output can equal.
  bool JoinedCommas() const { return joinedCommas_; }

  // A piece ends once it has grown to this: a few KiB, so that the words in hand stay small
  // however long the reading is, and each is compared soon after it is written.
  static constexpr std::size_t PieceTarget = 4096;

 private:
  static constexpr std::size_t PieceRoom = PieceTarget + 2048;
  static constexpr std::size_t CopyBlock = 32;
  static constexpr std::uint32_t NotMade = UINT32_MAX;
  struct Words {  // a text kept in text_
    std::uint32_t Offset;
    std::uint32_t Size;
  };
  Words AddWords(std::string_view text, bool negated);
  void Append(Words words);
  void AppendLeaf(const FormulaNode& leaf);

  const FormulaNode* root_;
  const FormulaNode* down_;            // the next subtree to read; nil: go back up
  const FormulaNode* read_ = nullptr;  // the root of the subtree read last
  // The operators whose left operand is being read and whose right operand is no leaf, innermost
  // last, each as its distance back from the root.
  std::vector<std::uint32_t> above_;
  std::array<char, PieceRoom> piece_;  // [0, size_): the words, each after one space
  std::size_t size_ = 0;
  std::vector<char> text_;             // the words of the operators and the leaves met
  std::vector<char> partnerText_;      // their partners, at the same offsets
  std::array<char, PieceRoom> partnerPiece_;  // the partners of the piece's words
  bool joinedCommas_ = false;
  std::array<Words, 5> operatorWords_;  // ReadingWords, by op code
  // The words of the statement that each letter "A".."J" names, plain and negated, made on first
  // use.
  std::array<std::array<Words, 2>, IndexedLetterCount> leafWords_;
};

// True when the output's next phrases spell out words (expected words separated by single
// spaces), in any letter case, with TABs and spaces before each phrase and commas as phrases of
// their own. What was read stays consumed.
bool MatchPhrase(std::string_view words);

// The third item for the subtree under node: the output at the start of the reading must read it
// out. A nil node ends the check as a failure with an empty comment.
bool CheckReading(const FormulaNode* node);

}  // namespace formulacheck
