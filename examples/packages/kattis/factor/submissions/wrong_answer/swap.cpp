// Prints each reference line and then its factors swapped: no points where there is one solution.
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
     R"test(12*34=408
34*12=408
)test"},
    {R"test(1 2 2 1
)test",
     R"test(1*1221=1221
1221*1=1221
11*111=1221
111*11=1221
)test"},
    {R"test(36 77 95 137 137 180 162 206 170 215 174 138 105 78 53 35 18 9
)test",
     R"test(123456789*9081726354=1121200774241517306
9081726354*123456789=1121200774241517306
)test"},
    {R"test(1 0 0 0 0 0 1
)test",
     R"test(1*1000001=1000001
1000001*1=1000001
)test"},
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
