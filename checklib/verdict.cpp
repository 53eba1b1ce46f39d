// Verdicts: the table of codes, labels and colours, the console line, the result file, and
// Finish, the one place that ends the process once a check has begun.
#include <cstdlib>
#include <string>
#include <utility>

#include "checkfile.h"
#include "console.h"
#include "portable.h"
#include "verdicts.h"

namespace checklib {

ShortString ResultFileName;
std::string ResultFilePath;  // the whole fourth argument; set by Startup with ResultFileName

namespace {

Reporter Installed = nullptr;  // set by InstallReporter

constexpr std::string_view PeLabel = Cp866<"PE Неверный формат вывода">;

void CloseAll() {
  InputFile.CloseCheckFile();
  OutputFile.CloseCheckFile();
  AnswerFile.CloseCheckFile();
}

}  // namespace

Verdict FailVerdict(const ShortString& comment) {
  return {ResultFail, Colour::LightRed, Cp866<"ОШИБКА">, comment, true};
}

ShortString PartialLabel(VerdictCode code) {
  ShortString label("PC");
  if (code != ResultPc) label += std::to_string(code - ResultPc);
  return label + Cp866<" Частично верный ответ">;
}

Verdict DecideVerdict(VerdictCode code, const ShortString& comment, bool outputExhausted) {
  switch (code) {
    case ResultOk:
      if (outputExhausted) return {ResultOk, Colour::LightGreen, "ok", comment, false};
      return {ResultPe, Colour::LightCyan, PeLabel, Cp866<"Лишняя информация в выходном файле">,
              false};
    case ResultWa: return {ResultWa, Colour::LightRed, Cp866<"WA Неверный ответ">, comment, false};
    case ResultPe: return {ResultPe, Colour::LightRed, PeLabel, comment, false};
    case 3:
    case 4: return FailVerdict(Cp866<"Неверный код результата проверки">);
    case ResultFail: return FailVerdict(comment);
    default: return {code, Colour::Yellow, PartialLabel(code), comment, false};
  }
}

ShortString CommentLine(const ShortString& comment) {
  return ShortString(" ") + comment + " \r\n";
}

std::string ResultFileText(const Verdict& v, TextEncoding texts, std::span<const std::string> verbatim) {
  auto field = [&](const ShortString& s) { return OutwardText(s.View(), texts, verbatim); };
  return ".Result Number = " + std::to_string(v.Code) + "\r\n.Result Description = " +
         field(v.Description) + "\r\n.Check Comments = " + field(v.Comment) + "\r\n";
}

int ExitCode(const Verdict& v, bool resultFileMode) {
  if (v.CheckFailed) return ResultFail;
  return resultFileMode ? 0 : static_cast<std::uint8_t>(v.Code);
}

void InstallReporter(Reporter reporter) { Installed = reporter; }

void ShowLabel(Colour colour, std::string_view text) { ConsoleWrite(colour, text); }

void ShowFail() {
  ShowLabel(Colour::LightRed, Cp866<"ОШИБКА">);
  ConsoleTone();
}

namespace {
CheckFile* JudgedJuryFile = nullptr;  // set by JudgeJuryFileAsOutput
}

void JudgeJuryFileAsOutput(CheckFile* file) { JudgedJuryFile = file; }

void Finish(VerdictCode code, const ShortString& comment) {
  if (JudgedJuryFile != nullptr && code != ResultOk && code != ResultFail)
    std::exchange(JudgedJuryFile, nullptr)->FileError(ResultFail, comment);
  // Reading the rest of the output may itself end the check, through FileError and Finish.
  bool exhausted = code == ResultOk && OutputFile.SeekEnd();
  Verdict v = DecideVerdict(code, comment, exhausted);
  int exitCode = Installed(v);
  ConsoleFlush();
  if (!v.CheckFailed) CloseAll();  // after a failure the system releases the files
  ExitAtOnce(exitCode);
}

void FinishHelp(std::string_view text) {
  ConsoleWrite(Colour::Normal, text);
  ConsoleFlush();
  ExitAtOnce(0);
}

void FinishPartial(std::int16_t points, const ShortString& comment) {
  Finish(static_cast<VerdictCode>(static_cast<std::uint8_t>(points + ResultPc)), comment);
}

}  // namespace checklib
