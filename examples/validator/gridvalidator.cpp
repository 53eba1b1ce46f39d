// gridvalidator: the input validator of a shortest-path problem. A test's input is
//   n m                 two integers, 1 <= n, m <= 1000
//   n lines of m cells  each '.' (free) or '#' (a wall)
//   r1 c1 r2 c2         the start and the goal, 1 <= r <= n, 1 <= c <= m, both free
// with single spaces between the values, each line ended by LF, and nothing after the last.
// Exit code 42: valid; 43: invalid, the reason and its place on standard error.
#include <cstdint>
#include <string>
#include <vector>

#include "checklib/checklib.h"

using namespace checklib;

namespace {

// A cell given by its row and column, read as "r c"; a wall there makes the input invalid.
void ReadFreeCell(const std::vector<std::string>& grid, std::string_view rowName, std::string_view columnName) {
  auto n = static_cast<std::int64_t>(grid.size()), m = static_cast<std::int64_t>(grid[0].size());
  TextPlace at = InputFile.PlaceOfCurrent();
  std::int64_t r = ReadInt64(InputFile, 1, n, {rowName});
  ReadSpace(InputFile);
  std::int64_t c = ReadInt64(InputFile, 1, m, {columnName});
  if (grid[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] != '.')
    FinishInvalid(ShortString(rowName) + " " + ShortString(columnName) + Cp866<": клетка занята">, at);
}

}  // namespace

int main(int argc, char** argv) {
  ValidatorStartup(argc, argv);
  std::int64_t n = ReadInt64(InputFile, 1, 1000, {"n"});
  ReadSpace(InputFile);
  std::int64_t m = ReadInt64(InputFile, 1, 1000, {"m"});
  ReadLineEnd(InputFile);
  std::vector<std::string> grid;
  for (std::int64_t i = 0; i < n; ++i) {
    TextPlace at = InputFile.PlaceOfCurrent();
    std::string row = ReadWholeLine(InputFile, static_cast<std::size_t>(m), {Cp866<"строка поля">});
    if (std::ssize(row) != m) FinishInvalid(Cp866<"В строке поля меньше m клеток">, at);
    if (auto bad = row.find_first_not_of(".#"); bad != std::string::npos)
      FinishInvalid(Cp866<"Клетка не \".\" и не \"#\"">, {at.Line, at.Column + static_cast<std::int64_t>(bad)});
    grid.push_back(row);
  }
  ReadFreeCell(grid, "r1", "c1");
  ReadSpace(InputFile);
  ReadFreeCell(grid, "r2", "c2");
  ReadLineEnd(InputFile);
  FinishValid();
}
