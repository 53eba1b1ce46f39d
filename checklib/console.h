// The text console the library shows its verdicts on. Colours and the tone reach a terminal or a
// console window only, the colours not when NO_COLOR is set and not empty (nor on a terminal
// whose TERM is "dumb"); a pipe or a file receives exactly the bytes written, in the texts'
// encoding, whatever the environment says.
#pragma once

#include <string_view>

#include "verdicts.h"

namespace checklib {

// Adds CP866 text in the colour to what the console is to show: in UTF-8 when the texts are
// UTF-8 or the console takes UTF-8, else as it is.
void ConsoleWrite(Colour colour, std::string_view text);

// The failure tone, on a terminal or console window only.
void ConsoleTone();

// Writes out what the two calls above gathered, in one write where the system allows.
void ConsoleFlush();

}  // namespace checklib
