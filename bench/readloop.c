/* The read baseline: reads the named file to its end with read() into a 128 KiB buffer, as the
   checkers' files do, and touches nothing else. */
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static char buffer[1 << 17];
  if (argc != 2) return 2;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  return 0;
}
