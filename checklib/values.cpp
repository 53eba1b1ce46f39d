// The readers of values: each takes its token or line through the buffer as a run, parses it by
// the one syntax function of its kind, and reports a fault with the value, its name and its place.
#include "values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace checklib {

namespace {

enum class Parsed : std::uint8_t { Value, Malformed, Overflow };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends to text the bytes from Current on up to the first for which stop holds, which stays in
// Current, or up to the end of data; any number of them.
template <class Stop>
void TakeUntil(CheckFile& file, std::string& text, Stop stop) {
  for (;;) {
    std::basic_string_view<unsigned char> bytes = file.Buffered();
    if (bytes.empty()) return;
    std::size_t n = static_cast<std::size_t>(stop(bytes.data(), bytes.data() + bytes.size()) - bytes.data());
    text.append(reinterpret_cast<const char*>(bytes.data()), n);
    if (n < bytes.size()) {
      file.TakeBuffered(n);
      return;
    }
    file.TakeBuffered(n - 1);
    file.NextChar();  // the last byte buffered: the next block is read
  }
}

const unsigned char* SpanToBlank(const unsigned char* p, const unsigned char* e) {
  while (p < e && !Blanks.Has(static_cast<char>(*p))) ++p;
  return p;
}

// The value's name as messages write it after a noun: " n", or nothing.
ShortString NamePart(const ValueRule& rule) {
  return rule.Name.empty() ? ShortString() : ShortString(" ") + ShortString(rule.Name);
}

// What stands at Current where a value was expected, for "Вместо ...".
ShortString FoundAtCurrent(const CheckFile& file) {
  return Cp866<"символа с кодом "> +
         ShortString(std::to_string(static_cast<unsigned char>(file.CurChar())));
}

// The token at Current, Blanks skipped first unless the file has ExactFormat. What is expected
// (CP866, "целое число") names the value in the faults: the end of data, or in an exact file a
// blank where the value should start.
std::string TakeToken(CheckFile& file, std::string_view expected, const ValueRule& rule) {
  if (!file.ExactFormat) file.SkipBlanks<BlankKind::Line>();
  if (file.AtEnd())
    file.FileError(ResultPe, Cp866<"Неожиданный конец файла, ожидалось: "> + ShortString(expected) +
                                 NamePart(rule) + PlaceText(file.PlaceOfCurrent()));
  if (Blanks.Has(file.CurChar()))
    file.FileError(ResultPe, Cp866<"Вместо "> + FoundAtCurrent(file) + Cp866<" ожидалось: "> +
                                 ShortString(expected) + NamePart(rule) + PlaceText(file.PlaceOfCurrent()));
  std::string token;
  TakeUntil(file, token, SpanToBlank);
  return token;
}

[[noreturn]] void Malformed(CheckFile& file, std::string_view token, std::string_view expected,
                            const ValueRule& rule) {
  file.FileError(ResultPe, Cp866<"Вместо \""> + ShortString(token) + Cp866<"\" ожидалось: "> +
                               ShortString(expected) + NamePart(rule) + PlaceText(TokenPlace(file, token)));
}

[[noreturn]] void OutOfRange(CheckFile& file, std::string_view token, std::string_view range,
                             const ValueRule& rule) {
  ShortString name = rule.Name.empty() ? ShortString() : ShortString(rule.Name) + " = ";
  file.FileError(rule.OutOfRange, Cp866<"Значение "> + name + ShortString(token) + Cp866<" вне отрезка "> +
                                      ShortString(range) + PlaceText(TokenPlace(file, token)));
}

// "[min, max]", of the texts of the two ends.
std::string RangeOfTexts(std::string_view min, std::string_view max) {
  std::string text = "[";
  text.append(min).append(", ").append(max).append("]");
  return text;
}

template <class T>
std::string RangeText(T min, T max) {
  return RangeOfTexts(std::to_string(min), std::to_string(max));
}

std::string RangeText(double min, double max) { return RangeOfTexts(RealText(min), RealText(max)); }

// The digits of an integer, with its sign already removed: their value, unless it passes limit.
Parsed ParseMagnitude(std::string_view digits, bool exact, std::uint64_t limit, std::uint64_t& magnitude) {
  if (digits.empty()) return Parsed::Malformed;
  if (exact && digits.size() > 1 && digits[0] == '0') return Parsed::Malformed;
  bool overflow = false;
  magnitude = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return Parsed::Malformed;
    auto d = static_cast<std::uint64_t>(c - '0');
    if (magnitude > (limit - d) / 10) overflow = true;
    else magnitude = magnitude * 10 + d;
  }
  return overflow ? Parsed::Overflow : Parsed::Value;
}

