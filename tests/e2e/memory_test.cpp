// Running out of memory end to end: under an address-space limit a little above what a trivial
// run needs, both programs still judge small tests, and a formula too deep for the limit ends as
// a failure of the check with its message, never as an abort.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "checklib/portable.h"
#include "harness.h"

namespace {

using e2e::Case;
using e2e::Three;

// A trivial run of either program takes about 1.5 MB of address space: the static program's
// image, its three file buffers, the stack and a first piece of the heap.
constexpr std::size_t Limit = std::size_t{2} << 20;

const std::string Letters = "ABCDEFGHIJ";

// Ten statements, and an answer whose truth table is false on all 1,024 rows.
const std::string TenStatements =
    "Утверждения\r\nA альфа\r\nB бета\r\nC гамма\r\nD дельта\r\nE эпсилон\r\nF дзета\r\nG эта\r\n"
    "H тета\r\nI йота\r\nJ каппа\r\n";
const std::string FalseAnswer = [] {
  std::string rows;
  for (int i = 0; i < 32; ++i) {
    for (int j = 0; j < 32; ++j) rows += j == 0 ? "0" : " 0";
    rows += "\r\n";
  }
  return "10\r\nДа\r\n" + rows;
}();

// A&(B|(C&(D|...A))) over the ten letters, nested 12,000 levels deep: its nodes, and the
// operands waiting while it is parsed and evaluated, need several times the limit's spare room.
const std::string DeepFormula = [] {
  std::string f;
  for (int i = 0; i < 12000; ++i) f += Letters.substr(i % 10, 1) + (i % 2 == 0 ? "&(" : "|(");
  return f + "A" + std::string(12000, ')');
}();

Case Formula(std::string name, std::string output, int exit, std::string out,
             std::optional<std::size_t> limit) {
  Case c{std::move(name), "formulacheck", Three,
         {{"in.txt", TenStatements}, {"out.txt", std::move(output)}, {"ans.txt", FalseAnswer}},
         exit, std::move(out)};
  c.AddressSpaceLimit = limit;
  return c;
}

const std::string NonePassed = "WA Неверный ответ Не прошел ни один пункт \r\n";

// Half a megabyte of arguments, which the programs copy before they know what the call is: under
// LongArgumentsLimit the copies cannot be made, yet the C library's own start-up, which needs
// the arguments' room beside its own, still succeeds.
const std::vector<std::string> LongArguments(5, std::string(100000, 'x'));
constexpr std::size_t LongArgumentsLimit = 2400000;

Case WithLongArguments(std::string name, std::string program, std::vector<std::string> args,
                       int exit, std::string out, std::string err, bool utf8Texts = false) {
  args.insert(args.end(), LongArguments.begin(), LongArguments.end());
  Case c{std::move(name), std::move(program), std::move(args),
         {{"in.txt", "8 10 3\r\n"}, {"out.txt", "12*34=408\r\n"}, {"ans.txt", "1\r\n408\r\n"},
          {"fb", "", false, true}},
         exit, std::move(out)};
  c.Stderr = std::move(err);
  c.Utf8Texts = utf8Texts;
  c.AddressSpaceLimit = LongArgumentsLimit;
  return c;
}

const std::vector<Case> Memory = {
    WithLongArguments("arguments too long for memory fail the check", "factorcheck", e2e::Three,
                      5, "ОШИБКА Недостаточно памяти \r\n", ""),
    WithLongArguments("arguments too long for memory under cms", "formulacheck",
                      {"--judge=cms", "in.txt", "ans.txt", "out.txt"}, 1, "",
                      "ОШИБКА Недостаточно памяти\n", true),
    WithLongArguments("arguments too long for memory under kattis", "factorcheck",
                      {"--judge=kattis", "in.txt", "ans.txt", "fb"}, 1, "",
                      "ОШИБКА Недостаточно памяти\n", true),
    WithLongArguments("arguments too long for memory refused by factorjury", "factorjury",
                      {"solve"}, 1, "", "factorjury: Недостаточно памяти\n"),
    WithLongArguments("arguments too long for memory refused by formulajury", "formulajury",
                      {"make"}, 1, "", "formulajury: Недостаточно памяти\n"),
    Formula("trivial formula run within the limit", "Нет\r\n\r\n", 1, NonePassed, Limit),
    Formula("deep formula without a limit", "Нет\r\n" + DeepFormula + "\r\n", 1, NonePassed,
            std::nullopt),
    Formula("deep formula past the limit fails the check", "Нет\r\n" + DeepFormula + "\r\n", 5,
            "ОШИБКА Недостаточно памяти \r\n", Limit),
    [] {
      Case c{"trivial factor run within the limit", "factorcheck", Three,
             {{"in.txt", "8 10 3\r\n"}, {"out.txt", "12*34=408\r\n"}, {"ans.txt", "1\r\n408\r\n"}},
             0, "ok  \r\n"};
      c.AddressSpaceLimit = Limit;
      return c;
    }(),
};

class Memory_ : public testing::TestWithParam<Case> {};

TEST_P(Memory_, Runs) {
  if (checklib::AddressSanitizerBuild)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit here";
  // wine reserves far more address space than a limit here before it starts the program at all.
  if (GetParam().AddressSpaceLimit && std::getenv("E2E_RUNNER") != nullptr)
    GTEST_SKIP() << "an address-space limit stops wine, E2E_RUNNER, before the program starts";
  EXPECT_EQ(e2e::RunCase(GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Memory_, testing::ValuesIn(Memory),
                         [](const testing::TestParamInfo<Case>& row) {
                           return e2e::TestName(row.param.Name);
                         });

}  // namespace
