// The readers of values and the places they name, in-process over files in memory; built once
// against each build of the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "checklib/checklib.h"
#include "deathtest.h"

using namespace checklib;

namespace {

// Tables of tokens go straight to the parsers, texts cut in two go to the line counter beside a
// plain byte count, and the remaining tests open a CheckFile on bytes in memory and move it along
// with the readers. The readers share one current position in that file, so each call starts where
// the last one stopped, and the order of calls in a test follows the order of its bytes. Options
// such as ExactFormat are set after the file is opened and before the first read they govern. A
// read expected to fail ends its process, so it runs inside a death test macro while the test
// itself goes on.
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();

// One token with the form to parse it in and the expected outcome. Value counts only where Valid
// is true; the rejected rows carry a 0 that is not compared.
struct IntRow {
  const char* Token;
  // True asks for the strict spelling, which refuses a plus, a leading zero and a negative zero
  // that the loose form takes.
  bool Exact;
  bool Valid;
  std::int64_t Value;
};

// The loose form is limited by value and not by digit count: zeros in front of 9223372036854775807
// change nothing, while 9223372036854775808 is one too many. The negative side reaches one
// further, so -9223372036854775808 passes and -9223372036854775809 does not.
TEST(ParseInt64, FollowsTheSyntaxOfEachForm) {
  const IntRow rows[] = {
      {"0", false, true, 0},
      {"-0", false, true, 0},
      {"+17", false, true, 17},
      {"007", false, true, 7},
      {"9223372036854775807", false, true, Int64Max},
      {"-9223372036854775808", false, true, Int64Min},
      {"00000000000000000000009223372036854775807", false, true, Int64Max},
      {"9223372036854775808", false, false, 0},
      {"-9223372036854775809", false, false, 0},
      {"99999999999999999999999", false, false, 0},
      {"", false, false, 0},
      {"-", false, false, 0},
      {"+-1", false, false, 0},
      {"1e3", false, false, 0},
      {"$10", false, false, 0},
      {"12a", false, false, 0},
      {"0", true, true, 0},
      {"-5", true, true, -5},
      {"-9223372036854775808", true, true, Int64Min},
      {"-0", true, false, 0},
      {"+5", true, false, 0},
      {"05", true, false, 0},
      {"00", true, false, 0},
  };
  for (const IntRow& r : rows) {
    // No row expects 12345, so a parser that reports success without storing a result fails the
    // comparison below.
    std::int64_t value = 12345;
    EXPECT_EQ(ParseInt64(r.Token, r.Exact, value), r.Valid) << r.Token << " exact " << r.Exact;
    // What a refused token leaves in value is not part of the contract tested here.
    if (r.Valid) {
      EXPECT_EQ(value, r.Value) << r.Token;
    }
  }
}

// The largest value is 2^64 - 1, and the next number has to be refused, not wrapped round to 0. A
// minus is refused even before a zero, unlike in ParseInt64, whose loose form reads "-0" as 0.
TEST(ParseUInt64, TakesTheWholeUnsignedRange) {
  std::uint64_t value = 0;
  EXPECT_TRUE(ParseUInt64("18446744073709551615", false, value));
  EXPECT_EQ(value, std::numeric_limits<std::uint64_t>::max());
  // The loose form takes a plus and leading zeros here too, so a token longer than twenty digits
  // can still be in range.
  EXPECT_TRUE(ParseUInt64("+0018446744073709551615", false, value));
  EXPECT_EQ(value, std::numeric_limits<std::uint64_t>::max());
  EXPECT_FALSE(ParseUInt64("18446744073709551616", false, value));
  EXPECT_FALSE(ParseUInt64("-1", false, value));
  EXPECT_FALSE(ParseUInt64("-0", false, value));
  EXPECT_FALSE(ParseUInt64("+1", true, value));
  EXPECT_FALSE(ParseUInt64("01", true, value));
  // Only a leading zero offends the strict form; the one that ends "10" is an ordinary digit.
  EXPECT_TRUE(ParseUInt64("10", true, value));
  EXPECT_EQ(value, 10u);
}

// The same layout as IntRow, with a double as the result; Value is again read only for the valid
// rows.
struct RealRow {
  const char* Token;
  bool Exact;
  bool Valid;
  double Value;
};

// The loose form needs a digit on at least one side of the point and, after an e, at least one
// digit of exponent. The strict form has no exponent and no plus, wants digits on both sides of a
// point, and refuses a negative zero however it is written. Too large a magnitude still parses, as
// an infinity, and too small a one as 0; refusing 1e400 is left to ReadReal, whose default range
// ends at the largest finite double.
TEST(ParseReal, FollowsTheSyntaxOfEachForm) {
  const double inf = std::numeric_limits<double>::infinity();
  const RealRow rows[] = {
      {"3", false, true, 3},
      {"-3.", false, true, -3},
      {"+0.5", false, true, 0.5},
      {".5", false, true, 0.5},
      {"1e-9", false, true, 1e-9},
      {"2.5E+10", false, true, 2.5e10},
      {"007.25", false, true, 7.25},
      {"0.1", false, true, 0.1},
      {"1e400", false, true, inf},
      {"-1e400", false, true, -inf},
      {"1e-400", false, true, 0},
      {".", false, false, 0},
      {"-", false, false, 0},
      {"1e", false, false, 0},
      {"1e+", false, false, 0},
      {"e5", false, false, 0},
      {"1,5", false, false, 0},
      {"inf", false, false, 0},
      {"nan", false, false, 0},
      {"0x1p3", false, false, 0},
      {"1.2.3", false, false, 0},
      {"--1", false, false, 0},
      {"-0.25", true, true, -0.25},
      {"10.0", true, true, 10},
      {"0", true, true, 0},
      {"1e5", true, false, 0},
      {"1.", true, false, 0},
      {".5", true, false, 0},
      {"+1", true, false, 0},
      {"01.5", true, false, 0},
      {"-0", true, false, 0},
      {"-0.00", true, false, 0},
  };
  for (const RealRow& r : rows) {
    double value = 12345;
    EXPECT_EQ(ParseReal(r.Token, r.Exact, value), r.Valid) << r.Token << " exact " << r.Exact;
    if (r.Valid) {
      // Equality is exact, with no tolerance: the parser must round 0.1 to the very double the
      // compiler makes of the literal.
      EXPECT_EQ(value, r.Value) << r.Token;
    }
  }
}

// The text has just enough digits to give the same double again: 0.1 and not 0.10000000000000001,
// and a whole number without a point.
TEST(RealText, IsTheShortestThatReadsBack) {
  EXPECT_EQ(RealText(0.1), "0.1");
  EXPECT_EQ(RealText(-3), "-3");
  EXPECT_EQ(RealText(1e100), "1e+100");
}

// The place after a text counted byte by byte: the line ends and the column as the readers define
// them.
TextPlace PlaceByBytes(std::string_view text) {
  TextPlace place;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR ends its line at once, and an LF does so unless a CR stands right before it. So "\r\n"
    // ends one line, "\n\r" two and "\r\r\n\n" three. The test for i == 0 keeps the look back
    // inside the text.
    bool end = text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'));
    if (end) ++place.Line;
    // The LF of a CR LF ends no line but must not advance the column either, so the place stays at
    // column 1 both between the two bytes and after them.
    place.Column = end || text[i] == '\n' ? 1 : place.Column + 1;
  }
  return place;
}

