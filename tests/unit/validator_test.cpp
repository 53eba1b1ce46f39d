// The input validators' layer in-process: each case starts a validator on a file given as
// standard input and ends it, checking the exit code and what standard error shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "checklib/checklib.h"
#include "deathtest.h"
#include "tempfiles.h"

using namespace checklib;

namespace {

class Validator : public TempFiles {
 protected:
  // The validator's start on the file as standard input, with the option if one is given.
  static void Start(const std::string& path, const char* option) {
    if (std::freopen(path.c_str(), "rb", stdin) == nullptr) std::_Exit(99);
    char name[] = "validator";
    char* argv[] = {name, const_cast<char*>(option), nullptr};
    int argc = option == nullptr ? 1 : 2;
    char** args = argv;
    ValidatorStartup(argc, args);
  }
  static void TooMany(const std::string& path) {
    Start(path, nullptr);
    ReadInt64(InputFile);
    ReadLineEnd(InputFile);
    ReadInt64(InputFile);
    FinishInvalid(Cp866<"Слишком много">);
  }
  // Starts the validator with the bytes on standard input and the option, then reads a token and
  // a line end, and finishes as valid.
  static void ValidateToken(const std::string& path, const char* option) {
    Start(path, option);
    ReadToken(InputFile);
    ReadLineEnd(InputFile);
    FinishValid();
  }
};

// A character CP866 lacks and a malformed sequence are both invalid, the reason in UTF-8 as the
// option asks.
TEST_F(Validator, AcceptsOnlyWhatCp866Holds) {
  EXPECT_EXIT_SHOWING(ValidateToken(Make("word\n"), "--encoding=cp866"), 42, "");
  EXPECT_EXIT_SHOWING(ValidateToken(Make("\xD0\x96\xD0\xB0\n"), "--encoding=utf-8"), 42, "");
  EXPECT_EXIT_SHOWING(ValidateToken(Make("caf\xC3\xA9\n"), "--encoding=utf-8"), 43,
                      "Во входных данных символ вне CP866 или искажённая последовательность UTF-8\n");
  EXPECT_EXIT_SHOWING(ValidateToken(Make("ab\xD0z\n"), "--encoding=utf-8"), 43,
                      "Во входных данных символ вне CP866 или искажённая последовательность UTF-8\n");
}

TEST_F(Validator, FinishInvalidNamesThePlaceOfCurrent) {
  const std::string path = Make("12\n345\n");
  EXPECT_EXIT_SHOWING(TooMany(path),
      43, std::string(Cp866<"Слишком много (строка 2, столбец 4)">) + "\n");
}

}  // namespace
