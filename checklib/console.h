// The text console the library shows its verdicts on. Colours and the tone reach a terminal only,
// the colours not when NO_COLOR is set and not empty or TERM is "dumb"; a pipe or a file receives
// exactly the bytes written, in the texts' encoding, whatever the environment says.
#pragma once

#include <string_view>

#include "checklib.h"

namespace checklib {

// Adds CP866 text in the colour to what the console is to show: an SGR foreground sequence first
// on a terminal that takes colours, and the text transcoded to UTF-8 when the terminal's locale
// uses it.
void ConsoleWrite(Colour colour, std::string_view text);

// The failure tone: BEL on a terminal, nothing elsewhere.
void ConsoleTone();

// Writes out what the two calls above gathered, in one write where the system allows.
void ConsoleFlush();

}  // namespace checklib
