// factorcheck: judges the list of factor pairs whose carry-less product gives the test's column
// sums.
#include "checklib/checklib.h"
#include "solutions.h"

int main(int argc, char** argv) {
  checklib::Settings run = checklib::Startup(argc, argv, {.ReferenceAnswers = true, .Places = false});
  factorcheck::ReadJuryData(run.Call.Answer);
  factorcheck::CheckSolutions();
}
