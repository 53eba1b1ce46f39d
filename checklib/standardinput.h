// Streams read again: a checked file that is no file on disk (a pipe, a FIFO, a terminal, a device,
// standard input when it is one) can be read from its start only once, so while the program may
// still read it again every byte taken from it is also kept in a temporary file, and the next
// opening reads those bytes first and the rest from the same stream, never opened a second time.
// Standard input, besides, is read through the file number the process was given, never opened
// again by a name, which another user's file or a file at an offset would not survive; a file on
// disk there is read from the offset it had at the start, and again from there. Private to the
// library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace checklib {

// What ReadKeptStream returns when a byte read from the stream could not be kept.
inline constexpr long KeepFailed = -2;

// Whether the checked file of the role is a stream held for reading again.
bool HoldsStream(std::uint8_t role);

// From here on the stream, just opened for the role, is read through ReadKeptStream and held open
// for the rest of the run; its bytes are kept until KeepStreamsNoLonger.
void HoldStream(std::uint8_t role, int stream);

// The role's held stream read again from its start: its kept bytes first. Returns its number.
int RewindStream(std::uint8_t role);

// Reads as read(2) does from the role's held stream: the bytes kept first, then the stream's,
// which are kept too until KeepStreamsNoLonger; KeepFailed when such a byte cannot be kept.
long ReadKeptStream(std::uint8_t role, unsigned char* buffer, std::size_t size);

// No stream will be read again from its start: the bytes read from here on are not kept.
void KeepStreamsNoLonger();

// Opens standard input for the role from where it stood at its first opening, as a file number
// of its own, or as the held stream of the role (kept set) when it is a stream and keep asks for
// its bytes to be kept at that first opening; NoFile when standard input was not open or no number
// can be made. regular tells whether it is a file on disk.
int StandardInputSource(std::uint8_t role, bool keep, bool& regular, bool& kept);

}  // namespace checklib
