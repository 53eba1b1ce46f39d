// The statement table: which letters name statements, their indexes, and the wordings in the form
// the reading check compares with (single spaces, upper case).
#include "statements.h"
#include "strutil/strutil.h"

namespace formulacheck {

using namespace checklib;

std::int16_t StatementCount;
std::array<ShortString*, MaxStatements + 1> Statements;
std::array<bool, LetterCount> LetterDefined;
std::array<std::int16_t, IndexedLetterCount> LetterIndex;

namespace {

// Every run of spaces becomes one space; TABs stay.
ShortString CollapseSpaces(const ShortString& text) {
  ShortString out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != Space || i == 0 || text[i - 1] != Space) out += text[i];
  return out;
}

}  // namespace

int CountStatementLines(std::string* letters) {
  InputFile.SkipLine();
  int n = 0;
  for (ShortString line; n <= MaxStatements && !(line = InputFile.ReadLine()).empty(); ++n)
    if (letters != nullptr) *letters += line[0];
  return n;
}

void LoadStatements(CheckFile& countFrom) {
  LetterDefined.fill(false);
  if (StatementCount > MaxStatements)
    countFrom.FileError(ResultFail, Cp866<"Слишком много утверждений, допустимо не больше 10">);
  InputFile.SkipLine();
  for (int i = 1; i <= StatementCount; ++i) {
    if (InputFile.AtEnd()) InputFile.FileError(ResultFail, Cp866<"Не хватает строк с утверждениями">);
    ShortString line = InputFile.ReadLine();
    if (line.empty()) InputFile.FileError(ResultFail, Cp866<"Пустая строка утверждения">);
    char letter = line[0];
    if (letter < 'A' || letter >= 'A' + IndexedLetterCount)
      InputFile.FileError(ResultFail, Cp866<"Утверждение должно начинаться с буквы от A до J">);
    LetterDefined[static_cast<std::size_t>(letter - 'A')] = true;
    LetterIndex[static_cast<std::size_t>(letter - 'A')] = static_cast<std::int16_t>(i);
    ShortString wording = CollapseSpaces(line);
    wording.Erase(0, 2);  // the letter and the separator after it
    Statements[static_cast<std::size_t>(i)] = new ShortString(strutil::UpperCase(wording));
  }
}

}  // namespace formulacheck
