// formulacheck: judges the answer, the formula and its reading in the formula problem.
#include "checklib/checklib.h"
#include "formula.h"

int main(int argc, char** argv) {
  checklib::Startup(argc, argv,
                    {formulacheck::ItemsPassed, formulacheck::ItemCount, checklib::FileReading::Again});
  formulacheck::CheckOutput(checklib::CallProtocol.Answer);
}