// The counter takes its bytes in blocks of 240: line ends of each form at every offset around a
// block's edges, a CR LF split between two calls, and lines longer than a block, against the
// count byte by byte.
TEST(LineCounter, CountsInPiecesAsByteByByte) {
  // A thousand letters fill four blocks and leave 40 bytes over; the short texts never fill one.
  std::vector<std::string> texts = {std::string(1000, 'a'), "\r\n", "\n\r", "\r\r\n\n"};
  for (std::size_t edge : {241, 481})
    for (std::size_t at = edge - 6; at < edge + 6; ++at)
      for (std::string_view end : {"\r", "\n", "\r\n"}) {
        // The offsets run over 235 to 246 and 475 to 486, so even a two-byte line end fits well
        // inside the 760 bytes, which make three whole blocks and a remainder.
        std::string text(760, 'b');
        for (std::size_t k = 0; k < end.size(); ++k) text[at + k] = end[k];
        texts.push_back(text);
        // The dense case: every byte but one ends a line, so a block can hold 240 line ends.
        std::string lineEnds(760, '\n');
        lineEnds[at] = 'x';
        texts.push_back(lineEnds);
        // Pairs of CR at even offsets and LF at odd ones, with one byte overwritten. At an even
        // offset the CR is lost and its LF ends the line alone; at an odd one the CR does. Either
        // way 380 lines end.
        std::string crlf(760, '\r');
        for (std::size_t k = 1; k < crlf.size(); k += 2) crlf[k] = '\n';
        crlf[at] = 'y';
        texts.push_back(crlf);
      }
  for (const std::string& text : texts)
    for (std::size_t split : {std::size_t{0}, std::size_t{1}, std::size_t{240}, std::size_t{241}, text.size() / 2,
                              text.size() - 1}) {
      // Short texts are shorter than some of the splits. For "\r\n" a split of 240 becomes 2,
      // which leaves the second call no bytes, just as a split of 0 leaves the first none.
      split = std::min(split, text.size());
      LineCounter counter;
      auto bytes = reinterpret_cast<const unsigned char*>(text.data());
      counter.Count(bytes, split);
      // The counter has to remember how the first piece ended: with "\r\n" split at 1, the LF that
      // opens this piece belongs to a line end already counted.
      counter.Count(bytes + split, text.size() - split);
      EXPECT_EQ(counter.Place(), PlaceByBytes(text)) << text.size() << " split at " << split;
    }
}

