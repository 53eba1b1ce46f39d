// factorcheck: judges the list of factor pairs whose carry-less product gives the test's column
// sums.
#include "checklib/checklib.h"
#include "solutions.h"

int main(int argc, char** argv) {
  checklib::Startup(argc, argv);
  factorcheck::ReadJuryData(checklib::CallProtocol.Answer);
  factorcheck::CheckSolutions();
}
