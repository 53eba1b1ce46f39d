// The verbal reading check on real files: the expected words of a text and of a parsed tree,
// phrases and their 255-byte cap, matching in any spelling the phrases allow, readings that
// straddle the buffer's refill, trees far deeper than a formula line gives, and its failure on a
// node that a parse would never leave.
#include "formula_testing.h"

namespace formulatest {
namespace {

struct MatchRow {
  std::string_view Expected;
  bool Negated;
  std::string_view Line;
  bool Matches;
  std::string_view Rest;  // what is left of the line
};

// Words apart by a run of TABs and spaces that crosses two of the buffer's 128 KiB blocks.
std::string FarApart(std::string_view first, std::string_view second) {
  std::string line(first);
  for (int i = 0; i < 300000; ++i) line += i % 7 == 0 ? Tab : Space;
  return line.append(second);
}
const std::string RainFarApart = FarApart(Cp866<"идет">, Cp866<"дождь x">);
const std::string DrizzleFarApart = FarApart(Cp866<"идет">, Cp866<"дождик">);

// A wording of 40 words, and the same spelt in mixed case, and with one letter changed in its
// 25th word: runs far longer than a few words.
std::string Repeated(std::string_view word, int count, std::string_view last) {
  std::string text;
  for (int i = 0; i < count; ++i) text.append(word).append(" ");
  return text.append(last);
}
const std::string LongWords = Repeated(Cp866<"СЛОВО">, 39, Cp866<"КОНЕЦ">);
const std::string LongSpelt = Repeated(Cp866<"сЛоВо">, 39, Cp866<"конец x">);
const std::string LongTail = Repeated(Cp866<"слово">, 14, Cp866<"конец">);
const std::string LongChanged = Repeated(Cp866<"слово">, 24, Cp866<"слова ">).append(LongTail);
const std::string LongChangedRest = Repeated("", 1, LongTail);  // a space, then the tail
// The same at 100 words, so that the changed letter falls inside a run compared in rounds of
// several blocks.
const std::string LongerWords = Repeated(Cp866<"СЛОВО">, 99, Cp866<"КОНЕЦ">);
const std::string LongerSpelt = Repeated(Cp866<"сЛоВо">, 99, Cp866<"конец x">);
const std::string LongerTail = Repeated(Cp866<"слово">, 74, Cp866<"конец">);
const std::string LongerChanged = Repeated(Cp866<"слово">, 24, Cp866<"слова ">).append(LongerTail);
const std::string LongerChangedRest = Repeated("", 1, LongerTail);

TEST_F(Formula, MatchPhrase) {
  const MatchRow rows[] = {
      {Cp866<"ИДЕТ ДОЖДЬ">, false, RainFarApart, true, " x"},
      {Cp866<"ИДЕТ ДОЖДЬ">, false, DrizzleFarApart, false, ""},
      {Cp866<"ИДЕТ ДОЖДЬ">, false, Cp866<"идет   дождь x">, true, " x"},
      {Cp866<"ИДЕТ ДОЖДЬ">, false, Cp866<"\t ИдЕт\tдождь">, true, ""},
      {Cp866<"ИДЕТ ДОЖДЬ">, false, Cp866<"идет дождик">, false, ""},
      {Cp866<"ИДЕТ ДОЖДЬ">, false, Cp866<"идет\r\nдождь">, false, Cp866<"\r\nдождь">},
      {Cp866<"ИДЕТ ДОЖДЬ">, false, Cp866<"идет">, false, ""},
      {Cp866<", ТО">, false, Cp866<", то x">, true, " x"},
      {Cp866<", ТО">, false, Cp866<",то">, true, ""},
      {Cp866<", ТО">, false, Cp866<"то">, false, ""},
      {Cp866<"ТОГДА И ТОЛЬКО ТОГДА , КОГДА">, false, Cp866<"тогда и только тогда,когда">, true, ""},
      {Cp866<"ВАСЯ () ПОЙДЕТ">, true, Cp866<"вася не пойдет">, true, ""},
      {Cp866<"ВАСЯ () ПОЙДЕТ">, true, Cp866<"вася пойдет">, false, ""},
      {Cp866<"ВАСЯ () ПОЙДЕТ">, false, Cp866<"вася пойдет">, true, ""},
      {Cp866<"ВАСЯ () ПОЙДЕТ">, false, Cp866<"вася не пойдет">, false, Cp866<" пойдет">},
      {Cp866<"(ВАСЯ) ПОЙДЕТ">, true, Cp866<"не вася пойдет">, true, ""},
      {Cp866<"ВАСЯ ПОЙДЕТ">, true, Cp866<"вася пойдет">, true, ""},
      {Cp866<"ВАСЯ (НЕ) ПОЙДЕТ">, false, Cp866<"вася не пойдет">, true, ""},
      {Cp866<"ТАК,">, false, Cp866<"так,">, false, ","},
      {"", false, "anything", true, "anything"},
      {Cp866<"ИДЕТ\tДОЖДЬ">, false, Cp866<"идет дождь">, true, ""},
      {Cp866<"ИДЕТ \t ДОЖДЬ ">, false, Cp866<"идет дождь x">, true, " x"},
      {Cp866<"ёЛКА">, false, Cp866<"ёлка">, true, ""},
      {Cp866<"ёЛКА">, false, Cp866<"Ёлка">, false, ""},
      {"ABC", false, "abc,", true, ","},
      {LongWords, false, LongSpelt, true, " x"},
      {LongWords, false, LongChanged, false, LongChangedRest},
      {LongerWords, false, LongerSpelt, true, " x"},
      {LongerWords, false, LongerChanged, false, LongerChangedRest},
      // Commas that touch the words beside them, as readings of chains spell them.
      {Cp866<"ЕСЛИ ЕСЛИ ИДЕТ , ТО ИДЕТ , ТО ИДЕТ x">, false,
       Cp866<"если если идет, то идет ,то идет x y">, true, " y"},
      {Cp866<"ИДЕТ , ТО , ТО ИДЕТ">, false, Cp866<"идет,то,\tто , идет">, false, Cp866<" идет">},
      {Cp866<"ИДЕТ , ТО , ТО ИДЕТ">, false, Cp866<"идет,то\t,,то идет">, false, Cp866<"то идет">},
      {Cp866<"ИДЕТ , ТО , ТО ИДЕТ">, false, Cp866<"идет,то,то,  идет">, false, Cp866<"  идет">},
      {Cp866<"ИДЕТ , ТО , ТО ИДЕТ">, false, Cp866<"идет , то, то\tидет,">, true, ","},
      {Cp866<"ИДЕТ , ТО">, false, Cp866<"идет то">, false, ""},
      {Cp866<"ИДЕТ , ТО">, false, Cp866<"идет,, то">, false, Cp866<" то">},
      {Cp866<"ИДЕТ , ТО">, false, Cp866<"идет,тот">, false, ""},
      {Cp866<"ИДЕТ ДОЖДЬ">, false, Cp866<"идет,дождь">, false, Cp866<"дождь">},
      {Cp866<"ТАК, ИДЕТ">, false, Cp866<"так, идет">, false, Cp866<", идет">},
      {Cp866<"ТАК ,ИДЕТ">, false, Cp866<"так ,идет">, false, Cp866<"идет">},
  };
  for (const MatchRow& row : rows) {
    Output(row.Line);
    std::string words;
    AppendWords(words, row.Expected, row.Negated);
    EXPECT_EQ(MatchPhrase(words), row.Matches) << row.Line;
    EXPECT_EQ(Rest(), row.Rest) << row.Line;
  }
}

TEST_F(Formula, PhrasesOfUpTo255Characters) {
  Output(std::string(255, 'x') + " y");
  Phrase p = ReadPhrase();
  EXPECT_FALSE(p.TooLong);
  EXPECT_EQ(p.Text.size(), 255u);
  EXPECT_EQ(OutputFile.CurChar(), Space);

  Output(std::string(256, 'x') + "y");
  p = ReadPhrase();
  EXPECT_TRUE(p.TooLong);
  EXPECT_EQ(p.Text, ShortString(std::string_view("\0", 1)));
  EXPECT_EQ(Rest(), "xy");  // the characters beyond stay unread
  Output(std::string(256, 'x'));
  EXPECT_FALSE(MatchPhrase(std::string_view("\0", 1)));

  Output(",,a");
  EXPECT_EQ(ReadPhrase().Text, ShortString(","));
  EXPECT_EQ(ReadPhrase().Text, ShortString(","));
  EXPECT_EQ(ReadPhrase().Text, ShortString("a"));
  EXPECT_EQ(ReadPhrase().Text, ShortString(""));
}

// The whole expected reading of a tree, its pieces joined by single spaces, and the longest piece.
std::pair<std::string, std::size_t> Reading(const FormulaNode* root) {
  ExpectedReading reading(root);
  std::string whole;
  std::size_t longest = 0;
  std::string_view piece;
  while (reading.Next(piece)) {
    EXPECT_FALSE(piece.empty());
    if (!whole.empty()) whole += ' ';
    whole += piece;
    longest = std::max(longest, piece.size());
  }
  return {whole, longest};
}

struct ReadingRow {
  std::string_view Formula;
  std::string_view Words;
};

TEST_F(Formula, ExpectedReadingOfATree) {
  Define("ABC", {Cp866<"ИДЕТ  ДОЖДЬ">, "", Cp866<"ВАСЯ (НЕ)\tПОЙДЕТ">});
  const ReadingRow rows[] = {
      {"A", Cp866<"ИДЕТ ДОЖДЬ">},
      {"B", ""},
      {"!C", Cp866<"ВАСЯ НЕ НЕ ПОЙДЕТ">},
      {"A&B", Cp866<"ИДЕТ ДОЖДЬ И">},
      {"A|B&C", Cp866<"ИДЕТ ДОЖДЬ ИЛИ И ВАСЯ НЕ ПОЙДЕТ">},
      {"A=>!C", Cp866<"ЕСЛИ ИДЕТ ДОЖДЬ , ТО ВАСЯ НЕ НЕ ПОЙДЕТ">},
      {"A<=>A", Cp866<"ИДЕТ ДОЖДЬ ТОГДА И ТОЛЬКО ТОГДА , КОГДА ИДЕТ ДОЖДЬ">},
      {"(A=>B)=>(A=>B)", Cp866<"ЕСЛИ ЕСЛИ ИДЕТ ДОЖДЬ , ТО , ТО ЕСЛИ ИДЕТ ДОЖДЬ , ТО">},
  };
  for (const ReadingRow& row : rows) {
    FormulaNode* root = Parse(row.Formula);
    ASSERT_EQ(Token, TokEnd) << row.Formula;
    EXPECT_EQ(Reading(root).first, row.Words) << row.Formula;
  }
}

// A reading of megabytes comes in pieces of a few KiB, chains of implications on the left too.
TEST_F(Formula, ExpectedReadingComesInBoundedPieces) {
  Define("AB", {Cp866<"Х">, Cp866<"У">});
  std::string chain = "A", words(Cp866<"Х">);
  std::string nested, nestedWords;
  for (int i = 0; i < 100000; ++i) {
    chain += "&B";
    words += Cp866<" И У">;
    nested += "A=>";
    nestedWords += Cp866<"ЕСЛИ ">;
  }
  auto [whole, longest] = Reading(Parse(chain, true));
  EXPECT_EQ(whole, words);
  EXPECT_LE(longest, 8192u);
  std::string implications = nested + "B";
  for (int i = 0; i < 100000; ++i) nestedWords += Cp866<"Х , ТО ">;
  nestedWords += Cp866<"У">;
  // A=>A=>...=>B groups to the left: every "ЕСЛИ" comes first.
  std::tie(whole, longest) = Reading(Parse(implications, true));
  EXPECT_EQ(whole, nestedWords);
  EXPECT_LE(longest, 8192u);
}

// The reading of a formula at every place near the end of the 128 KiB buffer, spelt as the
// expected words (runs of 16 bytes and more compared at once) and otherwise; one wording is longer
// than the walk copies as one block.
TEST_F(Formula, ReadingAcrossTheBufferEnd) {
  Define("AB", {Cp866<"ОЧЕНЬ ДОЛГОИГРАЮЩАЯ ПЛАСТИНКА">, Cp866<"ВАСЯ () ПОЙДЕТ В КИНО С ДРУЗЬЯМИ ИЗ ШКОЛЫ">});
  struct Row {
    std::string_view Formula;
    std::string_view Line;
    bool Passes;
  };
  const Row rows[] = {
      {"A&!B", Cp866<"очень долгоиграющая пластинка и вася не пойдет в кино с друзьями из школы">, true},
      {"A&!B", Cp866<"ОЧЕНЬ  долгоиграющая\tпластинка и  вася не пойдет в кино с друзьями из школы">, true},
      {"A&!B", Cp866<"очень долгоиграющая пластинкА и вася не пойдет в кино с друзьями из школЫ">, true},
      {"A&!B", Cp866<"очень долгоиграющая пластинк и вася не пойдет в кино с друзьями из школы">, false},
      {"A&!B", Cp866<"очень долгоиграющая пластинка и вася не пойдет в кино с друзьями из школы,">, true},
      {"A&!B", Cp866<"очень долгоиграющая пластинка и вася не пойдет в кино с друзьями из школыы">, false},
      {"A&!B", Cp866<"очень долгоиграющая пластинка и вася пойдет в кино с друзьями из школы">, false},
      {"A=>B<=>A", Cp866<"если очень долгоиграющая пластинка, то вася пойдет в кино с друзьями из школы "
                         "тогда и только тогда,когда очень долгоиграющая пластинка">, true},
      {"A=>B<=>A", Cp866<"если очень долгоиграющая пластинка ,то вася пойдет в кино с друзьями из школы "
                         "тогда и только тогда ,  когда очень долгоиграющая пластинка">, true},
      {"A=>B<=>A", Cp866<"если очень долгоиграющая пластинка то вася пойдет в кино с друзьями из школы "
                         "тогда и только тогда, когда очень долгоиграющая пластинка">, false},
      {"A=>B<=>A", Cp866<"если очень долгоиграющая пластинка, то вася пойдет в кино с друзьями из школы "
                         "тогда и только тогда,, когда очень долгоиграющая пластинка">, false},
  };
  for (const Row& row : rows) {
    FormulaNode* root = Parse(row.Formula);
    for (std::size_t start = 131072 - 150; start < 131072 + 2; ++start) {
      Output(std::string(start - 1, 'x') + "\n" + std::string(row.Line) + "\r\n");
      OutputFile.SkipLine();
      EXPECT_EQ(CheckReading(root), row.Passes) << row.Line << " at " << start;
    }
  }
}

// A wording's word that holds a comma and more equals no phrase of the output, which ends at the
// comma, however the output spells it.
TEST_F(Formula, AWordHoldingACommaIsSpeltByNoOutput) {
  Define("AB", {Cp866<"ДА, ЭТО ТАК">, Cp866<"НЕТ">});
  FormulaNode* root = Parse("A&B");
  for (std::string_view line : {Cp866<"да, это так и нет">, Cp866<"да , это так и нет">, Cp866<"да,это так и нет">}) {
    Output(std::string(line) + "\r\n");
    EXPECT_FALSE(CheckReading(root)) << line;
  }
}

// Trees far deeper than a formula line can give: the walk keeps its stack on the heap.
TEST_F(Formula, DeepTreesNeedNoMachineStack) {
  constexpr int Depth = 200000;
  Define("AB", {"X", "Y"});
  std::string formula, reading;
  for (int i = 0; i < Depth; ++i) {
    formula += "!B=>(";
    reading += Cp866<"ЕСЛИ Y , ТО ">;
  }
  formula += "A" + std::string(Depth, ')');
  FormulaNode* root = Parse(formula, true);
  ASSERT_EQ(Token, TokEnd);
  Output(reading + "X");
  EXPECT_TRUE(CheckReading(root));
  Output(reading + "Y");
  EXPECT_FALSE(CheckReading(root));
}

// A parsed node altered into what no parse builds ends the check as a failure.
TEST_F(Formula, CheckReadingFailsOnANilOrBadNode) {
  Define("AB", {"X", "Y"});
  auto fails = [this](const FormulaNode* root) {
    Output("X Y");
    EXPECT_EXIT_SHOWING(CheckReading(root), 5, Cp866<"ОШИБКА  \r\n">);
  };
  fails(nullptr);
  FormulaNode* root = Parse("A&B");
  root->Left = 0;
  fails(root);
  root = Parse("A&B");
  root->Right = 0;
  fails(root);
  root = Parse("A&B");
  root->Op = TokNot;
  fails(root);
  root = Parse("A&B");
  const_cast<FormulaNode*>(RightOperand(*root))->Letter = 'C';
  fails(root);
}

}  // namespace
}  // namespace formulatest
