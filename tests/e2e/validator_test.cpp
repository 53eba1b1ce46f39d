// The example input validator, examples/validator, built in this tree: a valid input gives 42
// and nothing written; each kind of fault 43 with its reason and place on standard error; a
// failure of the validator itself 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace {

using e2e::Case;

const std::string Grid = "3 4\n..#.\n.##.\n....\n";

// Fields not set here keep the defaults of Case; a row that needs another one changes the returned
// value in a lambda called on the spot.
Case Validate(std::string name, std::string input, int exit, std::string stderrText,
              std::vector<std::string> args = {}) {
  Case c;
  c.Name = std::move(name);
  c.Program = "gridvalidator";
  c.Args = std::move(args);
  c.ExitCode = exit;
  c.Stdin = std::move(input);
  c.Stderr = std::move(stderrText);
  return c;
}

// Places count from 1 and name where the refused item begins: in "3 1001" m starts at column 3,
// while "1 1 3 4" with no line end is 7 characters long, so the missing end is at column 8.
const Case Cases[] = {
    Validate("valid", Grid + "1 1 3 4\n", 42, ""),
    Validate("valid, the smallest", "1 1\n.\n1 1 1 1\n", 42, ""),
    [] {
      // Same input and result as the first row, so only the way standard input is delivered
      // differs.
      Case c = Validate("valid through a pipe", Grid + "1 1 3 4\n", 42, "");
      c.StdinPipe = true;
      return c;
    }(),
    Validate("n below its range", "0 4\n", 43, "Значение n = 0 вне отрезка [1, 1000] (строка 1, столбец 1)\n"),
    Validate("m above its range", "3 1001\n", 43,
             "Значение m = 1001 вне отрезка [1, 1000] (строка 1, столбец 3)\n"),
    Validate("a leading zero", "03 4\n", 43, "Вместо \"03\" ожидалось: целое число n (строка 1, столбец 1)\n"),
    Validate("two spaces", "3  4\n", 43,
             "Вместо символа с кодом 32 ожидалось: целое число m (строка 1, столбец 3)\n"),
    Validate("a CR LF line end", "3 4\r\n", 43, "Ожидался конец строки (строка 1, столбец 4)\n"),
    Validate("a row too long", "3 4\n..#..\n", 43, "Строка строка поля длиннее 4 символов (строка 2, столбец 1)\n"),
    Validate("a row too short", "3 4\n..#\n", 43, "В строке поля меньше m клеток (строка 2, столбец 1)\n"),
    Validate("a bad cell", "3 4\n..#.\n.#x.\n", 43, "Клетка не \".\" и не \"#\" (строка 3, столбец 3)\n"),
    Validate("the start on a wall", Grid + "1 3 3 4\n", 43, "r1 c1: клетка занята (строка 5, столбец 1)\n"),
    Validate("a row past n", Grid + "4 1 3 4\n", 43, "Значение r1 = 4 вне отрезка [1, 3] (строка 5, столбец 1)\n"),
    Validate("no last line end", Grid + "1 1 3 4", 43, "Ожидался конец строки (строка 5, столбец 8)\n"),
    Validate("a blank line after the end", Grid + "1 1 3 4\n\n", 43,
             "Ожидался конец файла (строка 6, столбец 1)\n"),
    Validate("empty", "", 43, "Неожиданный конец файла, ожидалось: целое число n (строка 1, столбец 1)\n"),
    [] {  // the message in UTF-8 too
      // The three bytes are one character, filling the single cell of a 1 by 1 grid. The expected
      // fault is therefore the bad cell, not a row longer than m.
      Case c = Validate("utf-8: a character outside CP866", "1 1\n\xE2\x82\xAC\n", 43,
                        "Клетка не \".\" и не \"#\" (строка 2, столбец 1)\n", {"--encoding=utf-8"});
      c.Utf8Texts = true;
      return c;
    }(),
    Validate("the validator's own flags are left to it", Grid + "1 1 3 4\n", 42, "", {"--encoding=cp866", "flag"}),
    Validate("a bad encoding", Grid, 1, "ОШИБКА --encoding=latin1: неверное значение\n",
             {"--encoding=latin1"}),
};

E2E_TABLE(Validator, Cases);

}  // namespace
