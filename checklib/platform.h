// The operating system beneath the library: files opened by name, the standard streams, the
// process's start and the text console. One source per system (platform_posix.cpp,
// platform_windows.cpp) carries every system call; the rest of the library sees only these.
// Files are open file numbers of the C library on both systems, always in binary mode, never
// inherited by other programs; every byte is read and written as it is. The calls that a program's
// own writing needs are public, in writtenfiles.h, and PrepareProcess in startup.h; this header is
// private to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "verdicts.h"
#include "writtenfiles.h"

namespace checklib::platform {

// Opens the file named by the whole path (UTF-8 on Windows) for reading; NoFile when it does not
// open or names a directory. regular tells whether it is a file on disk, whose short read is its
// end.
int OpenForReading(const std::string& path, bool& regular);

// A second file number for reading the same open file, sharing its offset; NoFile when none is
// made.
int DuplicateFile(int file);

// A new file for reading and writing that leaves nothing behind once it is closed or the process
// ends; NoFile when none can be made. It is made in the system's folder for temporary files:
// TMPDIR when it is set and not empty, else /tmp, on POSIX; the one that TMP, TEMP or the user's
// profile names on Windows.
int CreateTemporaryFile();

// The name CreateBeside tries beside the path at the attempt: the path, ".", and the installed
// source's suffix (InstallNameSuffixSource), or the run's own drawn from the seed.
std::string CandidateBeside(const std::string& path, std::uint64_t seed, unsigned attempt);

// Reads as read(2) does: the number of bytes read, 0 at the end, -1 on an error; an interrupted
// read is tried again.
long ReadSome(int file, unsigned char* buffer, std::size_t size);

// What standard input is: not open (the process began without it), a file on disk (read from an
// offset and again from there), or a stream read as it comes (a pipe, a terminal, a device).
enum class InputKind : std::uint8_t { Closed, Disk, Stream };
InputKind StandardInputKind();

// The offset of a file on disk from its start; -1 when it has none.
std::int64_t FileOffset(int file);

// Moves the offset of a file on disk; false when that fails.
bool SetFileOffset(int file, std::int64_t offset);

// The identity of an open file.
FileIdentity IdentityOfFile(int file);

// What a standard stream is, as far as the display of texts on it cares.
struct ConsoleTraits {
  int Stream = StandardOutput;  // the stream that ConsoleShow writes
  bool IsConsole = false;  // a terminal or console window, not a pipe or a file
  bool Colours = false;    // it is to be given colours
  bool Utf8 = false;       // it takes text as UTF-8 rather than as CP866 bytes
};

// The traits of standard output, or of standard error where a jury tool's messages go.
ConsoleTraits DetectConsole(int stream = StandardOutput);

// A run of text in one colour, or the failure tone (then Text is empty).
struct ConsolePiece {
  Colour Foreground = Colour::Normal;
  std::string Text;  // in the encoding that ConsoleTraits::Utf8 asks for
  bool Tone = false;
};

// Shows the pieces on the console that DetectConsole found: the colours when it takes them, the
// background kept and the normal colour left at the end; the tone as 100 Hz for 30 ms where the
// system can sound it, else its terminal's bell. Nothing when the stream is gone.
void ConsoleShow(std::span<const ConsolePiece> pieces, const ConsoleTraits& traits);

}  // namespace checklib::platform
