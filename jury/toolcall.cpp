// A jury tool's run: its arguments, its leading options, its messages, the texts it writes in the
// run's encoding, and the texts it is given on the command line, which are UTF-8 in every run.
#include <optional>
#include <utility>

#include "jury.h"

namespace jury {

using namespace checklib;

namespace {

// The run, as StartTool and SetTopic set it.
std::string Tool;
std::string Topic;
TextEncoding Encoding = TextEncoding::Cp866;
int RefusedCode = ExitRefused;
const char* Argument0 = "";  // set by ToolArguments: the tool's name until StartTool gives it

// Finish's reporter in a tool's run: the refusal, shown on standard error.
int ReportRefusal(Verdict& v) {
  if (Tool.empty()) {
    ShortString name = BareProgramName(Argument0);
    Tool = ProgramNameOfFile(name.View());
  }
  ShowToolMessage(Topic, v.Comment.View());
  return RefusedCode;
}

}  // namespace

// The fields are set before InstallReporter, because ReportRefusal reads Tool, Topic and
// RefusedCode from them.
void StartTool(std::string_view tool, TextEncoding encoding, std::vector<std::string> names,
               int refusedCode) {
  Tool = tool;
  RefusedCode = refusedCode;
  Topic.clear();
  Encoding = encoding;
  TellConsoleTexts(encoding, std::move(names));
  InstallReporter(ReportRefusal);
  InstallMemoryPolicy();
}

void SetTopic(std::string topic) { Topic = std::move(topic); }

TextEncoding ToolEncoding() { return Encoding; }

void ShowToolMessage(std::string_view cp866, std::string_view comment) {
  ShowOnStandardError({Tool, ": ", cp866, comment, "\n"});
}

ToolCall ReadToolCall(const std::vector<std::string>& arguments) {
  ToolCall call;
  std::optional<TextEncoding> encoding;
  std::size_t first = 0;
  // The option faults are worded as the checkers word them.
  for (; first < arguments.size(); ++first) {
    std::string_view a = arguments[first];
    if (a.size() <= 2 || !a.starts_with("--")) break;
    const ToolOption* option = nullptr;
    for (const ToolOption& o : ToolOptions)
      if (o.Name.ends_with('=') ? a.starts_with(o.Name) : a == o.Name) option = &o;
    if (option == nullptr) {
      call.Error = OptionFault(a, UnknownOption);
    } else if (option->Name == "--help" || option->Name == "--version") {
      bool& asked = option->Name == "--help" ? call.Help : call.Version;
      if (!asked) {
        asked = true;
        continue;
      }
      call.Error = OptionFault(a, GivenTwice);
    } else if (encoding) {
      call.Error = OptionFault(a, GivenTwice);
    } else if (TextEncoding e{}; ReadEncoding(a.substr(option->Name.size()), e)) {
      encoding = e;
      continue;
    } else {
      call.Error = OptionFault(a, BadValue);
    }
    break;
  }
  if (call.Error.empty() && call.Help && call.Version) call.Error = OptionFault("--version", WithHelp);
  call.Encoding = encoding.value_or(TextEncoding::Cp866);
  if (call.Error.empty())
    call.Operands.assign(arguments.begin() + static_cast<std::ptrdiff_t>(first), arguments.end());
  return call;
}

std::string ToolCallOptions() {
  std::string text;
  for (const ToolOption& option : ToolOptions)
    if (option.Name.ends_with('=')) {
      text.append(text.empty() ? "[" : " [").append(option.Name).append(option.Values).append("]");
    }
  return text;
}

std::string ToolOptionsHelp() {
  constexpr std::size_t Column = 26;  // where the help stands beside the names
  std::string text;
  for (const ToolOption& option : ToolOptions) {
    std::string head("  ");
    head.append(option.Name).append(option.Values);
    text.append(head).append(head.size() < Column ? Column - head.size() : 1, ' ');
    for (char c : option.Help) {
      text += c;
      if (c == '\n') text.append(Column, ' ');
    }
    text += '\n';
  }
  return text;
}

std::vector<std::string> ToolArguments(int argc, char** argv) {
  // Copying the arguments may run out of memory, which must already be a refusal.
  if (argc > 0) Argument0 = argv[0];
  InstallReporter(ReportRefusal);
  InstallMemoryPolicy();
  platform::PrepareProcess(argc, argv);
  return std::vector<std::string>(argv + 1, argv + argc);
}

int Refuse(int code, std::string_view message) {
  ShowToolMessage(message);
  return code;
}

void WarnOutsideCp866(bool outsideCp866, const std::string& path) {
  if (!outsideCp866) return;
  Warn(std::string(Cp866<"В файле ">) + ShownName(path) +
       std::string(Cp866<" есть символы вне CP866: каждый прочтен как ">) + "\xFE" +
       std::string(Cp866<", как его прочтет и проверяющая программа">));
}

void Warn(std::string_view message) {
  ShowToolMessage(std::string(Cp866<"Предупреждение: ">) + std::string(message));
}

std::string WrittenText(std::string_view cp866) {
  return OutwardText(cp866, Encoding);
}

ArgumentFate ArgumentText(std::string_view given, std::string& cp866) {
  cp866.clear();
  if (!WellFormedUtf8(given)) return ArgumentFate::NotUtf8;
  cp866 = given;
  // Not a file: a byte-order mark at the start is kept, to be replaced.
  Utf8Decoder decoder{.Active = true, .PastStart = true};
  auto* bytes = reinterpret_cast<unsigned char*>(cp866.data());
  DecodedChunk chunk = DecodeUtf8(decoder, bytes, cp866.size(), true);
  cp866.resize(chunk.Length);
  bool whole = chunk.FirstMalformed == chunk.Length && chunk.FirstOutside == chunk.Length;
  return whole ? ArgumentFate::Taken : ArgumentFate::Replaced;
}

// Returns the refusal's text, or "" when cp866 can be used; a replacement is just warned of here
// and does not fail the call.
std::string CommandLineText(std::string_view given, std::string_view named, std::string& cp866) {
  switch (ArgumentText(given, cp866)) {
    case ArgumentFate::Taken: break;
    case ArgumentFate::Replaced:
      Warn(std::string(named) +
           std::string(Cp866<": вместо символов, которых нет в CP866, стоит ">) + "\xFE" +
           std::string(Cp866<", так их сравнит и проверяющая программа">));
      break;
    case ArgumentFate::NotUtf8:
      return std::string(named) +
             std::string(Cp866<": текст не в UTF-8, а тексты командной строки читаются в UTF-8">);
  }
  return "";
}

}  // namespace jury
