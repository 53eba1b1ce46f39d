// formulacheck reads its files again from their start when the first line needs its second try
// (the output and the answer) and, with the reference as the answer, after counting the input's
// statements. A file that is a stream (a pipe named /dev/stdin, a FIFO) cannot be opened again:
// every row here gives one file as a stream and expects exactly what the same bytes in a file on
// disk give, under each testing system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

using e2e::Case;
using e2e::File;

// One statement; the answer's short answer "(Да)" passes the output's "Да" only on the second
// try, which drops the "(" and lets the ")" pass.
const std::string InputText = "Вопрос\nA Петя () пойдет\n";
const std::string AnswerText = "1\n(Да)\n0 1\n";
const std::string Passes = "Да\nA\nПетя пойдет\n";
const std::string SecondAndThird = "Нет\nA\nПетя пойдет\n";  // the first line fails both tries
// A reference output whose short answer, like the answer's, needs the second try.
const std::string Reference = "(Да)\nA\nПетя пойдет\n";

enum class Verdict { Ok, Pc3 };
enum class Stream { Pipe, Fifo };  // a pipe on standard input named /dev/stdin, or a FIFO
enum class Role { Input, Output, Answer };

const std::string Pc3Line = "PC3 Частично верный ответ Прошли только второй и третий пункт";

struct Channels {
  int Exit;
  std::string Stdout;
  std::string Stderr;
  std::optional<std::string> Feedback = std::nullopt;  // fb/judgemessage.txt
};

struct System {
  std::string Name;
  Channels Ok;
  Channels Pc3;
};

const std::vector<System> Systems = {
    {"classic", {0, "ok  \r\n", ""}, {9, Pc3Line + " \r\n", ""}},
    {"ejudge", {0, "ok\n", ""}, {5, Pc3Line + "\n", ""}},
    {"dmoj", {0, "ok\n", ""}, {7, Pc3Line + "\n", "partial 2/3\n"}},
    {"cms", {0, "1.0\n", "ok\n"}, {0, "0.666667\n", Pc3Line + "\n"}},
    {"kattis", {42, "", "", "ok\n"}, {43, "", "", Pc3Line + "\n"}},
};

std::string RoleName(Role role) {
  switch (role) {
    case Role::Input: return "input";
    case Role::Output: return "output";
    case Role::Answer: return "answer";
  }
  return "";
}

// The call of the system with the three names; kattis takes the output on standard input.
std::vector<std::string> Call(const std::string& system, bool reference, const std::string& in,
                              const std::string& out, const std::string& ans) {
  std::vector<std::string> args = {"--judge=" + system, "--encoding=utf-8"};
  if (reference) args.push_back("--answer=reference");
  if (system == "cms") args.insert(args.end(), {in, ans, out});
  else if (system == "kattis") args.insert(args.end(), {in, ans, "fb"});
  else args.insert(args.end(), {in, out, ans});
  return args;
}

// The row: the role's file given as the stream, the other two as files on disk.
Case StreamRow(const System& system, Role role, Stream stream, bool reference,
               const std::string& output, Verdict verdict) {
  const std::string answer = reference ? Reference : AnswerText;
  const std::string bytes = role == Role::Input ? InputText : role == Role::Output ? output : answer;
  const std::string streamName = stream == Stream::Pipe ? "/dev/stdin" : RoleName(role) + ".fifo";
  auto name = [&](Role r, const std::string& plain) { return r == role ? streamName : plain; };
  const Channels& expected = verdict == Verdict::Ok ? system.Ok : system.Pc3;
  Case c{system.Name + ": the " + RoleName(role) + " through a " +
             (stream == Stream::Pipe ? "pipe on /dev/stdin" : "FIFO") +
             (reference ? ", the reference as the answer" : "") +
             (verdict == Verdict::Ok ? ", ok" : ", PC3"),
         "formulacheck",
         Call(system.Name, reference, name(Role::Input, "in.txt"), name(Role::Output, "out.txt"),
              name(Role::Answer, "ans.txt")),
         {{"fb", "", false, true}},
         expected.Exit,
         expected.Stdout};
  c.Stderr = expected.Stderr;
  c.Utf8Texts = true;
  c.Written = {{"fb/judgemessage.txt", expected.Feedback}};
  for (auto [r, plain, text] : {std::tuple{Role::Input, "in.txt", InputText},
                                {Role::Output, "out.txt", output},
                                {Role::Answer, "ans.txt", answer}}) {
    if (r == Role::Output && system.Name == "kattis") continue;  // on standard input below
    if (r != role) c.Files.push_back({plain, text, true});
    else if (stream == Stream::Fifo) c.Files.push_back({streamName, text, true, false, e2e::Node::FedFifo});
  }
  if (system.Name == "kattis") c.Stdin = output;
  else if (stream == Stream::Pipe) c.Stdin = bytes;
  c.StdinPipe = stream == Stream::Pipe;
  return c;
}

