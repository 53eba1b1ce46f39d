// formulacheck: judges the answer, the formula and its reading in the formula problem.
#include "checklib/checklib.h"
#include "formula.h"

int main(int argc, char** argv) {
  checklib::Settings run = checklib::Startup(argc, argv,
                                             {.Points = formulacheck::ItemsPassed,
                                              .MaxPoints = formulacheck::ItemCount,
                                              .Reading = checklib::FileReading::Again,
                                              .ReferenceAnswers = true,
                                              .Places = false});
  formulacheck::CheckOutput(run);
}
