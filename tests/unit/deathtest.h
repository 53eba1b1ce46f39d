// Death tests that pin what the library shows as it ends the process: the statement runs with
// standard output joined to standard error, which the death test reads back, so that the bytes a
// failure writes are compared whole, and anything else written (a sanitizer's report) fails the
// match.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Makes standard output a copy of standard error, file number 1 of file number 2.
void SendStandardOutputToError();

// Expects the statement to end the process with the code, having written exactly the bytes shown
// on standard output and nothing on standard error.
#define EXPECT_EXIT_SHOWING(statement, code, shown)      \
  EXPECT_EXIT(                                           \
      {                                                  \
        SendStandardOutputToError();                     \
        statement;                                       \
      },                                                 \
      testing::ExitedWithCode(code), testing::Matcher<const std::string&>(std::string(shown)))
