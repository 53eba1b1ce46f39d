// Prints a line with no multiplication sign: presentation error.
#include <iostream>

int main() {
  std::cout << "12 34\n";
}
