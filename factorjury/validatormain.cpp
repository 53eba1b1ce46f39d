// factorvalidator: the factor problem's input validator for a problem package, the strict reading
// of factorjury's validate on the library's validator start-up.
#include "checkedinput.h"
#include "checklib/validator.h"

int main(int argc, char** argv) {
  checklib::ValidatorStartup(argc, argv);
  factorjury::ReadValidSums();
  checklib::FinishValid();
}
