// Readers of values over a CheckFile: 64-bit integers, real numbers, and tokens and lines of any
// length (bounded by memory alone, never cut), each with an optional range and a name. It needs
// the checked files below it; the comparisons and the input validators above it read through it.
//
// A value that is not of its form ends the check as a fault of the file (FileError with code 2:
// PE in the output, a failure naming the file in a jury file). A value of its form outside its
// range ends it with the caller's verdict in the output (WA unless another is given), and as a
// failure in a jury file. Every such message names the value, its name when it has one, and the
// place where it starts: "Значение n = 0 вне отрезка [1, 100000] (строка 1, столбец 1)".
//
// A reader first skips Blanks, as ReadLongInt does, and leaves the blank or line end after the
// value in Current. In a file with ExactFormat (an input validator's) nothing is skipped: the
// value must start at Current, and the blanks between values are read by ReadSpace and
// ReadLineEnd.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "checkfile.h"
#include "verdicts.h"

namespace checklib {

// The name and the verdict of a value: a name (CP866) for messages, "" for none, and the code a
// value outside its range gives in the output.
struct ValueRule {
  std::string_view Name = {};
  VerdictCode OutOfRange = ResultWa;
};

// Integers: [+|-] digits, decimal, leading zeros allowed. With ExactFormat: "0", or an optional
// "-" and digits without a leading zero; "-0" is not exact.
std::int64_t ReadInt64(CheckFile& file, std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                       std::int64_t max = std::numeric_limits<std::int64_t>::max(), ValueRule rule = {});
// Unsigned integers: [+] digits; with ExactFormat, digits without a leading zero (or "0").
std::uint64_t ReadUInt64(CheckFile& file, std::uint64_t min = 0,
                         std::uint64_t max = std::numeric_limits<std::uint64_t>::max(), ValueRule rule = {});

// Real numbers: [+|-] (digits [. [digits]] | . digits) [(e|E) [+|-] digits], that is "3", "-3.",
// "0.5", ".5", "1e-9", "2.5E+10"; no "inf", "nan", hexadecimal or comma. A value too large for a
// double is out of any range; one too small for it reads as 0. With ExactFormat only the decimal
// form without exponent: "0" or an optional "-" and digits without a leading zero, then
// optionally "." and digits ("-0", "-0.0" and "1." are not exact).
double ReadReal(CheckFile& file, double min = -std::numeric_limits<double>::max(),
                double max = std::numeric_limits<double>::max(), ValueRule rule = {});

// The next token: the bytes up to a blank or the end of data, at least one. The end of data
// instead is a fault of the file; a token longer than maxLength is out of range.
std::string ReadToken(CheckFile& file, std::size_t maxLength = std::numeric_limits<std::size_t>::max(),
                      ValueRule rule = {});

// The rest of the line, of any length, without its line end, which is taken; "" at the end of
// data. A line longer than maxLength is out of range. With ExactFormat the line must end with the
// file's exact line end (LF unless ExactLineEnds says otherwise): another or the end of data
// instead is a fault.
std::string ReadWholeLine(CheckFile& file, std::size_t maxLength = std::numeric_limits<std::size_t>::max(),
                          ValueRule rule = {});

// Take exactly one space, exactly one line end (with ExactFormat the form ExactLineEnds gives, LF
// unless set; in a file without it LF, CR LF or CR), or check that the data is exhausted:
// anything else is a fault of the file.
void ReadSpace(CheckFile& file);
void ReadLineEnd(CheckFile& file);
void ReadEnd(CheckFile& file);

// The syntax of the readers above, true with the value when the whole token has it (a real's
// magnitude past a double's gives an infinite value). Pure: for the readers and their tests.
bool ParseInt64(std::string_view token, bool exact, std::int64_t& value);
bool ParseUInt64(std::string_view token, bool exact, std::uint64_t& value);
bool ParseReal(std::string_view token, bool exact, double& value);

// " (строка L, столбец C)": the place as messages name it.
ShortString PlaceText(TextPlace place);

// Where the token just read from the file starts: the place of Current, back by the token's
// characters (a token holds no line end).
TextPlace TokenPlace(const CheckFile& file, std::string_view token);

// The shortest decimal text that reads back as the value ("0.1", "1e+100", "-3"), for messages.
std::string RealText(double value);

}  // namespace checklib
