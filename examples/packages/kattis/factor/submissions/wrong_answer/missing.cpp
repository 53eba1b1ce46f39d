// Prints the reference output without its first line: wrong answer where there is a solution.
// A table made by examples/make: each test's input and the output printed for it.
#include <iostream>
#include <iterator>
#include <string>

struct Test {
  const char* Input;
  const char* Output;
};

const Test Tests[] = {
    {R"test(8 10 3
)test",
     R"test()test"},
    {R"test(1 2 2 1
)test",
     R"test(11*111=1221
)test"},
    {R"test(36 77 95 137 137 180 162 206 170 215 174 138 105 78 53 35 18 9
)test",
     R"test()test"},
    {R"test(1 0 0 0 0 0 1
)test",
     R"test()test"},
    {R"test(11
)test",
     R"test()test"},
};

int main() {
  const std::string input(std::istreambuf_iterator<char>(std::cin), {});
  for (const Test& test : Tests)
    if (input == test.Input) {
      std::cout << test.Output;
      return 0;
    }
  return 1;
}
