// What both jury tools share: the process's arguments, the leading options, a run under the
// library's tool protocol (its failures become the tool's refusals), messages and warnings on
// standard error, the texts of the files written in the run's encoding, the texts given on the
// command line (the system's text, UTF-8) in CP866, and the writing of a test's files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checklib/startup.h"
#include "checklib/texts.h"
#include "checklib/verdicts.h"
#include "checklib/writtenfiles.h"

namespace jury {

using checklib::TextEncoding;

// The exit codes: done, the data refused (or a file not written), a wrong command line.
inline constexpr int ExitDone = 0;
inline constexpr int ExitRefused = 1;
inline constexpr int ExitUsage = 2;

// What a command line asks for: the options read, and the operands in their order.
struct ToolCall {
  TextEncoding Encoding = TextEncoding::Cp866;
  bool Help = false;     // --help: the tool's help instead of its work, whatever the operands
  bool Version = false;  // --version: the tool's version instead of its work, likewise
  std::vector<std::string> Operands;
  std::string Error;  // empty unless an option is wrong; Encoding is then what was read before it
};

// Starts a tool's run: files read and texts written in the encoding, the names (the command line's
// file names) kept as given in UTF-8 texts. From here on Finish is the tool's refusal:
// ShowToolMessage of the topic and the comment, exit code refusedCode, nothing on standard output
// or in a file; and running out of memory is such a refusal, as it is a failure of the check for a
// checker (checklib::InstallMemoryPolicy).
void StartTool(std::string_view tool, TextEncoding encoding, std::vector<std::string> names,
               int refusedCode = ExitRefused);

// What the tool is reading, put before the comment of a refusal that Finish reports; "" for none.
void SetTopic(std::string topic);

// The encoding of the run, in which the tool reads its files and writes its texts.
TextEncoding ToolEncoding();

// A tool's message line on standard error (checklib::ShowOnStandardError): the tool's name, ": ",
// the CP866 text, then the comment, and LF.
void ShowToolMessage(std::string_view cp866, std::string_view comment = {});

// Prepares the process as the checkers' start-up does (see checklib::platform::PrepareProcess)
// and returns its arguments after argument 0: UTF-8 from the wide command line on Windows.
std::vector<std::string> ToolArguments(int argc, char** argv);

// Reads the leading options (every argument before the first operand that begins with "--" and
// has more after it): --encoding=cp866|utf-8, --help and --version, each at most once, and not
// --help with --version. Everything from the
// first other argument on is an operand.
ToolCall ReadToolCall(const std::vector<std::string>& arguments);

// The options every jury tool takes before its operands, one row each: ReadToolCall reads them,
// and a tool's call lines and --help show them, all from this table. A name ending in "=" takes
// a value, spelt Values; Help is what --help says of it, lines separated by LF (CP866).
struct ToolOption {
  std::string_view Name;
  std::string_view Values;
  std::string_view Help;
};
inline constexpr ToolOption ToolOptions[] = {
    {"--encoding=", "cp866|utf-8",
     checklib::Cp866<"кодировка читаемых и записываемых файлов и сообщений\n"
                     "(cp866); проверять такой тест с тем же --encoding">},
    {"--help", "", checklib::Cp866<"эта справка">},
    {"--version", "", checklib::Cp866<"версия программы">},
};

// The options a tool's call line shows, those that take a value: "[--encoding=cp866|utf-8]".
std::string ToolCallOptions();

// The options part of a tool's --help: a line each, the name at two blanks, its help beside it.
std::string ToolOptionsHelp();

// Shows the tool's message line (ShowToolMessage) on standard error and returns the code.
int Refuse(int code, std::string_view message);

// Once a file has been read through the library, with its CheckFile::OutsideCp866: when
// characters that CP866 lacks were read from it (each as ReplacementByte, as the checker reads them), a warning that says so on standard
// error. The run goes on.
void WarnOutsideCp866(bool outsideCp866, const std::string& path);

// Shows the tool's message line of a warning, which ends nothing: "Предупреждение: " and the
// CP866 message.
void Warn(std::string_view message);

// CP866 text as the tool writes it to a file or shows it: the text itself, or its UTF-8 form
// under --encoding=utf-8.
std::string WrittenText(std::string_view cp866);

// A file of a test: the name it is written under, as given, and its CP866 text.
struct TestFile {
  std::string Name;
  std::string Text;
};

// Writes each file's WrittenText under its name, all of them or none; reads names the files the
// run reads. "" when done, else the message (CP866), with nothing written. A file on disk is
// replaced by a new one made whole beside it, the file its symbolic links finally name (their
// chain kept), a new file where nothing stands; anything else (a device, a FIFO, a terminal, a
// name of an open file) is written where it is. Every new file is made before any is put in
// place, and what is written in place is written last: a failure there puts the replaced files
// back, and the message says that what a device already took is not undone. A name that is the
// same file as another of them or as a file read is refused before anything is made.
std::string WriteTestFiles(const std::vector<TestFile>& files,
                           const std::vector<std::string>& reads);

// A file name as the tool's messages show it, as the library shows the names of the files it
// reads: the bytes as given on POSIX, the CP866 form of its characters on Windows.
std::string ShownName(const std::string& path);

// How a text given on the command line came into CP866.
enum class ArgumentFate : std::uint8_t {
  Taken,     // every character is one of CP866
  Replaced,  // a character that CP866 lacks became checklib::ReplacementByte
  NotUtf8,   // the argument is not well-formed UTF-8; cp866 is left empty
};

// The CP866 text of an argument given as text. The command line is the system's text whatever
// the run's encoding: UTF-8 on POSIX, the wide command line taken as UTF-8 on Windows. A
// byte-order mark is a character like any other there, which CP866 lacks.
ArgumentFate ArgumentText(std::string_view given, std::string& cp866);

// ArgumentText of an argument that messages call named: "" when it is taken, with a warning when
// a character was replaced, as the checker will compare it; else the refusal's message.
std::string CommandLineText(std::string_view given, std::string_view named, std::string& cp866);

}  // namespace jury
