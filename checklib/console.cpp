// Console output: what a verdict shows is gathered in pieces and shown at once, with colours and
// the tone on a terminal or console window only; a pipe or a file receives the texts' bytes alone.
#include "console.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform.h"

namespace checklib {

namespace {

const platform::ConsoleTraits& Console() {
  static const platform::ConsoleTraits traits = platform::DetectConsole();
  return traits;
}

// What the verdict shows is gathered here and shown at once by ConsoleFlush.
std::vector<platform::ConsolePiece> Pending;

}  // namespace

void ConsoleWrite(Colour colour, std::string_view text) {
  const platform::ConsoleTraits& t = Console();
  bool utf8 = TextsInUtf8() || (t.IsConsole && t.Utf8);
  Pending.push_back({colour, utf8 ? Utf8Text(text) : std::string(text)});
}

void ConsoleTone() {
  if (Console().IsConsole) Pending.push_back({Colour::Normal, {}, true});
}

void ConsoleFlush() {
  if (Console().IsConsole) {
    platform::ConsoleShow(Pending, Console());
  } else {
    std::string bytes;
    for (const platform::ConsolePiece& p : Pending) bytes += p.Text;
    platform::WriteAll(platform::StandardOutput, bytes);  // nobody to tell of a failure
  }
  Pending.clear();
}

}  // namespace checklib