std::vector<Case> StreamRows() {
  std::vector<Case> rows;
  struct Kind {
    Role Streamed;
    bool Reference;
    const std::string& Output;
    Verdict Expected;
  };
  const Kind kinds[] = {
      {Role::Output, false, Passes, Verdict::Ok},   {Role::Output, false, SecondAndThird, Verdict::Pc3},
      {Role::Answer, false, Passes, Verdict::Ok},   {Role::Answer, true, Passes, Verdict::Ok},
      {Role::Input, true, Passes, Verdict::Ok},     {Role::Input, true, SecondAndThird, Verdict::Pc3},
  };
  for (const System& system : Systems)
    for (const Kind& k : kinds) {
      // Under kattis standard input is the output, and any other file can be a FIFO only.
      std::vector<Stream> streams = {Stream::Pipe, Stream::Fifo};
      if (system.Name == "kattis")
        streams = {k.Streamed == Role::Output ? Stream::Pipe : Stream::Fifo};
      for (Stream stream : streams)
        rows.push_back(StreamRow(system, k.Streamed, stream, k.Reference, k.Output, k.Expected));
    }
  // The kept bytes end inside the output, whose rest the stream gives: a first line on its second
  // try, then half a megabyte of blank lines after the reading.
  Case longPipe = StreamRow(Systems[0], Role::Output, Stream::Pipe, false,
                            Passes + std::string(500000, '\n'), Verdict::Ok);
  longPipe.Name = "classic: a long output through a pipe, read on past the bytes kept";
  rows.push_back(longPipe);
  // factorcheck reads its answer once: a malformed byte right after its data, never taken, is
  // no fault however the pipe's pieces fall.
  Case factor{"factorcheck: a malformed byte after the answer's data through a pipe", "factorcheck",
              {"--encoding=utf-8", "in.txt", "out.txt", "/dev/stdin"},
              {{"in.txt", "8 10 3\n", true}, {"out.txt", "12*34=408\n", true}}, 0, "ok  \r\n"};
  factor.Stdin = "1\n408\n\xFF";
  factor.StdinPipe = true;
  factor.Utf8Texts = true;
  rows.push_back(factor);
  return rows;
}

// Why a row cannot run under E2E_RUNNER (wine): a Windows program has no /dev/stdin to open, and
// wine does not hand it a FIFO as the stream it is. "" when it can.
std::string NotUnderWine(const Case& c) {
  if (std::getenv("E2E_RUNNER") == nullptr) return "";
  for (const std::string& a : c.Args)
    if (a == "/dev/stdin") return "a Windows program has no /dev/stdin to open by name";
  for (const File& f : c.Files)
    if (f.Made == e2e::Node::FedFifo) return "wine does not hand a Windows program a FIFO as a stream";
  return "";
}

class Streams_ : public testing::TestWithParam<Case> {};
TEST_P(Streams_, Runs) {
  if (std::string why = NotUnderWine(GetParam()); !why.empty()) GTEST_SKIP() << why;
  EXPECT_EQ(e2e::RunCase(GetParam()), "");
}
INSTANTIATE_TEST_SUITE_P(Cases, Streams_, testing::ValuesIn(StreamRows()),
                         [](const testing::TestParamInfo<Case>& row) {
                           return e2e::TestName(row.param.Name);
                         });

}  // namespace
