// TestPipe on POSIX: a pipe whose reading end opens as /dev/fd/N.
#include "testpipe.h"

#include <unistd.h>

// Makes the pipe and names its reading end by number, so descriptor 5 gives /dev/fd/5; that end
// stays open until destruction, and a failed pipe leaves the name empty.
TestPipe::TestPipe() {
  int ends[2];
  if (pipe(ends) != 0) return;
  Reader = ends[0];
  Writer = ends[1];
  ReadingName = "/dev/fd/" + std::to_string(ends[0]);
}

TestPipe::~TestPipe() {
  CloseWriter();
  if (Reader >= 0) close(static_cast<int>(Reader));
}

bool TestPipe::Write(std::string_view bytes) {
  return write(static_cast<int>(Writer), bytes.data(), bytes.size()) ==
         static_cast<ssize_t>(bytes.size());
}

void TestPipe::CloseWriter() {
  if (Writer >= 0) close(static_cast<int>(Writer));
  Writer = -1;
}
