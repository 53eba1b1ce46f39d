// Console output: ANSI colours, BEL for the tone and UTF-8 display, each only on a terminal; the
// colours also only where NO_COLOR is unset or empty and TERM is not "dumb".
#include "console.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

namespace checklib {

namespace {

struct Terminal {
  bool IsTty = false;
  bool Colours = false;
  bool Utf8 = false;
};

// Whether the user's environment asks a terminal for plain text: NO_COLOR set to anything but
// "", or a terminal type of "dumb".
bool ColoursRefused() {
  const char* noColour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  return (noColour != nullptr && *noColour != 0) ||
         (term != nullptr && std::string_view(term) == "dumb");
}

// The locale that governs character types: LC_ALL, then LC_CTYPE, then LANG.
bool LocaleUsesUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == 0) continue;
    std::string v(value);
    for (char& c : v) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return v.find("UTF-8") != std::string::npos || v.find("UTF8") != std::string::npos;
  }
  return false;
}

const Terminal& Console() {
  static const Terminal terminal = [] {
    // A reader that has gone away must not end the process before its exit code is set.
    signal(SIGPIPE, SIG_IGN);
    Terminal t;
    t.IsTty = isatty(STDOUT_FILENO) == 1;
    t.Colours = t.IsTty && !ColoursRefused();
    t.Utf8 = t.IsTty && LocaleUsesUtf8();
    return t;
  }();
  return terminal;
}

// What the verdict shows is gathered here and written at once by ConsoleFlush.
std::string Pending;

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nobody to tell: the exit code still carries the verdict
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

const char* Sgr(Colour colour) {
  switch (colour) {
    case Colour::LightGreen: return "\x1b[92m";
    case Colour::LightCyan: return "\x1b[96m";
    case Colour::LightRed: return "\x1b[91m";
    case Colour::Yellow: return "\x1b[93m";
    case Colour::Normal: break;
  }
  return "\x1b[39m";
}

}  // namespace

void ConsoleWrite(Colour colour, std::string_view text) {
  const Terminal& t = Console();
  if (!t.IsTty) {
    Pending += TextsInUtf8() ? Utf8Text(text) : std::string(text);
    return;
  }
  if (t.Colours) Pending += Sgr(colour);
  Pending += t.Utf8 || TextsInUtf8() ? Utf8Text(text) : std::string(text);
}

void ConsoleTone() {
  if (Console().IsTty) Pending += '\a';
}

void ConsoleFlush() {
  WriteAll(Pending);
  Pending.clear();
}

}  // namespace checklib
