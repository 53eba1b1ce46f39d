// TestPipe on Windows: a named pipe, whose reading end opens as \\.\pipe\<name>; the first write
// waits for the reader to have opened it.
#include "testpipe.h"

#include <windows.h>

namespace {
HANDLE AsHandle(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }
}  // namespace

TestPipe::TestPipe() {
  static unsigned made = 0;
  ReadingName = "\\\\.\\pipe\\unit-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(made++);
  HANDLE h = CreateNamedPipeA(ReadingName.c_str(), PIPE_ACCESS_OUTBOUND,
                              PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  if (h != INVALID_HANDLE_VALUE) Writer = reinterpret_cast<std::intptr_t>(h);
}

TestPipe::~TestPipe() { CloseWriter(); }

bool TestPipe::Write(std::string_view bytes) {
  if (Reader < 0) {
    if (!ConnectNamedPipe(AsHandle(Writer), nullptr) && GetLastError() != ERROR_PIPE_CONNECTED)
      return false;
    Reader = 0;  // connected
  }
  DWORD written = 0;
  return WriteFile(AsHandle(Writer), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                   nullptr) &&
         written == bytes.size();
}

void TestPipe::CloseWriter() {
  if (Writer >= 0) CloseHandle(AsHandle(Writer));
  Writer = -1;
}
