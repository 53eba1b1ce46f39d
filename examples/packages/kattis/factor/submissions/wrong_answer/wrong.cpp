// Prints a solution whose factors give another product: wrong answer.
#include <iostream>

int main() {
  std::cout << "1*1=1\n";
}
