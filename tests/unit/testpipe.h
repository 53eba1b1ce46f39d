// A pipe for tests that read one in-process: a name that opens its reading end, and the writing
// end, on which the bytes arrive in as many parts as they are written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TestPipe {
 public:
  TestPipe();
  ~TestPipe();
  TestPipe(const TestPipe&) = delete;
  TestPipe& operator=(const TestPipe&) = delete;

  // The name that OpenForReading opens the reading end by.
  const std::string& Name() const { return ReadingName; }
  // Writes all the bytes; false when that fails.
  bool Write(std::string_view bytes);
  // Closes the writing end, after which the reader meets the end of data.
  void CloseWriter();

 private:
  std::string ReadingName;
  std::intptr_t Reader = -1;
  std::intptr_t Writer = -1;
};
