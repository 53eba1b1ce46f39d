// The validate command: a test's input read strictly from standard input through the library's
// input-validator readers, every byte accounted for, so that each input it accepts is one the
// checker, the making of a test and the reference mode read the same statements from.
//
// The input: line 1, the question; then 1 to 10 statement lines, each a letter A to J, one space
// and the wording; they end at the end of the input, or at an empty line after which comes a
// jury's note of one or more lines that nothing reads, the last not empty. The question and each
// wording are words separated by single spaces (no TAB, no blank at either end, never empty);
// every line ends with the same line end, LF or CR LF (the jury tools write CR LF), and a
// statement line holds at most the checker's 255 characters.
#include <string>

#include "checklib/checklib.h"
#include "checklib/validator.h"
#include "jury.h"
#include "strutil/strutil.h"

namespace formulajury {

using namespace checklib;
using formulacheck::MaxStatements;

namespace {

// The longest statement line the checker's line reader takes.
constexpr std::size_t MaxStatementLine = 255;

TextPlace Moved(TextPlace at, std::size_t columns) {
  return {at.Line, at.Column + static_cast<std::int64_t>(columns)};
}

// Invalid unless the text, which starts at the place, is words separated by single spaces.
void CheckWords(std::string_view text, TextPlace at, std::string_view what) {
  if (text.empty()) FinishInvalid(ShortString(what) + Cp866<" пуста">, at);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == Tab) FinishInvalid(ShortString(what) + Cp866<": табуляция">, Moved(at, i));
    if (text[i] != Space) continue;
    if (i == 0 || i + 1 == text.size())
      FinishInvalid(ShortString(what) + Cp866<": пробел в начале или в конце">, Moved(at, i));
    if (text[i + 1] == Space) FinishInvalid(ShortString(what) + Cp866<": два пробела подряд">, Moved(at, i));
  }
}

// One statement line, from its start: its letter, which it returns, one space and a wording that
// a reading can match.
char ReadStatementLine() {
  TextPlace at = InputFile.PlaceOfCurrent();
  std::string line = ReadWholeLine(InputFile, MaxStatementLine, {Cp866<"утверждения">});
  const char letter = line[0];
  if (letter < 'A' || letter >= 'A' + formulacheck::IndexedLetterCount)
    FinishInvalid(Cp866<"Строка не начинается с буквы от A до J: утверждения идут со второй строки "
                        "до пустой строки или конца файла, и заметка после них должна стоять после "
                        "пустой строки">,
                  at);
  if (line.size() < 2 || line[1] != Space)
    FinishInvalid(Cp866<"После буквы утверждения нужен один пробел">, Moved(at, 1));
  std::string_view wording = std::string_view(line).substr(2);
  CheckWords(wording, Moved(at, 2), Cp866<"Формулировка утверждения">);
  // The wording as the checker keeps it for the reading (in upper case).
  ReadingLine reading;
  if (!reading.Append(strutil::UpperCase(ShortString(wording)).View()))
    FinishInvalid(ShortString(Cp866<"Формулировка утверждения: ">) + ShortString(reading.Problem()), Moved(at, 2));
  return letter;
}

// The note after the empty line that ends the statements: one or more lines of any text, the last
// not empty.
void ReadNote() {
  bool lastEmpty = true;
  while (!InputFile.AtEnd()) {
    TextPlace at = InputFile.PlaceOfCurrent();
    lastEmpty = ReadWholeLine(InputFile).empty();
    if (lastEmpty && InputFile.AtEnd())
      FinishInvalid(Cp866<"Лишний конец строки в конце файла">, at);
  }
  if (lastEmpty) FinishInvalid(Cp866<"После пустой строки нет заметки: лишний конец строки">);
}

}  // namespace

std::string ReadValidStatements() {
  InputFile.ExactLineEnds = CheckFile::LineEndForm::AsFirst;
  if (InputFile.AtEnd()) FinishInvalid(Cp866<"Входной файл пуст">);
  TextPlace first = InputFile.PlaceOfCurrent();
  CheckWords(ReadWholeLine(InputFile), first, Cp866<"Первая строка (вопрос)">);
  std::string letters;
  while (!InputFile.AtEnd() && InputFile.CurChar() != Lf && InputFile.CurChar() != Cr) {
    if (letters.size() == MaxStatements)
      FinishInvalid(Cp866<"Больше 10 утверждений: после первой строки до пустой строки или конца "
                          "файла должно стоять от 1 до 10 строк">);
    letters += ReadStatementLine();
  }
  if (letters.empty()) FinishInvalid(Cp866<"Нет утверждений: вторая строка пуста или ее нет">);
  if (!InputFile.AtEnd()) {
    ReadLineEnd(InputFile);
    ReadNote();
  }
  return letters;
}

int ValidateInput() {
  OpenValidatedInput(jury::ToolEncoding());
  std::string letters = ReadValidStatements();
  CheckValidatedEnd();
  WarnOfSharedLetters(TestInput{"", true}, letters);
  return ExitValid;
}

}  // namespace formulajury
