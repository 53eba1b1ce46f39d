// Console output: what a verdict shows is gathered in pieces and shown at once, with colours and
// the tone on a terminal or console window only; a pipe or a file receives the texts' bytes alone.
// A jury tool's messages reach standard error by the same rule, without colours.
#include "console.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform.h"

namespace checklib {

namespace {

const platform::ConsoleTraits& Console() {
  static const platform::ConsoleTraits traits = platform::DetectConsole();
  return traits;
}

const platform::ConsoleTraits& ErrorConsole() {
  static const platform::ConsoleTraits traits = [] {
    platform::ConsoleTraits t = platform::DetectConsole(platform::StandardError);
    t.Colours = false;
    return t;
  }();
  return traits;
}

// What TellConsoleTexts was told.
TextEncoding Texts = TextEncoding::Cp866;
std::vector<std::string> Verbatim;

// The text as a console of these traits is to receive it.
std::string Shown(const platform::ConsoleTraits& t, std::string_view text) {
  bool utf8 = Texts == TextEncoding::Utf8 || (t.IsConsole && t.Utf8);
  return OutwardText(text, utf8 ? TextEncoding::Utf8 : TextEncoding::Cp866, Verbatim);
}

// What the verdict shows is gathered here and shown at once by ConsoleFlush.
std::vector<platform::ConsolePiece> Pending;

}  // namespace

void TellConsoleTexts(TextEncoding texts, std::vector<std::string> verbatim) {
  Texts = texts;
  Verbatim = std::move(verbatim);
}

void ConsoleWrite(Colour colour, std::string_view text) {
  Pending.push_back({colour, Shown(Console(), text)});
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

void ShowOnStandardError(std::initializer_list<std::string_view> cp866) {
  const platform::ConsoleTraits& t = ErrorConsole();
  platform::ConsolePiece piece;
  for (std::string_view text : cp866) piece.Text += Shown(t, text);
  if (t.IsConsole)
    platform::ConsoleShow({&piece, 1}, t);
  else
    platform::WriteAll(platform::StandardError, piece.Text);  // nobody to tell of a failure
}

}  // namespace checklib
