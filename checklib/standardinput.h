// Standard input as a checked file: read through the file number the process was given, never
// opened again by a name, which another user's file or a file at an offset would not survive. A
// file on disk is read from the offset it had at the start, and again from there. A stream (a pipe,
// a terminal) is read as it comes; while it may still be read again from its start, every byte
// taken from it is also kept in a temporary file, and the next opening reads those bytes first and
// the rest from the stream. Private to the library.
#pragma once

#include <cstddef>

namespace checklib {

// Opens standard input from where it stood at its first opening, as a file number of its own;
// NoFile when standard input was not open or no number can be made. keep, at the first opening,
// asks for a stream's bytes to be kept for the openings after it. regular tells whether it is a
// file on disk, kept whether its reads must go through ReadKeptStandardInput.
int StandardInputSource(bool keep, bool& regular, bool& kept);

// Reads as read(2) does from standard input opened with kept set: the bytes kept first, then the
// stream's, which are kept too until KeepStandardInputNoLonger. A byte that cannot be kept ends the
// check as a failure.
long ReadKeptStandardInput(unsigned char* buffer, std::size_t size);

// Standard input will not be opened again: the bytes read from the stream from here on are not kept.
void KeepStandardInputNoLonger();

}  // namespace checklib
