// The checker's readers and number syntax end the check through Finish on bad data. Each is run
// here in a child process first: what it shows there becomes this tool's message, and what the
// input file's reader reads comes back as the text of an input file.
#include "checkedinput.h"

#include <charconv>
#include <cstdint>

#include "checklib/checklib.h"
#include "factorcheck/longnumber.h"
#include "platform.h"
#include "testfiles.h"

namespace factorjury {

using namespace checklib;

namespace {

constexpr std::size_t MaxColumns = factorcheck::MaxDigits + 1;

// The comment of the verdict a child showed before it ended: its label and the blanks and line
// end around the comment taken away.
std::string ShownComment(const IsolatedRun& run) {
  std::string_view shown = run.Shown;
  Verdict v = DecideVerdict(static_cast<VerdictCode>(run.ExitCode), "", true);
  std::string label = std::string(v.Description.View()) + " ";
  if (shown.substr(0, label.size()) == label) shown.remove_prefix(label.size());
  while (!shown.empty() && (shown.back() == Space || shown.back() == Cr || shown.back() == Lf))
    shown.remove_suffix(1);
  return std::string(shown);
}

// Runs the step apart; true with the sums it wrote as an input file's text, or false with the
// message of what ended it.
bool SumsFromChild(const std::function<void()>& step, SumList& sums, std::string& error) {
  IsolatedRun run = RunIsolated(step);
  if (!run.Ended) {
    error = Cp866<"не удалось запустить проверку данных">;
    return false;
  }
  if (run.ExitCode != 0) {
    error = ShownComment(run);
    return false;
  }
  sums.clear();
  const char* p = run.Shown.data();
  const char* e = p + run.Shown.size();
  while (p < e) {
    std::int16_t value = 0;
    auto [next, ec] = std::from_chars(p, e, value);
    if (ec != std::errc()) break;
    sums.push_back(value);
    p = next;
    while (p < e && (*p == Space || *p == Cr || *p == Lf)) ++p;
  }
  return true;
}

}  // namespace

bool ReadColumnSums(const std::string& path, SumList& sums, std::string& error) {
  if (!IsReadableFile(path)) {
    error = std::string(Cp866<"Невозможно прочитать входной файл ">) + path;
    return false;
  }
  // One integer past the limit is enough to tell that there are too many.
  auto step = [&path] {
    InputFile.OpenCheckFile(path, RoleInput);
    SumList read;
    while (read.size() <= MaxColumns && !InputFile.SeekEnd())
      read.push_back(InputFile.ReadInteger());
    WriteStandardOutput(InputText(read));
  };
  if (!SumsFromChild(step, sums, error)) return false;
  if (sums.size() > MaxColumns) {
    error = std::string(Cp866<"Во входном файле больше 101 суммы столбцов (">) + path + ")";
    return false;
  }
  return true;
}

bool SumsOfFactors(std::string_view first, std::string_view second, SumList& sums,
                   std::string& error) {
  LongNumber numbers[2];
  const std::string_view texts[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    ShortString text(texts[i]);
    IsolatedRun run = RunIsolated([&text] {
      LongNumber n;
      factorcheck::TextToNumber(text.View(), n);
    });
    if (!run.Ended || run.ExitCode != 0) {
      error = std::string(Cp866<"Сомножитель ">) + std::string(texts[i]) + ": " +
              (run.Ended ? ShownComment(run) : std::string(Cp866<"не удалось проверить">));
      return false;
    }
    factorcheck::TextToNumber(text.View(), numbers[i]);  // it returns: the child saw it through
  }
  if (static_cast<std::size_t>(numbers[0].Length + numbers[1].Length - 1) > MaxColumns) {
    error = std::string(Cp866<"Сомножители ">) + std::string(first) + "*" + std::string(second) +
            std::string(Cp866<" дают больше 101 столбца сумм">);
    return false;
  }
  factorcheck::Columns columns = factorcheck::ColumnSumsOf(numbers[0], numbers[1]);
  sums.assign(columns.begin(), columns.begin() + (numbers[0].Length + numbers[1].Length - 1));
  return true;
}

}  // namespace factorjury
