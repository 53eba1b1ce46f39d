// The progress of a long search, on standard error when that is a terminal: a line rewritten in
// place once the search has run for over a second, cleared when it ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace factorjury {

// How long a search runs before its progress is shown.
inline constexpr std::chrono::milliseconds ProgressDelay{1000};

// The progress line: a carriage return, the share done in whole percent, the solutions so far.
std::string ProgressLine(double done, std::size_t found);

// Shows progress lines through write once delay has passed since it was made, and only when
// terminal is true.
class ProgressDisplay {
 public:
  using Writer = std::function<void(std::string_view)>;
  ProgressDisplay(bool terminal, std::chrono::milliseconds delay, Writer write);
  void Update(double done, std::size_t found);
  // Clears the line if one was shown.
  void End();

 private:
  bool Terminal;
  std::chrono::milliseconds Delay;
  Writer Write;
  std::size_t Width = 0;  // of the line last shown; 0: none is shown
  std::chrono::steady_clock::time_point Start;
};

}  // namespace factorjury
