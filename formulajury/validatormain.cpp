// formulavalidator: the formula problem's input validator for a problem package, the strict
// reading of formulajury's validate on the library's validator start-up.
#include "checklib/validator.h"
#include "jury.h"

int main(int argc, char** argv) {
  checklib::ValidatorStartup(argc, argv);
  formulajury::ReadValidStatements();
  checklib::FinishValid();
}
