// A test-only program on the library: after Startup it runs the script in FRAME_SCRIPT, a list
// of operations separated by ';', gathers what they read into a comment and ends with Finish.
//
//   int F | long F | line F | word F | next F | cur F   read, and append what was read
//   skipline F | skip F | rest F | close F | open F      move, append nothing
//   seekend F | atend F | consumed F                     append 1/0, or the count ("-" if strict)
//   say TEXT                                             append TEXT
//   leak                                                 lose a heap block, appending nothing
//   error F CODE | finish CODE | partial POINTS          end the check with the comment so far
//
// F is in, out or ans. A script without an ending op ends with finish 0.
#include <cstdlib>
#include <string>
#include <string_view>

#include "checklib/checklib.h"

using namespace checklib;

// The one pointer to the block that "leak" loses: a volatile global, so that neither the
// allocation nor the stores can be left out.
char* volatile LostBlock = nullptr;

namespace {

ShortString Comment;
Settings Call;  // as Startup returned them

CheckFile& FileNamed(std::string_view name) {
  if (name == "in") return InputFile;
  if (name == "ans") return AnswerFile;
  return OutputFile;
}

void Append(long long value) { Comment += ShortString(std::to_string(value)) + " "; }

void Run(std::string_view op) {
  std::size_t space = op.find(' ');
  std::string_view verb = op.substr(0, space);
  std::string_view rest = space == std::string_view::npos ? "" : op.substr(space + 1);
  std::string_view name = rest.substr(0, rest.find(' '));
  std::string_view arg = rest.find(' ') == std::string_view::npos ? "" : rest.substr(rest.find(' ') + 1);
  CheckFile& f = FileNamed(name);

  if (verb == "int") return Append(f.ReadInteger());
  if (verb == "long") return Append(f.ReadLongInt());
  if (verb == "line") { Comment += "[" + f.ReadLine() + "]"; return; }
  if (verb == "word") { Comment += "[" + f.ReadWord(Blanks, Blanks) + "]"; return; }
  if (verb == "next") return Append(static_cast<unsigned char>(f.NextChar()));
  if (verb == "cur") return Append(static_cast<unsigned char>(f.CurChar()));
  if (verb == "skipline") return f.SkipLine();
  if (verb == "skip") return f.SkipChars(Blanks);
  if (verb == "rest") return f.SkipRest();
  if (verb == "close") return f.CloseCheckFile();
  if (verb == "open") return ReopenFile(Call, f);
  if (verb == "seekend") return Append(f.SeekEnd());
  if (verb == "atend") return Append(f.AtEnd());
  if (verb == "consumed") {
#if CHECKLIB_COUNTING
    return Append(f.Consumed);
#else
    Comment += "- ";
    return;
#endif
  }
  if (verb == "say") { Comment += rest; return; }
  if (verb == "leak") {
    LostBlock = new char[64];
    LostBlock = nullptr;
    return;
  }
  if (verb == "error") f.FileError(static_cast<VerdictCode>(std::atoi(std::string(arg).c_str())), Comment);
  if (verb == "finish") Finish(static_cast<VerdictCode>(std::atoi(std::string(rest).c_str())), Comment);
  if (verb == "partial") FinishPartial(static_cast<std::int16_t>(std::atoi(std::string(rest).c_str())), Comment);
  Comment += ShortString("?") + ShortString(verb) + "? ";
}

}  // namespace

int main(int argc, char** argv) {
  Call = Startup(argc, argv);
  const char* env = std::getenv("FRAME_SCRIPT");
  std::string_view script = env ? env : "";
  while (!script.empty()) {
    std::size_t end = script.find(';');
    Run(script.substr(0, end));
    if (end == std::string_view::npos) break;
    script.remove_prefix(end + 1);
  }
  Finish(ResultOk, Comment);
}
