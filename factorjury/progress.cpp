// The progress line of a long search.
#include "progress.h"

#include <cmath>
#include <utility>

#include "checklib/checklib.h"

namespace factorjury {

using checklib::Cp866;

std::string ProgressLine(double done, std::size_t found) {
  std::string line = "\r";
  line += Cp866<"Поиск: ">;
  // Rounded down, so 0.999 shows 99 and 100 appears only when done reaches 1.
  line += std::to_string(static_cast<int>(std::floor(done * 100)));
  line += Cp866<"%, найдено решений: ">;
  line += std::to_string(found);
  return line;
}

ProgressDisplay::ProgressDisplay(bool terminal, std::chrono::milliseconds delay, Writer write)
    : Terminal(terminal),
      Delay(delay),
      Write(std::move(write)),
      Start(std::chrono::steady_clock::now()) {}

void ProgressDisplay::Update(double done, std::size_t found) {
  if (!Terminal || std::chrono::steady_clock::now() - Start < Delay) return;
  std::string line = ProgressLine(done, found);
  Write(line);
  // In code page 866 each character is one byte, so the size also counts screen columns, plus one
  // for the CR.
  Width = line.size();
}

void ProgressDisplay::End() {
  if (Width > 0) {
    // A Width of 30 gives CR, 29 spaces and CR: the spaces cover the line and the last CR puts the
    // cursor back at its start.
    std::string blank(Width + 1, ' ');  // the line is its CR and Width - 1 characters
    blank.front() = '\r';
    blank.back() = '\r';
    Write(blank);
  }
  Width = 0;
}

}  // namespace factorjury