Parsed ParseSigned(std::string_view token, bool exact, std::int64_t& value) {
  bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || (token[0] == '+' && !exact))) token.remove_prefix(1);
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  std::uint64_t magnitude = 0;
  Parsed parsed = ParseMagnitude(token, exact, limit, magnitude);
  if (parsed == Parsed::Value && exact && negative && magnitude == 0) return Parsed::Malformed;
  if (parsed == Parsed::Value) value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return parsed;
}

Parsed ParseUnsigned(std::string_view token, bool exact, std::uint64_t& value) {
  if (!exact && !token.empty() && token[0] == '+') token.remove_prefix(1);
  return ParseMagnitude(token, exact, std::numeric_limits<std::uint64_t>::max(), value);
}

// The syntax of reals (see ReadReal); the value through strtod, whose C locale the library never
// changes, so that it is correctly rounded on every platform.
Parsed ParseRealText(std::string_view token, bool exact, double& value) {
  std::size_t i = 0, n = token.size();
  auto digits = [&] {
    std::size_t from = i;
    while (i < n && IsDigit(token[i])) ++i;
    return i - from;
  };
  if (i < n && (token[i] == '-' || (token[i] == '+' && !exact))) ++i;
  std::size_t intStart = i;
  std::size_t intDigits = digits();
  std::size_t fracDigits = 0;
  bool point = i < n && token[i] == '.';
  if (point) {
    ++i;
    fracDigits = digits();
  }
  if (intDigits + fracDigits == 0) return Parsed::Malformed;
  if (exact) {
    if (intDigits == 0 || (point && fracDigits == 0) || i != n) return Parsed::Malformed;
    if (intDigits > 1 && token[intStart] == '0') return Parsed::Malformed;
    if (token[0] == '-' && token.find_first_not_of("-0.") == std::string_view::npos) return Parsed::Malformed;
  } else if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    if (digits() == 0) return Parsed::Malformed;
  }
  if (i != n) return Parsed::Malformed;
  std::string text(token);
  double parsed = std::strtod(text.c_str(), nullptr);
  if (std::isinf(parsed)) return Parsed::Overflow;
  value = parsed;
  return Parsed::Value;
}

// One number of type T read from the file: a token, its syntax by parse, then its range, every
// fault ending the check. The range test is written so that a NaN lies in no range.
template <class T>
T ReadNumber(CheckFile& file, T min, T max, const ValueRule& rule, std::string_view expected,
             Parsed (*parse)(std::string_view, bool, T&)) {
  std::string token = TakeToken(file, expected, rule);
  T value = 0;
  Parsed parsed = parse(token, file.ExactFormat, value);
  if (parsed == Parsed::Malformed) Malformed(file, token, expected, rule);
  if (parsed == Parsed::Overflow || !(value >= min && value <= max))
    OutOfRange(file, token, RangeText(min, max), rule);
  return value;
}

}  // namespace

TextPlace TokenPlace(const CheckFile& file, std::string_view token) {
  TextPlace place = file.PlaceOfCurrent();
  place.Column -= static_cast<std::int64_t>(token.size());
  return place;
}

bool ParseInt64(std::string_view token, bool exact, std::int64_t& value) {
  return ParseSigned(token, exact, value) == Parsed::Value;
}

