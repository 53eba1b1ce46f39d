/* The tail baseline: reads a file to its end in blocks of 128 KiB and does nothing else. */
#include <fcntl.h>
#include <unistd.h>

static char block[1 << 17] __attribute__((aligned(4096)));

int main(int argc, char** argv) {
  int fd = argc > 1 ? open(argv[1], O_RDONLY) : -1;
  if (fd < 0) return 1;
  while (read(fd, block, sizeof block) > 0) {
  }
  return 0;
}
