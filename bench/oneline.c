/* The start-up baseline: a static C program that prints one line and exits. */
#include <unistd.h>

int main(void) {
  static const char line[] = "ok  \r\n";
  return write(1, line, sizeof line - 1) == sizeof line - 1 ? 0 : 1;
}
