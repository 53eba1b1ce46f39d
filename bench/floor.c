/* The start-up floor: a static program with no C library, from _start straight to exit. The
   system call is x86-64's exit_group; build with -static -nostdlib. */
void _start(void) {
  __asm__ volatile("mov $231, %eax\n\txor %edi, %edi\n\tsyscall");
  __builtin_unreachable();
}
