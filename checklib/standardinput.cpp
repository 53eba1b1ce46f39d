// Streams read again, each kept in a temporary file as far as it has been read while it may be
// read again; standard input, a file on disk read from its starting offset each time or a stream.
#include "standardinput.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "checkfile.h"
#include "platform.h"

namespace checklib {

namespace {

struct KeptStream {
  int Stream = platform::NoFile;  // held for the run once opened
  int Kept = platform::NoFile;    // the kept bytes, made at the first of them
  std::int64_t KeptLength = 0;
  std::int64_t Position = 0;  // of the open reading, in the stream's bytes
};

// By role. ORDER RoleInput, RoleOutput, RoleAnswer
std::array<KeptStream, 3> Streams;
bool Keeping = true;  // cleared by KeepStreamsNoLonger

// Appends the bytes to the kept ones; false when they cannot be kept.
bool Keep(KeptStream& s, const unsigned char* bytes, std::size_t size) {
  if (s.Kept == platform::NoFile) s.Kept = platform::CreateTemporaryFile();
  if (s.Kept == platform::NoFile || !platform::SetFileOffset(s.Kept, s.KeptLength) ||
      !platform::WriteAll(s.Kept, {reinterpret_cast<const char*>(bytes), size}))
    return false;
  s.KeptLength += static_cast<std::int64_t>(size);
  return true;
}

struct StandardInputState {
  bool Opened = false;  // opened once: Kind and Start hold
  platform::InputKind Kind = platform::InputKind::Closed;
  std::int64_t Start = 0;  // a file on disk: its offset at the first opening
};

StandardInputState Input;

}  // namespace

bool HoldsStream(std::uint8_t role) { return Streams.at(role).Stream != platform::NoFile; }

void HoldStream(std::uint8_t role, int stream) { Streams.at(role) = KeptStream{.Stream = stream}; }

int RewindStream(std::uint8_t role) {
  KeptStream& s = Streams.at(role);
  s.Position = 0;
  return s.Stream;
}

long ReadKeptStream(std::uint8_t role, unsigned char* buffer, std::size_t size) {
  KeptStream& s = Streams.at(role);
  if (s.Position < s.KeptLength) {
    std::size_t left = static_cast<std::size_t>(s.KeptLength - s.Position);
    if (!platform::SetFileOffset(s.Kept, s.Position)) return -1;
    long n = platform::ReadSome(s.Kept, buffer, std::min(size, left));
    if (n <= 0) return -1;  // the kept bytes are all there: none is an error
    s.Position += n;
    return n;
  }
  long n = platform::ReadSome(s.Stream, buffer, size);
  if (n > 0 && Keeping && !Keep(s, buffer, static_cast<std::size_t>(n))) return KeepFailed;
  if (n > 0) s.Position += n;
  return n;
}

void KeepStreamsNoLonger() { Keeping = false; }

int StandardInputSource(std::uint8_t role, bool keep, bool& regular, bool& kept) {
  if (!Input.Opened) {
    Input.Opened = true;
    Input.Kind = platform::StandardInputKind();
    if (Input.Kind == platform::InputKind::Disk)
      Input.Start = platform::FileOffset(platform::StandardInput);
    if (keep && Keeping && Input.Kind == platform::InputKind::Stream)
      HoldStream(role, platform::StandardInput);
  }
  regular = Input.Kind == platform::InputKind::Disk;
  kept = HoldsStream(role);
  if (kept) return RewindStream(role);
  if (Input.Kind == platform::InputKind::Closed) return platform::NoFile;
  int file = platform::DuplicateFile(platform::StandardInput);
  // The copy shares the offset of standard input, which earlier readings have moved.
  if (file != platform::NoFile && regular && !platform::SetFileOffset(file, Input.Start)) {
    platform::CloseFile(file);
    file = platform::NoFile;
  }
  return file;
}

}  // namespace checklib