// A file of a program that said it asks for no places counts no lines, and asking is a fault of
// the program.
TEST(PlaceOfCurrent, StopsAFileThatCountsNoLines) {
  auto f = std::make_unique<CheckFile>();
  f->OpenCheckFileInMemory("a\nb", RoleInput, TextEncoding::Cp866, "memo");
  f->CountsNoLines = true;
  EXPECT_DEATH(f->PlaceOfCurrent(), "");
}

// Places over line ends of each form, across the buffer's refills, at the end of data, and in
// characters of a UTF-8 file.
TEST(PlaceOfCurrent, CountsLinesAndColumns) {
  auto f = std::make_unique<CheckFile>();
  const std::string longLine(300000, 'a');
  const std::string bytes = "ab\r\ncd\ref\n\n" + longLine + "x\r";
  f->OpenCheckFileInMemory(bytes, RoleInput, TextEncoding::Cp866, "memo");
  EXPECT_EQ(f->PlaceOfCurrent(), (TextPlace{1, 1}));
  f->NextChar();
  EXPECT_EQ(f->PlaceOfCurrent(), (TextPlace{1, 2}));
  f->NextChar();
  EXPECT_EQ(f->PlaceOfCurrent(), (TextPlace{1, 3}));  // the CR
  f->NextChar();
  EXPECT_EQ(f->PlaceOfCurrent(), (TextPlace{2, 1}));  // the LF of CR LF ends no line of its own
  f->NextChar();
  EXPECT_EQ(f->PlaceOfCurrent(), (TextPlace{2, 1}));
  f->SkipLine();
  EXPECT_EQ(f->PlaceOfCurrent(), (TextPlace{3, 1}));  // after a CR alone
  f->SkipLine();
  f->SkipLine();
  EXPECT_EQ(f->PlaceOfCurrent(), (TextPlace{5, 1}));
  // Stops on the x, the first character outside the set, after 300000 letters.
  f->SkipChars(CharSet{'a'});
  EXPECT_EQ(f->PlaceOfCurrent(), (TextPlace{5, 300001}));
  f->SkipRest();
  EXPECT_EQ(f->PlaceOfCurrent(), (TextPlace{6, 1}));

  f->OpenCheckFileInMemory("\xD0\x96\xD0\x96 x", RoleInput, TextEncoding::Utf8, "memo");
  // The set is in CP866, where 0x86 is the letter that the file holds as D0 96, so characters are
  // matched after conversion. Two letters and a space are passed, five bytes in all, and the
  // column is 4.
  f->SkipChars(CharSet{'\x86', ' '});
  EXPECT_EQ(f->PlaceOfCurrent(), (TextPlace{1, 4}));
  f->SkipRest();
  EXPECT_EQ(f->PlaceOfCurrent(), (TextPlace{1, 5}));
}

