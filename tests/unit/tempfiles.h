// Temporary files for tests that read real files in-process: each made on demand with the given
// bytes, all removed when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

class TempFiles : public testing::Test {
 protected:
  // The path of a new file holding the bytes.
  std::string Make(std::string_view bytes) {
    char name[] = "/tmp/unit-XXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    Paths.push_back(name);
    return name;
  }
  void TearDown() override {
    for (auto& p : Paths) unlink(p.c_str());
  }

 private:
  std::vector<std::string> Paths;
};
