// The floor of a dynamically linked C++ program: one line printed from memory taken with new, so
// that it loads the C++ run-time library as every checker does, built as a system that compiles
// checkers builds one (g++ -std=c++20 -O2 FILE).
#include <cstdio>
#include <cstring>
#include <memory>

int main() {
  static const char text[] = "ok  \r\n";
  auto line = std::make_unique<char[]>(sizeof text);
  std::memcpy(line.get(), text, sizeof text);
  return std::fputs(line.get(), stdout) < 0 ? 1 : 0;
}
