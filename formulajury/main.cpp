// formulajury: makes the answer file and a reference output of a formula-problem test.
#include <string>
#include <vector>

#include "jury.h"

int main(int argc, char** argv) {
  return formulajury::RunFormulaJury(std::vector<std::string>(argv + 1, argv + argc));
}
