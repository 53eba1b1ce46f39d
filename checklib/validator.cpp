// The input validators' start-up and reporter.
#include "validator.h"

#include <string_view>

#include "startup.h"
#include "values.h"

namespace checklib {

namespace {

// The validator's channels: nothing for a valid input, else one line on standard error.
int ReportValidation(Verdict& v) {
  int code = ValidatorExitCode(v);
  if (code != ExitValid)
    ShowOnStandardError({v.CheckFailed ? std::string_view(v.Description.View()) : std::string_view(),
                         v.CheckFailed ? std::string_view(" ") : std::string_view(), v.Comment.View(), "\n"});
  return code;
}

}  // namespace

int ValidatorExitCode(const Verdict& v) {
  if (v.CheckFailed) return ExitValidatorFailed;
  return v.Code == ResultOk ? ExitValid : ExitInvalid;
}

std::vector<std::string> ValidatorStartup(int argc, char** argv) {
  platform::PrepareProcess(argc, argv);
  InstallMemoryPolicy();
  InstallReporter(ReportValidation);
  TextEncoding encoding = TextEncoding::Cp866;
  std::vector<std::string> own;
  constexpr std::string_view option = "--encoding=";
  int i = 1;
  for (; i < argc && std::string_view(argv[i]).starts_with(option); ++i)
    if (!ReadEncoding(std::string_view(argv[i]).substr(option.size()), encoding))
      Finish(ResultFail, ShortString(OptionFault(argv[i], BadValue)));
  for (; i < argc; ++i) own.emplace_back(argv[i]);
  TellConsoleTexts(encoding, {});
  OpenValidatedInput(encoding);
  return own;
}

void OpenValidatedInput(TextEncoding encoding) {
  // Finish accepts only an output with nothing left; a validator has none, and judges the rest
  // of its input itself in FinishValid.
  OutputFile.MarkEnd();
  InputFile.OpenStandardInput(RoleOutput, false, encoding);
  InputFile.ExactFormat = true;
}

void CheckValidatedEnd() {
  ReadEnd(InputFile);
  if (InputFile.OutsideCp866 || InputFile.MalformedRead)
    Finish(ResultPe, Cp866<"Во входных данных символ вне CP866 или искажённая последовательность UTF-8">);
}

void FinishValid() {
  CheckValidatedEnd();
  Finish(ResultOk, "");
}

void FinishInvalid(const ShortString& reason, TextPlace place) { Finish(ResultWa, reason + PlaceText(place)); }

}  // namespace checklib
