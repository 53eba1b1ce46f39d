// factorjury: makes the input and answer files of a factor test and a reference output that
// factorcheck accepts.
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
  return factorjury::RunFactorJury(std::vector<std::string>(argv + 1, argv + argc));
}
