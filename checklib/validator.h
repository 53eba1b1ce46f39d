// Input validators: a program that reads one test's input on standard input, strictly, and tells
// whether it is valid: exit code 42, nothing written; or 43, the reason and the place on standard
// error, one line. It needs the readers of values, with which it reads InputFile; start-up opens
// standard input as InputFile with ExactFormat, so every byte must be read by name: the values,
// each blank by ReadSpace, each line end (LF) by ReadLineEnd, and the end by FinishValid. Every
// fault of the data a reader finds, and every value out of its range, makes the input invalid.
// A failure of the validator itself (bad options, no memory) ends it with 1 and its message.
#pragma once

#include <string>
#include <vector>

#include "checkfile.h"
#include "verdicts.h"

namespace checklib {

inline constexpr int ExitValid = 42;
inline constexpr int ExitInvalid = 43;
inline constexpr int ExitValidatorFailed = 1;

// Prepares the process, reads the leading option --encoding=cp866|utf-8 (cp866 by default; in
// utf-8 the input is decoded as a checker's files are and the messages are written in UTF-8),
// opens standard input as InputFile and installs the validator's reporter. Returns the other
// arguments, which are the validator's own (the problem package format passes its flags so).
std::vector<std::string> ValidatorStartup(int argc, char** argv);

// Opens standard input as InputFile in the encoding, read with ExactFormat (line ends LF unless
// InputFile.ExactLineEnds is set after it): the part of ValidatorStartup that a program with a
// start-up and a reporter of its own (a tool with a validating command) calls instead.
void OpenValidatedInput(TextEncoding encoding);

// Ends the validation as invalid (a PE) when anything is left of the input (not even a blank may
// be), or when a UTF-8 input held a character CP866 lacks or a malformed sequence; returns when
// the input is valid. FinishValid is this, then the valid ending.
void CheckValidatedEnd();

// Ends the validation: invalid as CheckValidatedEnd finds it, else valid.
[[noreturn]] void FinishValid();

// Ends the validation as invalid for a rule of the validator's own, the place after the reason:
// by default that of InputFile's Current, or one the validator took where the fault starts.
[[noreturn]] void FinishInvalid(const ShortString& reason, TextPlace place = InputFile.PlaceOfCurrent());

// The exit code of a verdict in a validator: 42 for ok, 1 for a failure, else 43.
int ValidatorExitCode(const Verdict& v);

}  // namespace checklib
