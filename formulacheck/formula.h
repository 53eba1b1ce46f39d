// The formula checker: the statement table, the formula lexer, parser and evaluator, the verbal
// reading check, the first item and the scoring. Every global of the program is declared here,
// once, with who writes it; all start zeroed.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checklib/checklib.h"

namespace formulacheck {

using checklib::CharSet;
using checklib::ShortString;

// ---------------------------------------------------------------------------------------------
// Statement table

inline constexpr int MaxStatements = 10;
inline constexpr int LetterCount = 26;          // "A".."Z": the letters a variable may be written as
inline constexpr int IndexedLetterCount = 10;   // "A".."J": the letters a statement may be named by

// n, the number of statements. Written by the main sequence from the answer file.
extern std::int16_t StatementCount;
// The processed wording of statement i, for i from 1 to 10 (entry 0 is never used); each string is
// allocated once. Written by LoadStatements.
extern std::array<ShortString*, MaxStatements + 1> Statements;
// True for a letter ("A" + i) that names a statement. Written by LoadStatements.
extern std::array<bool, LetterCount> LetterDefined;
// The index (1..10) of the statement that the letter "A" + i names; 0 for none. Written by
// LoadStatements.
extern std::array<std::int16_t, IndexedLetterCount> LetterIndex;

// The statement lines of InputFile, read from its start: the lines after the first up to the
// first empty one or the end of the data, counted up to MaxStatements + 1; letters (when given)
// gets the first byte of each. The file is left where the count stopped.
int CountStatementLines(std::string* letters = nullptr);

// Skips the input file's first line and reads lines 2 to n + 1 into the table: the letter, one
// separator and the wording, which is stored with its runs of spaces made single and upper-cased.
// More than 10 statements, a line that does not begin with A..J, or an empty or missing line end
// the check as a failure with the name of the jury file at fault: countFrom, where n was read,
// for too many statements.
void LoadStatements(checklib::CheckFile& countFrom = checklib::AnswerFile);

// ---------------------------------------------------------------------------------------------
// Lexer

// Token codes, also the op codes of formula nodes. ORDER TokenCode: ReadingWords follows it.
enum TokenCode : std::uint8_t {
  TokAnd = 0,      // "&"
  TokOr = 1,       // "|"
  TokImplies = 2,  // "=>"
  TokEquiv = 3,    // "<=>"
  TokNot = 4,      // "!"
  TokOpen = 6,     // "("
  TokClose = 7,    // ")"
  TokVar = 8,      // a letter that names a statement
  TokEnd = 9,      // LF, CR or the end of the output's data
  TokError = 11,   // anything else, and every token once the length limit is passed; final
};

// Takes the formula blanks at the file's position, however many: TABs and spaces, what may stand
// between the tokens of a formula, between the words of a reading, and at the end of the first
// line. The library's blank skip over that set.
inline void SkipFormulaBlanks(checklib::CheckFile& file) {
  file.SkipBlanks<checklib::BlankKind::WithinLine>();
}

// The most characters that the output may have consumed, since its count was last set to zero,
// when a token is complete.
inline constexpr std::int64_t FormulaCharLimit = 50001;

// The checked file the formula is read from: OutputFile unless StartLexing was given another
// (AnswerFile while the main sequence parses a reference output's formula). Written by
// StartLexing.
extern checklib::CheckFile* FormulaFile;
// The current token. Written by NextToken and the parser.
extern TokenCode Token;
// The letter of the most recent TokVar. Written by NextToken.
extern char TokenLetter;

// Starts a fresh token stream in the file, at its position, and reads its first token: from here
// on the lexer and the parser read that file. Its Consumed counts toward FormulaCharLimit as it
// stands. Defined in lexer.h.
inline void StartLexing(checklib::CheckFile& file);

// Reads one token from FormulaFile into Token (and TokenLetter). Once Token is TokError it reads
// nothing more and Token stays so. A token that ends with more than FormulaCharLimit characters
// consumed is TokError. The end token takes one character: of CR LF only the CR. Defined in
// lexer.h.
inline void NextToken();

// ---------------------------------------------------------------------------------------------
// Parser and tree

// A node of the formula tree: an operator with two operands, or a statement leaf. Negation exists
// only on leaves. The nodes of a parse lie side by side in building order, each after its
// operands' subtrees, and hold their operands as distances back from themselves: an operator's
// right operand is the node just before it. Reach them through LeftOperand and RightOperand. Four
// bytes, for a formula at the length limit has some 50,000 nodes.
struct FormulaNode {
  std::uint32_t Op : 4;       // a TokenCode: TokAnd, TokOr, TokImplies or TokEquiv; TokVar in a leaf
  std::uint32_t Negated : 1;  // a leaf read after an odd number of "!"
  std::uint32_t Right : 1;    // 1: the right operand is the node before; 0: nil
  std::uint32_t Letter : 7;   // the statement letter of a leaf; 0 in an operator node
  std::uint32_t Left : 19;    // how many nodes back the left operand is; 0: nil
};
static_assert(sizeof(FormulaNode) == 4);

// The most nodes that one parse builds: more, and the parse fails with TokError. A formula within
// the length limit has at most one node a character.
inline constexpr std::size_t MaxFormulaNodes = (std::size_t{1} << 19) - 1;
static_assert(MaxFormulaNodes > FormulaCharLimit);

inline const FormulaNode* LeftOperand(const FormulaNode& node) {
  return node.Left == 0 ? nullptr : &node - node.Left;
}
inline const FormulaNode* RightOperand(const FormulaNode& node) {
  return node.Right == 0 ? nullptr : &node - node.Right;
}

// The first node of the subtree under node in building order, its leftmost leaf; nil when a left
// operand on the way is nil. Known at once for the root that the latest parse returned when it
// ended without an error, for then every node it built is of that tree.
const FormulaNode* FirstNode(const FormulaNode* node);

// The root of the contestant's formula, also of a failed parse. Written by CheckTruthTable.
extern FormulaNode* FormulaRoot;

// A remark for the final comment. Written by the main sequence (emptied) and by the parser's
// ReadFactorStart (a run of two or more "!"); ReportScore adds it to the comment.
extern ShortString Remark;

// The precedence levels, loosest first. On entry Token holds the first token of what the level
// reads; on return, the first token after it. Bad input leaves Token at TokError and returns what
// was built (possibly nil). Each call builds its nodes in one arena on the heap, in place of the
// nodes of the call before, so a tree stays valid until the next parse begins. No depth of
// nesting touches the machine stack.
// Equiv: Implies { "<=>" Implies }
FormulaNode* ParseEquiv();
// Implies: Or { "=>" Or }
FormulaNode* ParseImplies();
// Or: And { "|" And }
FormulaNode* ParseOr();
// And: Factor { "&" Factor }
FormulaNode* ParseAnd();
// Factor: { "!" } letter | "(" Equiv ")"; "!" only directly before a letter.
FormulaNode* ParseFactor();

// ---------------------------------------------------------------------------------------------
// Evaluation and the truth table

inline constexpr int MaxRows = 1 << MaxStatements;

// A formula's value in each of the 1,024 rows of the truth table: bit k is its value when statement
// j is true exactly where bit j - 1 of k is 1. Rows from 2^n on are not compared.
using TruthColumn = std::bitset<MaxRows>;

// The value of the tree under node in every row, node being a node of a parse that completed. A
// nil node, an op code that no node may hold, or a leaf that names no statement ends the check as
// a failure ("Ошибка в процедуре calcTree"). No depth touches the machine stack.
TruthColumn calcTree(const FormulaNode* node);

// The second item: parses the formula into FormulaRoot (FormulaFile on the formula line, its first
// token in Token, its count set to zero here) and compares its values with the 2^n integers that follow in AnswerFile, row by
// row, stopping at the first difference. A failed parse skips the rest of AnswerFile's line.
bool CheckTruthTable();

// The second item against the values of the jury's formula: parses the output's formula as
// CheckTruthTable does and compares its values in the rows below 2^n.
bool CheckTruthTable(const TruthColumn& jury);

// The values of a reference output's formula: AnswerFile at the start of its formula line, which
// is parsed by the parser the output's formula goes through and evaluated by calcTree. A formula
// that does not parse to its line's end ends the check as a failure naming AnswerFile. Remark is
// left as it was.
TruthColumn ReferenceValues();

// ---------------------------------------------------------------------------------------------
// Verbal reading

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

// ---------------------------------------------------------------------------------------------
// First item, scoring and main sequence

// The item results. Written by the main sequence.
extern bool FirstItemPassed;
extern bool SecondItemPassed;
extern bool ThirdItemPassed;

// The first item: the output's first line against the short answer, byte for byte: the answer
// file's second line, or its first for AnswerKind::Reference. With reopen, both files are read
// again from their start, the answer line's first character is dropped and one ")" of it may be
// passed over where the output's line ends.
bool CheckFirstLine(bool reopen, checklib::AnswerKind kind = checklib::AnswerKind::Jury);

// The verdict that the three results and the remark give.
struct Score {
  checklib::VerdictCode Code;
  ShortString Comment;
};
Score ScoreFor(bool first, bool second, bool third, const ShortString& remark);

// The score of a partial verdict on a system that scores: the items passed, of the three.
double ItemsPassedShare(checklib::VerdictCode code);

// Ends the check with the verdict for the item results and Remark; when all three passed, the
// rest of the output is read first, so nothing after the third line counts. Never returns.
[[noreturn]] void ReportScore();

// The main body after Startup: reads n and the statements, runs the three items in order on the
// three files and ends in ReportScore. For AnswerKind::Reference, n is the input's statement
// lines (CountStatementLines), and the short answer and the values come from the reference.
[[noreturn]] void CheckOutput(checklib::AnswerKind kind = checklib::AnswerKind::Jury);

}  // namespace formulacheck

#include "lexer.h"