TEST(Readers, ReadValuesOfAnyLength) {
  auto f = std::make_unique<CheckFile>();
  const std::string longToken(300000, 'z');
  // In the loose form the number readers pass blanks and line ends before a value, so the leading
  // space, the tab and the LF need no calls of their own.
  const std::string bytes = " -9223372036854775808\t18446744073709551615\n2.5e-3 " + longToken +
                            " tail\r\n" + longToken + "\r\nlast";
  f->OpenCheckFileInMemory(bytes, RoleOutput, TextEncoding::Cp866, "memo");
  EXPECT_EQ(ReadInt64(*f), Int64Min);
  // A reader stops on the character right after its value and leaves it unread.
  EXPECT_EQ(f->CurChar(), Tab);
  EXPECT_EQ(ReadUInt64(*f), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(ReadReal(*f, 0, 1), 2.5e-3);
  EXPECT_EQ(ReadToken(*f), longToken);
  // The limit is inclusive: four characters pass a limit of 4.
  EXPECT_EQ(ReadToken(*f, 4), "tail");
  // The current character is still the CR after "tail"; without this skip the next call would
  // return the empty remainder of that line.
  f->SkipLine();
  EXPECT_EQ(ReadWholeLine(*f), longToken);
  // Outside the exact form the last line may lack a line end.
  EXPECT_EQ(ReadWholeLine(*f, 4), "last");
  // At the end of data a whole line reads as empty, however often it is asked for, and is no
  // fault. A loop over lines therefore has to test AtEnd itself.
  EXPECT_EQ(ReadWholeLine(*f), "");
  EXPECT_EQ(ReadWholeLine(*f), "");
  EXPECT_TRUE(f->AtEnd());
  ReadEnd(*f);

  // The exact form: every blank and line end read by name.
  f->OpenCheckFileInMemory("3 -1\n0.5\nab\n", RoleOutput, TextEncoding::Cp866, "memo");
  f->ExactFormat = true;
  // Both bounds belong to the range: 3 is the top of [1, 3], and -1 below is the bottom of [-1,
  // 1].
  EXPECT_EQ(ReadInt64(*f, 1, 3), 3);
  ReadSpace(*f);
  EXPECT_EQ(ReadInt64(*f, -1, 1), -1);
  ReadLineEnd(*f);
  EXPECT_EQ(ReadReal(*f), 0.5);
  ReadLineEnd(*f);
  // ReadWholeLine takes the line end along with the line, so ReadEnd can follow at once, whereas a
  // number needs its own ReadLineEnd.
  EXPECT_EQ(ReadWholeLine(*f, 2), "ab");
  ReadEnd(*f);

  // Line ends as the first one is: CR LF throughout.
  f->OpenCheckFileInMemory("3\r\nab\r\n", RoleOutput, TextEncoding::Cp866, "memo");
  f->ExactFormat = true;
  // The line end after the 3 settles the form for the rest of the file. Without this setting the
  // exact form refuses a CR LF, as a row of the fault table below shows.
  f->ExactLineEnds = CheckFile::LineEndForm::AsFirst;
  EXPECT_EQ(ReadInt64(*f), 3);
  ReadLineEnd(*f);
  EXPECT_EQ(ReadWholeLine(*f), "ab");
  ReadEnd(*f);
}

// One check that must fail: the file to open, the reads to make on it, and the exit code and
// console line they must end in.
struct FaultRow {
  std::string Name;
  std::string Bytes;
  // Decides whose fault it is: the same value out of range gives 1 in an output file and 5 in an
  // answer file, where the message also adds the file's name, memo.
  std::uint8_t Role;
  bool Exact;
  // The earlier calls bring the file to the right position and must succeed; the last one faults.
  std::function<void(CheckFile&)> Read;
  // 1 for a value out of range or a text too long, 2 for a wrong format, 5 for a fault in the
  // jury's file.
  int Exit;
  std::string Shown;  // the console line, CP866
};

// Each fault ends the check with the verdict of its kind and file, the message naming the value,
// its name and its place. The texts are literal CP866 bytes.
TEST(Readers, FaultsNameTheValueAndItsPlace) {
  using F = CheckFile;
  const FaultRow rows[] = {
      {"below the range", "0", RoleOutput, false, [](F& f) { ReadInt64(f, 1, 100000, {"n"}); }, 1,
       std::string(Cp866<"WA Неверный ответ Значение n = 0 вне отрезка [1, 100000] (строка 1, столбец 1) \r\n">)},
      {"above the range, second line", "  5\n 100001", RoleOutput, false,
       [](F& f) { ReadInt64(f, 1, 100000, {"n"}); ReadInt64(f, 1, 100000, {"n"}); }, 1,
       std::string(Cp866<"WA Неверный ответ Значение n = 100001 вне отрезка [1, 100000] (строка 2, столбец 2) \r\n">)},
      {"the caller's verdict", "7", RoleOutput, false, [](F& f) { ReadInt64(f, 1, 5, {"k", ResultPe}); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Значение k = 7 вне отрезка [1, 5] (строка 1, столбец 1) \r\n">)},
      {"a jury file out of range", "7", RoleAnswer, false, [](F& f) { ReadInt64(f, 1, 5, {"k"}); }, 5,
       std::string(Cp866<"ОШИБКА Значение k = 7 вне отрезка [1, 5] (строка 1, столбец 1) (memo) \r\n">)},
      {"past 64 bits", "9223372036854775808", RoleOutput, false, [](F& f) { ReadInt64(f); }, 1,
       std::string(Cp866<"WA Неверный ответ Значение 9223372036854775808 вне отрезка [-9223372036854775808, 9223372036854775807] (строка 1, столбец 1) \r\n">)},
      {"unsigned past 64 bits", "18446744073709551616", RoleOutput, false, [](F& f) { ReadUInt64(f, 0, 10); }, 1,
       std::string(Cp866<"WA Неверный ответ Значение 18446744073709551616 вне отрезка [0, 10] (строка 1, столбец 1) \r\n">)},
      {"not an integer", "ab 12x", RoleOutput, false, [](F& f) { ReadToken(f); ReadInt64(f, 0, 9, {"n"}); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Вместо \"12x\" ожидалось: целое число n (строка 1, столбец 4) \r\n">)},
      {"the end instead", "\n\n", RoleOutput, false, [](F& f) { ReadInt64(f); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Неожиданный конец файла, ожидалось: целое число (строка 3, столбец 1) \r\n">)},
      {"a real out of range", "0.25 1.5", RoleOutput, false, [](F& f) { ReadReal(f, 0, 1, {"x"}); ReadReal(f, 0, 1, {"x"}); }, 1,
       std::string(Cp866<"WA Неверный ответ Значение x = 1.5 вне отрезка [0, 1] (строка 1, столбец 6) \r\n">)},
      {"a real past a double", "1e400", RoleOutput, false, [](F& f) { ReadReal(f); }, 1,
       std::string(Cp866<"WA Неверный ответ Значение 1e400 вне отрезка [-1.7976931348623157e+308, 1.7976931348623157e+308] (строка 1, столбец 1) \r\n">)},
      {"not a real", "1,5", RoleAnswer, false, [](F& f) { ReadReal(f); }, 5,
       std::string(Cp866<"ОШИБКА Вместо \"1,5\" ожидалось: вещественное число (строка 1, столбец 1) (memo) \r\n">)},
      {"a token too long", "abcdef", RoleOutput, false, [](F& f) { ReadToken(f, 5, {"s"}); }, 1,
       std::string(Cp866<"WA Неверный ответ Слово s длиннее 5 символов (строка 1, столбец 1) \r\n">)},
      {"a line too long", "x\nabcdef\n", RoleOutput, false, [](F& f) { ReadWholeLine(f); ReadWholeLine(f, 5); }, 1,
       std::string(Cp866<"WA Неверный ответ Строка длиннее 5 символов (строка 2, столбец 1) \r\n">)},
      {"a line too long after a word", "ab cdefgh\n", RoleOutput, false,
       [](F& f) { ReadToken(f); ReadSpace(f); ReadWholeLine(f, 5); }, 1,
       std::string(Cp866<"WA Неверный ответ Строка длиннее 5 символов (строка 1, столбец 4) \r\n">)},
      {"exact: a blank before the value", " 5", RoleOutput, true, [](F& f) { ReadInt64(f); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Вместо символа с кодом 32 ожидалось: целое число (строка 1, столбец 1) \r\n">)},
      {"exact: a leading zero", "05", RoleOutput, true, [](F& f) { ReadInt64(f); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Вместо \"05\" ожидалось: целое число (строка 1, столбец 1) \r\n">)},
      {"exact: two spaces", "1  2", RoleOutput, true, [](F& f) { ReadInt64(f); ReadSpace(f); ReadInt64(f); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Вместо символа с кодом 32 ожидалось: целое число (строка 1, столбец 3) \r\n">)},
      {"exact: no space", "1\n", RoleOutput, true, [](F& f) { ReadInt64(f); ReadSpace(f); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Ожидался пробел (строка 1, столбец 2) \r\n">)},
      {"exact: CR LF", "1\r\n", RoleOutput, true, [](F& f) { ReadInt64(f); ReadLineEnd(f); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Ожидался конец строки (строка 1, столбец 2) \r\n">)},
      {"exact: no last line end", "ab", RoleOutput, true, [](F& f) { ReadWholeLine(f); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Ожидался конец строки (строка 1, столбец 3) \r\n">)},
      {"exact, as the first: LF after CR LF", "a\r\nb\n", RoleOutput, true,
       [](F& f) { f.ExactLineEnds = F::LineEndForm::AsFirst; ReadWholeLine(f); ReadWholeLine(f); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Ожидался конец строки CR LF (строка 2, столбец 2) \r\n">)},
      {"exact, as the first: CR LF after LF", "a\nb\r\n", RoleOutput, true,
       [](F& f) { f.ExactLineEnds = F::LineEndForm::AsFirst; ReadWholeLine(f); ReadWholeLine(f); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Ожидался конец строки (строка 2, столбец 2) \r\n">)},
      {"exact CR LF: a lone CR", "1\r2", RoleOutput, true,
       [](F& f) { f.ExactLineEnds = F::LineEndForm::OnlyCrLf; ReadInt64(f); ReadLineEnd(f); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Ожидался конец строки (строка 2, столбец 1) \r\n">)},
      {"something after the end", "1\n\n", RoleOutput, true, [](F& f) { ReadInt64(f); ReadLineEnd(f); ReadEnd(f); }, 2,
       std::string(Cp866<"PE Неверный формат вывода Ожидался конец файла (строка 2, столбец 1) \r\n">)},
  };
  for (const FaultRow& r : rows) {
    SCOPED_TRACE(r.Name);
    // A new file for each row, so no option set for one reaches the next.
    auto f = std::make_unique<CheckFile>();
    f->OpenCheckFileInMemory(r.Bytes, r.Role, TextEncoding::Cp866, "memo");
    f->ExactFormat = r.Exact;
    // The read ends the child process it runs in, which lets the loop go on to the remaining rows.
    EXPECT_EXIT_SHOWING(r.Read(*f), r.Exit, r.Shown);
  }
}

// In a UTF-8 file the place counts characters, and the value is shown in the texts' encoding.
TEST(Readers, PlaceInAUtf8FileCountsCharacters) {
  auto f = std::make_unique<CheckFile>();
  f->OpenCheckFileInMemory("\xD0\x96\xD0\x96 0", RoleOutput, TextEncoding::Utf8, "memo");
  // Four bytes of the file come back as two, one for each letter in CP866, and the file now stands
  // on the space.
  EXPECT_EQ(ReadToken(*f), Cp866<"ЖЖ">);
  // Two letters and a space come before the 0, hence column 4; counted in bytes it would be 6.
  EXPECT_EXIT_SHOWING(ReadInt64(*f, 1, 2), 1,
                      Cp866<"WA Неверный ответ Значение 0 вне отрезка [1, 2] (строка 1, столбец 4) \r\n">);
}

}  // namespace
