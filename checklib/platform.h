// The operating system beneath the library: files opened by name, the standard streams, the
// process's start and the text console. One source per system (platform_posix.cpp,
// platform_windows.cpp) carries every system call; the rest of the library sees only these.
// Files are open file numbers of the C library on both systems, always in binary mode, never
// inherited by other programs; every byte is read and written as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "checklib.h"

namespace checklib::platform {

inline constexpr int NoFile = -1;
inline constexpr int StandardInput = 0;
inline constexpr int StandardOutput = 1;
inline constexpr int StandardError = 2;

// Once, before anything is read or written: the standard streams in binary mode, a reader of
// them that has gone away no end of the process, and on Windows the arguments taken again from
// the wide command line as UTF-8, argc and argv then pointing at them. A standard stream that the
// process was started without is held by a file on which every read or write fails, so that no
// file opened later takes its number; standard input then counts as Closed.
void PrepareProcess(int& argc, char**& argv);

// Opens the file named by the whole path (UTF-8 on Windows) for reading; NoFile when it does not
// open or names a directory. regular tells whether it is a file on disk, whose short read is its
// end.
int OpenForReading(const std::string& path, bool& regular);

// Creates the file, or truncates it, for writing; NoFile when that fails.
int CreateForWriting(const std::string& path);

// Reads as read(2) does: the number of bytes read, 0 at the end, -1 on an error; an interrupted
// read is tried again.
long ReadSome(int file, unsigned char* buffer, std::size_t size);

// Writes all the bytes; false once a write fails.
bool WriteAll(int file, std::string_view bytes);

// Closes the file; false when the system reports that its data may be lost.
bool CloseFile(int file);

// Puts the finished file in the target's place, replacing a target that exists.
bool ReplaceFile(const std::string& finished, const std::string& target);

// Creates a new file for writing beside the path, under a name of its own (the path and a
// suffix) that no file had, and sets name to it; NoFile when none can be made. The file gets the
// rights of any newly created file.
int CreateBeside(const std::string& path, std::string& name);

// Removes the file; false when it cannot be removed.
bool RemoveFile(const std::string& path);

// Gives the target's old file a second name, aside, beside it and of its own (a name that no file
// had), so that the file can be put back after the target is replaced; where the system cannot
// give a file a second name the old file is moved there instead. False when neither can be done.
bool KeepAside(const std::string& target, std::string& aside);

// A file's identity, not its name: device and inode on POSIX, volume serial and file index on
// Windows (for a device there, its full name as Leaf). For a name where no file stands, the
// identity of its folder and its own last component as Leaf. Known is false when it cannot be
// told, and such an identity equals no other.
struct FileIdentity {
  std::uint64_t Volume = 0;
  std::uint64_t Index = 0;
  std::string Leaf;
  bool Known = false;
  bool operator==(const FileIdentity& other) const {
    return Known && other.Known && Volume == other.Volume && Index == other.Index &&
           Leaf == other.Leaf;
  }
};

// The identity of the file that the name reaches, its links followed. Two names of one file, links
// included, have one identity.
FileIdentity IdentityOf(const std::string& path);

// What stands where a file is to be written, and so how it is written.
enum class TargetKind : std::uint8_t {
  Missing,     // no file: a new one is made there
  Regular,     // a file on disk: replaced by a new one beside it
  InPlace,     // a device, a FIFO, a terminal, a pipe, a name of an open file: written where it is
  Unwritable,  // a folder, or links that end nowhere: nothing can be written
};

struct WriteTarget {
  TargetKind Kind = TargetKind::Missing;
  std::string Path;  // the name to write: the file the links finally name; for InPlace as given
  FileIdentity Identity;
};

// Follows the path's symbolic links, relative or absolute, one by one to the name they finally
// reach, and tells what stands there. A name under which the system shows a file the process has
// open (/dev/stdout, /dev/fd/N, /proc/self/fd/N; on Windows the device names and named pipes) is
// not followed: it is written in place.
WriteTarget ExamineTarget(const std::string& path);

// Opens an existing file for writing where it is, as a shell's > does (a file with a length is
// truncated, a FIFO waits for its reader), never making one; NoFile when that fails.
int OpenInPlace(const std::string& path);

// The system's folder for temporary files: TMPDIR when it is set and not empty, else /tmp, on
// POSIX; the one that TMP, TEMP or the user's profile names on Windows. Without a closing
// separator.
std::string TemporaryFolder();

// Whether standard error is a terminal or console window, not a pipe or a file.
bool StandardErrorIsTerminal();

// What standard input is: not open (the process began without it), a file on disk (read from an
// offset and again from there), or a stream read as it comes (a pipe, a terminal, a device).
enum class InputKind : std::uint8_t { Closed, Disk, Stream };
InputKind StandardInputKind();

// A second file number for reading the same open file, sharing its offset; NoFile when none is
// made.
int DuplicateFile(int file);

// The offset of a file on disk from its start; -1 when it has none.
std::int64_t FileOffset(int file);

// Moves the offset of a file on disk; false when that fails.
bool SetFileOffset(int file, std::int64_t offset);

// A new file for reading and writing that leaves nothing behind once it is closed or the process
// ends; NoFile when none can be made. It is made in the system's folder for temporary files:
// TMPDIR when it is set and not empty, else /tmp, on POSIX; the one that TMP, TEMP or the user's
// profile names on Windows.
int CreateTemporaryFile();

// The identity of an open file.
FileIdentity IdentityOfFile(int file);

// A file name as messages show it: the bytes as given on POSIX, whose names have no one
// encoding; on Windows, whose names are characters, their CP866 form.
std::string NameInCp866(std::string_view name);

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
