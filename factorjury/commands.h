// The tool's command line and its two commands.
#pragma once

#include <string>
#include <vector>

namespace factorjury {

// What the command line asks for: the options read, and the operands in their order.
struct Invocation {
  std::vector<std::string> Operands;
  std::string Error;  // empty unless the command line is wrong
};

// Reads the options (each "--name=value", before or among the operands) and collects the rest.
Invocation ParseCommandLine(const std::vector<std::string>& arguments);

// "sums A B": the input file of the pair on standard output. "solve INPUT ANSWER [OUTPUT]": the
// answer file and, when named, the reference output of the test. Returns the exit code: 0 done,
// 1 the data refused, 2 a wrong command line; every message goes to standard error.
int RunFactorJury(const std::vector<std::string>& arguments);

}  // namespace factorjury
