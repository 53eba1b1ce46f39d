// The files a program writes: the standard streams, a new file made beside a target under a name
// of its own, a file put in another's place or kept aside, a target examined to tell whether it is
// replaced or written in place, and the names of files as messages show them. These are the
// system's calls that the checkers' reporting, the jury tools and their shared code need; the
// system's other calls stay inside the library. Files are open file numbers of the C library on
// both systems, in binary mode, never inherited by other programs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace checklib::platform {

inline constexpr int NoFile = -1;
inline constexpr int StandardInput = 0;
inline constexpr int StandardOutput = 1;
inline constexpr int StandardError = 2;

// Creates the file, or truncates it, for writing; NoFile when that fails.
int CreateForWriting(const std::string& path);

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

// The suffixes CreateBeside tries, by attempt from 0: the run's own (drawn from the clock and the
// process) until a source is installed, which a test does to put a name of its choosing, such as
// a link to elsewhere, in the way; nullptr puts the run's own back. A name that exists in any
// form is never written through: the next attempt is tried.
using NameSuffixSource = std::string (*)(unsigned attempt);
void InstallNameSuffixSource(NameSuffixSource source);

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

// Whether standard error is a terminal or console window, not a pipe or a file.
bool StandardErrorIsTerminal();

// A file name as messages show it: the bytes as given on POSIX, whose names have no one
// encoding; on Windows, whose names are characters, their CP866 form.
std::string NameInCp866(std::string_view name);

}  // namespace checklib::platform
