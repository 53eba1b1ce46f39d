// wordlist: the output must list the words of the input file, each once, in any order and any
// letter case. The answer file holds the jury's count of different words. A word is a run of
// bytes between blanks (space, tab, line ends); two words are the same word when they are equal
// once upper-cased.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "checklib/checklib.h"
#include "strutil/strutil.h"

using checklib::Blanks;
using checklib::CheckFile;
using checklib::Cp866;
using checklib::Finish;
using checklib::ShortString;

namespace {

// The upper-cased form by which words are compared.
std::string Key(const ShortString& word) { return std::string(strutil::UpperCase(word).View()); }

// Each word of the file, the first time it occurs, as written there.
std::vector<ShortString> DifferentWords(CheckFile& file) {
  std::vector<ShortString> words;
  std::unordered_set<std::string> seen;
  while (!file.SeekEnd()) {
    ShortString word = file.ReadWord(Blanks, Blanks);
    if (seen.insert(Key(word)).second) words.push_back(word);
  }
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  checklib::Startup(argc, argv);
  std::vector<ShortString> expected = DifferentWords(checklib::InputFile);
  if (checklib::AnswerFile.ReadLongInt() != static_cast<std::int64_t>(expected.size()))
    Finish(checklib::ResultFail, Cp866<"Жюри насчитало другое число слов">);

  std::unordered_set<std::string> wanted, listed;
  for (const ShortString& word : expected) wanted.insert(Key(word));
  while (!checklib::OutputFile.SeekEnd()) {
    ShortString word = checklib::OutputFile.ReadWord(Blanks, Blanks);
    if (!wanted.contains(Key(word)))
      Finish(checklib::ResultWa, Cp866<"Лишнее слово "> + word);
    if (!listed.insert(Key(word)).second)
      Finish(checklib::ResultWa, Cp866<"Повторилось слово "> + word);
  }
  for (const ShortString& word : expected)
    if (!listed.contains(Key(word))) Finish(checklib::ResultWa, Cp866<"Нет слова "> + word);
  Finish(checklib::ResultOk, "");
}