bool ParseUInt64(std::string_view token, bool exact, std::uint64_t& value) {
  return ParseUnsigned(token, exact, value) == Parsed::Value;
}

bool ParseReal(std::string_view token, bool exact, double& value) {
  Parsed parsed = ParseRealText(token, exact, value);
  if (parsed == Parsed::Overflow) value = token[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  return parsed != Parsed::Malformed;
}

ShortString PlaceText(TextPlace place) {
  return Cp866<" (строка "> + ShortString(std::to_string(place.Line)) + Cp866<", столбец "> +
         ShortString(std::to_string(place.Column)) + ")";
}

std::string RealText(double value) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

std::int64_t ReadInt64(CheckFile& file, std::int64_t min, std::int64_t max, ValueRule rule) {
  return ReadNumber(file, min, max, rule, Cp866<"целое число">, ParseSigned);
}

std::uint64_t ReadUInt64(CheckFile& file, std::uint64_t min, std::uint64_t max, ValueRule rule) {
  return ReadNumber(file, min, max, rule, Cp866<"целое число без знака">, ParseUnsigned);
}

double ReadReal(CheckFile& file, double min, double max, ValueRule rule) {
  return ReadNumber(file, min, max, rule, Cp866<"вещественное число">, ParseRealText);
}

std::string ReadToken(CheckFile& file, std::size_t maxLength, ValueRule rule) {
  std::string token = TakeToken(file, Cp866<"слово">, rule);
  if (token.size() > maxLength)
    file.FileError(rule.OutOfRange, Cp866<"Слово"> + NamePart(rule) + Cp866<" длиннее "> +
                                        ShortString(std::to_string(maxLength)) + Cp866<" символов"> +
                                        PlaceText(TokenPlace(file, token)));
  return token;
}

std::string ReadWholeLine(CheckFile& file, std::size_t maxLength, ValueRule rule) {
  std::string line;
  TakeUntil(file, line, SpanToLineEnd);
  // The line holds no line end, so its start is found as a token's is, and only for the fault:
  // finding a place counts the buffer up to it.
  if (line.size() > maxLength)
    file.FileError(rule.OutOfRange, Cp866<"Строка"> + NamePart(rule) + Cp866<" длиннее "> +
                                        ShortString(std::to_string(maxLength)) + Cp866<" символов"> +
                                        PlaceText(TokenPlace(file, line)));
  if (file.ExactFormat || !file.AtEnd()) ReadLineEnd(file);
  return line;
}

void ReadSpace(CheckFile& file) {
  if (file.CurChar() != Space || file.AtEnd())
    file.FileError(ResultPe, Cp866<"Ожидался пробел"> + PlaceText(file.PlaceOfCurrent()));
  file.NextChar();
}

void ReadLineEnd(CheckFile& file) {
  if (!file.ExactFormat && !file.AtEnd() && file.CurChar() == Cr) {
    file.NextChar();
    if (!file.AtEnd() && file.CurChar() == Lf) file.NextChar();
    return;
  }
  using Form = CheckFile::LineEndForm;
  if (file.ExactFormat && file.ExactLineEnds == Form::AsFirst)
    file.ExactLineEnds = !file.AtEnd() && file.CurChar() == Cr ? Form::OnlyCrLf : Form::OnlyLf;
  if (file.ExactFormat && file.ExactLineEnds == Form::OnlyCrLf) {
    if (file.AtEnd() || file.CurChar() != Cr)
      file.FileError(ResultPe, Cp866<"Ожидался конец строки CR LF"> + PlaceText(file.PlaceOfCurrent()));
    file.NextChar();
  }
  if (file.AtEnd() || file.CurChar() != Lf)
    file.FileError(ResultPe, Cp866<"Ожидался конец строки"> + PlaceText(file.PlaceOfCurrent()));
  file.NextChar();
}

void ReadEnd(CheckFile& file) {
  if (!file.AtEnd())
    file.FileError(ResultPe, Cp866<"Ожидался конец файла"> + PlaceText(file.PlaceOfCurrent()));
}

}  // namespace checklib
