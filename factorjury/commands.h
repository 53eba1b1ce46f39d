// The tool's command line and its commands.
#pragma once

#include <string>
#include <vector>

namespace factorjury {

// "sums A B": the input file of the pair on standard output. "solve INPUT ANSWER [OUTPUT]": the
// answer file and, when named, the reference output of the test. "validate": whether standard
// input can be a test's input file, as factorcheck reads it. Leading options: --encoding,
// --help (the help on standard output, exit 0).
// Returns the exit code: 0 done, 1 the data refused, 2 a wrong command line, and under validate
// 42 valid, 43 not (with the reason); every message goes to standard error. A library reader that
// refuses the data ends the process itself, with 1 (43 under validate).
int RunFactorJury(const std::vector<std::string>& arguments);

}  // namespace factorjury
