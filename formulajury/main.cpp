// formulajury: makes the answer file and a reference output of a formula-problem test.
#include "jury.h"

int main(int argc, char** argv) {
  return formulajury::RunFormulaJury(jury::ToolArguments(argc, argv));
}
