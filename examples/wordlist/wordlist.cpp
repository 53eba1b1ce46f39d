// wordlist: the output must list the words of the input file, each once, in any order and any
// letter case; the answer file holds the jury's count of different words. A word is a run of
// bytes between blanks (spaces, tabs, line ends), and two words are one when their upper-case
// forms are equal.
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "checklib/checklib.h"
#include "strutil/strutil.h"

using namespace checklib;

namespace {

// The form by which words are compared.
std::string Key(const ShortString& word) { return std::string(strutil::UpperCase(word).View()); }

// Each different word of the file as it is first written there, in the file's order.
std::vector<ShortString> DifferentWords(CheckFile& file) {
  std::vector<ShortString> words;
  std::unordered_set<std::string> seen;
  while (!file.SeekEnd()) {
    ShortString word = file.ReadWord(Blanks, Blanks);
    if (seen.insert(Key(word)).second) words.push_back(word);
  }
  return words;
}

std::unordered_set<std::string> Keys(const std::vector<ShortString>& words) {
  std::unordered_set<std::string> keys;
  for (const ShortString& word : words) keys.insert(Key(word));
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  Startup(argc, argv);
  std::vector<ShortString> words = DifferentWords(InputFile);
  if (AnswerFile.ReadLongInt() != std::ssize(words))
    Finish(ResultFail, Cp866<"Жюри насчитало другое число слов">);
  std::unordered_set<std::string> wanted = Keys(words), listed;
  while (!OutputFile.SeekEnd()) {
    ShortString word = OutputFile.ReadWord(Blanks, Blanks);
    if (!wanted.contains(Key(word))) Finish(ResultWa, Cp866<"Лишнее слово "> + word);
    if (!listed.insert(Key(word)).second) Finish(ResultWa, Cp866<"Повторилось слово "> + word);
  }
  for (const ShortString& word : words)
    if (!listed.contains(Key(word))) Finish(ResultWa, Cp866<"Нет слова "> + word);
  Finish(ResultOk, "");
}
