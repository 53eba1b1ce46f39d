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
  // The validator's start, with no option, on the file as standard input.
  static void Start(const std::string& path) {
    if (std::freopen(path.c_str(), "rb", stdin) == nullptr) std::_Exit(99);
    char name[] = "validator";
    char* argv[] = {name, nullptr};
    int argc = 1;
    char** args = argv;
    ValidatorStartup(argc, args);
  }
  // Reads a number, a line end and a number, then ends as invalid by a rule of its own.
  static void TooMany(const std::string& path) {
    Start(path);
    ReadInt64(InputFile);
    ReadLineEnd(InputFile);
    ReadInt64(InputFile);
    FinishInvalid(Cp866<"Слишком много">);
  }
  // Starts the validator on an empty standard input, then puts the bytes in its place as UTF-8
  // (the command line, which a death test's child on Windows takes from its own process, cannot
  // carry the option), reads a token and a line end, and finishes as valid.
  static void ValidateUtf8Token(const std::string& empty, const std::string& bytes) {
    Start(empty);
    InputFile.OpenCheckFileInMemory(bytes, RoleOutput, TextEncoding::Utf8, "memo");
    InputFile.ExactFormat = true;
    ReadToken(InputFile);
    ReadLineEnd(InputFile);
    FinishValid();
  }
};

TEST_F(Validator, AcceptsOnlyWhatCp866Holds) {
  const std::string empty = Make("");
  const std::string invalid =
      std::string(Cp866<"Во входных данных символ вне CP866 или искажённая последовательность UTF-8">) + "\n";
  EXPECT_EXIT_SHOWING(ValidateUtf8Token(empty, "\xD0\x96\xD0\xB0\n"), 42, "");
  EXPECT_EXIT_SHOWING(ValidateUtf8Token(empty, "caf\xC3\xA9\n"), 43, invalid);
  EXPECT_EXIT_SHOWING(ValidateUtf8Token(empty, "ab\xD0z\n"), 43, invalid);
}

TEST_F(Validator, FinishInvalidNamesThePlaceOfCurrent) {
  const std::string path = Make("12\n345\n");
  EXPECT_EXIT_SHOWING(TooMany(path),
      43, std::string(Cp866<"Слишком много (строка 2, столбец 4)">) + "\n");
}

}  // namespace
