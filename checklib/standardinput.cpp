// Standard input as a checked file: a file on disk read from its starting offset each time, a
// stream kept in a temporary file as far as it has been read while it may be read again.
#include "standardinput.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform.h"
#include "verdicts.h"

namespace checklib {

namespace {

struct InputState {
  bool Opened = false;  // opened once: Kind and Start hold
  platform::InputKind Kind = platform::InputKind::Closed;
  std::int64_t Start = 0;      // a file on disk: its offset at the first opening
  bool Keeping = false;        // a stream: what is read from it is kept
  int Kept = platform::NoFile;  // the kept bytes, made at the first of them
  std::int64_t KeptLength = 0;
  std::int64_t Position = 0;  // of the open reading, in the stream's bytes
};

InputState Input;

// Appends the bytes to the kept ones; false when they cannot be kept.
bool Keep(const unsigned char* bytes, std::size_t size) {
  if (Input.Kept == platform::NoFile) Input.Kept = platform::CreateTemporaryFile();
  if (Input.Kept == platform::NoFile || !platform::SetFileOffset(Input.Kept, Input.KeptLength) ||
      !platform::WriteAll(Input.Kept, {reinterpret_cast<const char*>(bytes), size}))
    return false;
  Input.KeptLength += static_cast<std::int64_t>(size);
  return true;
}

}  // namespace

int StandardInputSource(bool keep, bool& regular, bool& kept) {
  if (!Input.Opened) {
    Input.Opened = true;
    Input.Kind = platform::StandardInputKind();
    if (Input.Kind == platform::InputKind::Disk)
      Input.Start = platform::FileOffset(platform::StandardInput);
    Input.Keeping = keep && Input.Kind == platform::InputKind::Stream;
  }
  regular = Input.Kind == platform::InputKind::Disk;
  kept = Input.Kind == platform::InputKind::Stream && (Input.Keeping || Input.KeptLength > 0);
  Input.Position = 0;
  if (Input.Kind == platform::InputKind::Closed) return platform::NoFile;
  int file = platform::DuplicateFile(platform::StandardInput);
  // The copy shares the offset of standard input, which earlier readings have moved.
  if (file != platform::NoFile && regular && !platform::SetFileOffset(file, Input.Start)) {
    platform::CloseFile(file);
    file = platform::NoFile;
  }
  return file;
}

long ReadKeptStandardInput(unsigned char* buffer, std::size_t size) {
  if (Input.Position < Input.KeptLength) {
    std::size_t left = static_cast<std::size_t>(Input.KeptLength - Input.Position);
    if (!platform::SetFileOffset(Input.Kept, Input.Position)) return -1;
    long n = platform::ReadSome(Input.Kept, buffer, std::min(size, left));
    if (n <= 0) return -1;  // the kept bytes are all there: none is an error
    Input.Position += n;
    return n;
  }
  long n = platform::ReadSome(platform::StandardInput, buffer, size);
  if (n > 0 && Input.Keeping && !Keep(buffer, static_cast<std::size_t>(n)))
    Finish(ResultFail, Cp866<"Невозможно сохранить стандартный ввод во временном файле">);
  if (n > 0) Input.Position += n;
  return n;
}

void KeepStandardInputNoLonger() { Input.Keeping = false; }

}  // namespace checklib
