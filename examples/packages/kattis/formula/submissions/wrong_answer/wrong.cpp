// Prints a wrong short answer and a formula that is never true: no item passed.
#include <iostream>

int main() {
  std::cout << "?\nA&!A\n?\n";
}
