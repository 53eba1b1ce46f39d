// The protocol layer's tables: every option of the command line, and one row per testing system
// holding every fact of its call (its name, exit codes, call text, encodings, file order, the
// options it takes, where its flags may follow the files) with its reporter. The reading of the
// call, the usage texts, --help and the exit codes are look-ups in them; adding a system is its
// JudgeSystem value, its row and its reporter. Private to the library.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "startup.h"

namespace checklib {

// ORDER: the Options table, whose number is checked against Count.
enum class OptionKind : std::uint8_t { Judge, ExitCodes, Encoding, Answer, Score, Help, Version, Count };

// A set of options, one bit each.
using OptionSet = unsigned;
constexpr OptionSet OptionBit(OptionKind kind) { return 1u << static_cast<unsigned>(kind); }
inline constexpr OptionSet EveryOption = (1u << static_cast<unsigned>(OptionKind::Count)) - 1;

// An option of the command line, by the form it is written in: a name ending in "=" takes the
// rest of the argument as its value, spelt in usage texts as Values (for --judge= the systems'
// names); any other name is the whole argument. AfterFiles: read also among the flags that a
// system puts after the files. InUsage: listed by the usage failure, whose comment holds 255
// bytes (--help lists all). Help: what --help says of it, lines separated by LF (CP866).
struct OptionForm {
  OptionKind Kind;
  std::string_view Name;
  std::string_view Values;
  bool AfterFiles;
  bool InUsage;
  std::string_view Help;
};

// ORDER OptionKind
inline constexpr OptionForm Options[] = {
    {OptionKind::Judge, "--judge=", "", false, true,
     Cp866<"система, которая вызывает программу">},
    {OptionKind::ExitCodes, "--exit-codes=", "OK,WA,PE,PC,FAIL", false, true,
     Cp866<"коды завершения, от 0 до 255;\nс файлом результата меняется только код ошибки">},
    {OptionKind::Encoding, "--encoding=", "cp866|utf-8", true, true,
     Cp866<"кодировка читаемых файлов">},
    {OptionKind::Answer, "--answer=", "jury|reference", true, false,
     Cp866<"файл ответа: данные жюри (jury) или эталонный\nвывод, из которого они выводятся (reference)">},
    {OptionKind::Score, "--score", "", true, true,
     Cp866<"ok, частичный ответ и WA программы с\nбаллами приняты (42), число баллов в score.txt">},
    {OptionKind::Help, "--help", "", false, true, Cp866<"эта справка">},
    {OptionKind::Version, "--version", "", false, false, Cp866<"версия программы">},
};
static_assert(std::size(Options) == static_cast<std::size_t>(OptionKind::Count));
static_assert([] {
  for (std::size_t i = 0; i < std::size(Options); ++i)
    if (Options[i].Kind != static_cast<OptionKind>(i)) return false;
  return true;
}());

const OptionForm& FormOf(OptionKind kind);

// The option the argument is written as, if any.
std::optional<OptionKind> OptionOf(std::string_view argument);

// The system of that name, as --judge= takes it; false for none.
bool ReadSystem(std::string_view name, JudgeSystem& system);

// Where a system's call puts what the classic call names input, output and answer: the index of
// the file argument after the options, or FromStandardInput.
inline constexpr std::uint8_t FromStandardInput = 0xFF;
inline constexpr std::uint8_t NoArgument = 0xFE;

struct SystemRow {
  JudgeSystem System;
  std::string_view Name;  // as --judge= takes it
  std::string_view Call;  // the usage text of the call, after the program's name
  // PC is the code of a verdict with points. ByVerdictCode: unless --exit-codes gave others, the
  // classic codes (6 + points, 0 in result-file mode) instead. PcWithoutPointsWa: a partial
  // verdict without points gets the WA code instead of PC.
  ExitCodeMap Codes;
  bool ByVerdictCode;
  bool PcWithoutPointsWa;
  TextEncoding Files;  // of the files read, unless --encoding= says otherwise
  bool TextsAsFiles;   // texts written in the files' encoding; else in UTF-8
  std::array<std::uint8_t, 3> Order;  // input, output, answer: where the call gives each
  std::uint8_t FeedbackFolder;        // the file argument that is the feedback folder, or NoArgument
  // The file arguments: Given of them, one more for ResultFile (a result file, classic) or for a
  // fourth argument among FourthWords (taken and ignored); FlagsAfterFiles: any number after them,
  // those of AfterFiles options read as options and the rest ignored.
  std::uint8_t Given;
  bool ResultFile;
  std::array<std::string_view, 2> FourthWords;
  bool FlagsAfterFiles;
  OptionSet Takes;  // the options the system takes
  Reporter Report;
  // Reads what the system tells through the environment into the protocol; returns the failure
  // it makes, "" for none. nullptr: nothing read.
  ShortString (*ReadEnvironment)(Protocol& call);
  std::string_view Channels;  // what --help says of its channels (CP866), "" for nothing more
};

// The row of a system, and every row in JudgeSystem's order.
const SystemRow& RowOf(JudgeSystem system);
std::span<const SystemRow> SystemRows();

// The file of that name in the protocol's feedback folder; "" when there is no folder to write in.
std::string FeedbackPath(const Protocol& call, std::string_view name = "judgemessage.txt");
inline constexpr std::string_view ScoreFileName = "score.txt";

// Installs ReportVerdict as Finish's reporter, reporting in the protocol given, with the names that
// texts carry as they were given. feedbackOptional: a feedback file that cannot be written leaves
// the verdict as it is (a usage failure's).
void ReportInProtocol(const Protocol& call, std::vector<std::string> givenNames,
                      bool feedbackOptional = false);

}  // namespace checklib
