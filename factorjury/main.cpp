// factorjury: makes the input and answer files of a factor test and a reference output that
// factorcheck accepts.
#include "commands.h"
#include "jury/jury.h"

int main(int argc, char** argv) {
  return factorjury::RunFactorJury(jury::ToolArguments(argc, argv));
}
