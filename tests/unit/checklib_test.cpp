// The library's pure functions and its reading of real files, in-process; built once against
// each build of the library.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "checklib/blankscan.h"
#include "checklib/checklib.h"
#include "checklib/platform.h"
#include "deathtest.h"
#include "tempfiles.h"
#include "testpipe.h"

using namespace checklib;

namespace {

struct IntRow {
  const char* Token;
  bool Valid;
  std::int32_t Value;
};

TEST(ParseLongInt, FollowsTheIntegerSyntax) {
  const IntRow rows[] = {
      {"0", true, 0},
      {"-12", true, -12},
      {"+7", true, 7},
      {"007", true, 7},
      {"-0", true, 0},
      {"$1F", true, 31},
      {"$1f", true, 31},
      {"-$10", true, -16},
      {"+$a", true, 10},
      {"$FFFFFFFF", true, -1},
      {"$7FFFFFFF", true, 2147483647},
      {"$80000000", true, -2147483647 - 1},
      {"-$80000000", true, -2147483647 - 1},
      {"-$FFFFFFFF", true, 1},
      {"$000000000001", true, 1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"0000000000002147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999", false, 0},
      {"$100000000", false, 0},
      {"$", false, 0},
      {"-$", false, 0},
      {"", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"+-1", false, 0},
      {"--1", false, 0},
      {"12;", false, 0},
      {"1e3", false, 0},
      {"3.0", false, 0},
      {"1,5", false, 0},
      {"$G", false, 0},
      {"$-1", false, 0},
      {"12a", false, 0},
      {"0x10", false, 0},
      {" 1", false, 0},
  };
  for (const IntRow& r : rows) {
    std::int32_t value = 12345;
    EXPECT_EQ(ParseLongInt(r.Token, value), r.Valid) << r.Token;
    if (r.Valid) {
      EXPECT_EQ(value, r.Value) << r.Token;
    }
  }
}

TEST(ShortString, KeepsTheFirst255Bytes) {
  std::string long300(300, 'x');
  ShortString s(long300);
  EXPECT_EQ(s.size(), 255u);
  ShortString a(std::string(200, 'a'));
  ShortString joined = a + std::string(100, 'b');
  EXPECT_EQ(joined.size(), 255u);
  EXPECT_EQ(joined[199], 'a');
  EXPECT_EQ(joined[200], 'b');
  joined += 'c';
  EXPECT_EQ(joined.size(), 255u);
  EXPECT_EQ(joined[254], 'b');
  ShortString copy = joined;
  EXPECT_EQ(copy, joined);
  ShortString e("abcdef");
  e.Erase(1, 2);
  EXPECT_EQ(e, "adef");
  e.Erase(3, 10);
  EXPECT_EQ(e, "ade");
}

TEST(CommentLine, IsCutAt255Bytes) {
  EXPECT_EQ(CommentLine(""), "  \r\n");
  EXPECT_EQ(CommentLine("abc"), " abc \r\n");
  struct Row {
    std::size_t CommentLength;
    std::string Tail;  // the last bytes of the line
  } rows[] = {
      {251, "x \r\n"}, {252, "x \r"}, {253, "x "}, {254, "xx"}, {255, "xx"},
  };
  for (const Row& r : rows) {
    ShortString line = CommentLine(ShortString(std::string(r.CommentLength, 'x')));
    std::string text(line.View());
    EXPECT_EQ(text.size(), std::min<std::size_t>(r.CommentLength + 4, 255)) << r.CommentLength;
    EXPECT_EQ(text.substr(text.size() - r.Tail.size()), r.Tail) << r.CommentLength;
  }
}

struct VerdictRow {
  int Code;
  bool Exhausted;
  int FinalCode;
  Colour LabelColour;
  std::string Description;
  std::string Comment;
  bool CheckFailed;
};

TEST(DecideVerdict, FollowsTheTableOfCodes) {
  const VerdictRow rows[] = {
      {0, true, 0, Colour::LightGreen, "ok", "c", false},
      {0, false, 2, Colour::LightCyan, std::string(Cp866<"PE Неверный формат вывода">),
       std::string(Cp866<"Лишняя информация в выходном файле">), false},
      {1, true, 1, Colour::LightRed, std::string(Cp866<"WA Неверный ответ">), "c", false},
      {2, true, 2, Colour::LightRed, std::string(Cp866<"PE Неверный формат вывода">), "c", false},
      {3, true, 5, Colour::LightRed, std::string(Cp866<"ОШИБКА">),
       std::string(Cp866<"Неверный код результата проверки">), true},
      {4, true, 5, Colour::LightRed, std::string(Cp866<"ОШИБКА">),
       std::string(Cp866<"Неверный код результата проверки">), true},
      {5, true, 5, Colour::LightRed, std::string(Cp866<"ОШИБКА">), "c", true},
      {6, true, 6, Colour::Yellow, std::string(Cp866<"PC Частично верный ответ">), "c", false},
      {7, true, 7, Colour::Yellow, std::string(Cp866<"PC1 Частично верный ответ">), "c", false},
      {9, true, 9, Colour::Yellow, std::string(Cp866<"PC3 Частично верный ответ">), "c", false},
      {127, true, 127, Colour::Yellow, std::string(Cp866<"PC121 Частично верный ответ">), "c", false},
      {-1, true, -1, Colour::Yellow, std::string(Cp866<"PC-7 Частично верный ответ">), "c", false},
      {-128, true, -128, Colour::Yellow, std::string(Cp866<"PC-134 Частично верный ответ">), "c",
       false},
  };
  for (const VerdictRow& r : rows) {
    Verdict v = DecideVerdict(static_cast<VerdictCode>(r.Code), "c", r.Exhausted);
    EXPECT_EQ(v.Code, r.FinalCode) << r.Code;
    EXPECT_EQ(v.LabelColour, r.LabelColour) << r.Code;
    EXPECT_EQ(v.Description, r.Description) << r.Code;
    EXPECT_EQ(v.Comment, r.Comment) << r.Code;
    EXPECT_EQ(v.CheckFailed, r.CheckFailed) << r.Code;
  }
}

TEST(ResultFileText, HasThreeLinesWithSignedCode) {
  Verdict v = DecideVerdict(-1, "why", true);
  EXPECT_EQ(ResultFileText(v, TextEncoding::Cp866), ".Result Number = -1\r\n.Result Description = PC-7" +
                                   std::string(Cp866<" Частично верный ответ">) +
                                   "\r\n.Check Comments = why\r\n");
}

TEST(ExitCode, DependsOnTheMode) {
  EXPECT_EQ(ExitCode(DecideVerdict(1, "", true), false), 1);
  EXPECT_EQ(ExitCode(DecideVerdict(1, "", true), true), 0);
  EXPECT_EQ(ExitCode(DecideVerdict(-1, "", true), false), 255);
  EXPECT_EQ(ExitCode(DecideVerdict(5, "", true), true), 5);
  EXPECT_EQ(ExitCode(DecideVerdict(3, "", true), false), 5);
}

TEST(UsageProgramName, KeepsTheBareName) {
  const std::string args = " <input file> <output file> <answer file> [<result file>]";
  EXPECT_EQ(UsageProgramName("C:\\TESTS\\CHECK.EXE"), "CHECK.EXE" + args);
  EXPECT_EQ(UsageProgramName("/usr/local/bin/factorcheck"), "factorcheck" + args);
  EXPECT_EQ(UsageProgramName("a\\b/c\\d.exe"), "d.exe" + args);
  EXPECT_EQ(UsageProgramName("check"), "check" + args);
  EXPECT_EQ(UsageProgramName(""), args);
}

// ---- reading real files in-process ----

// The blank scan of one set at one width over runs of its blanks (each kind alone, CR LF pairs and
// all mixed) of every length up to 300 and around the 512- and 4096-byte edges, starting at every
// offset within 32 bytes, each ended by the range's end or by a byte that is not a blank with
// blanks after it; then, after runs that end at the edges of 16-, 32-, 128- and 256-byte steps,
// every byte that is not a blank. Each case's bytes end where its range ends, so that the
// sanitizer build sees a read past it. The first wrong result, or "" when every span is right.
template <const BlankSet& Set>
std::string FirstWrongSpan(const CharSet& blanks, ScanWidth width) {
  std::vector<std::string> kinds;
  std::string mixed;
  for (char c : {Space, Tab, Lf, Cr})
    if (blanks.Has(c)) {
      kinds.emplace_back(1, c);
      mixed += c;
    }
  if (blanks.Has(Cr) && blanks.Has(Lf)) kinds.push_back("\r\n");
  kinds.push_back(mixed);
  auto run = [](const std::string& kind, std::size_t length) {
    std::string r;
    while (r.size() < length) r += kind;
    r.resize(length);
    return r;
  };
  auto wrong = [&](std::size_t offset, const std::string& bytes, std::size_t expected) -> std::string {
    // blanks are shown as ".", other bytes in hexadecimal
    std::vector<unsigned char> buffer(offset + bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.begin() + static_cast<std::ptrdiff_t>(offset));
    const unsigned char* p = buffer.data() + offset;
    std::size_t got = static_cast<std::size_t>(SpanBlanks<Set>(p, p + bytes.size(), width) - p);
    if (got == expected) return "";
    std::string shown;
    for (unsigned char c : bytes.substr(0, std::min<std::size_t>(bytes.size(), expected + 1))) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += blanks.Has(static_cast<char>(c)) ? "." : hex;
    }
    return "offset " + std::to_string(offset) + ", " + std::to_string(bytes.size()) + " bytes [" + shown +
           "]: spanned " + std::to_string(got) + ", expected " + std::to_string(expected);
  };
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 300; ++n) lengths.push_back(n);
  for (std::size_t n : {511, 512, 513, 4095, 4096, 4097}) lengths.push_back(n);
  const std::string enders[] = {"", "x", std::string(1, EndMarker), "\xA0", "-", std::string(1, '\0')};
  for (const std::string& kind : kinds)
    for (std::size_t n : lengths)
      for (const std::string& ender : enders)
        for (std::size_t offset = 0; offset < 32; ++offset) {
          std::string bytes = run(kind, n) + (ender.empty() ? "" : ender + run(kind, 40));
          if (auto w = wrong(offset, bytes, n); !w.empty()) return w;
        }
  for (std::size_t n : {0, 1, 15, 16, 17, 31, 32, 33, 127, 128, 129, 255, 256, 257, 300})
    for (int b = 0; b < 256; ++b) {
      if (blanks.Has(static_cast<char>(b))) continue;
      std::string bytes = run(mixed, n) + static_cast<char>(b) + run(" ", 200);
      if (auto w = wrong(0, bytes, n); !w.empty()) return w;
    }
  return "";
}

const CharSet FormulaBlanks{Tab, Space};

TEST(SpanBlanks, PortableScanStopsAtTheFirstNonBlank) {
  EXPECT_EQ(FirstWrongSpan<LineBlanks>(Blanks, ScanWidth::Portable), "");
  EXPECT_EQ(FirstWrongSpan<TabsAndSpaces>(FormulaBlanks, ScanWidth::Portable), "");
}

TEST(SpanBlanks, WideScanStopsAtTheFirstNonBlank) {
  if (WidestScan() != ScanWidth::Wide) GTEST_SKIP() << "this processor runs no 32-byte vector code";
  EXPECT_EQ(FirstWrongSpan<LineBlanks>(Blanks, ScanWidth::Wide), "");
  EXPECT_EQ(FirstWrongSpan<TabsAndSpaces>(FormulaBlanks, ScanWidth::Wide), "");
}

class Files : public TempFiles {};

TEST_F(Files, EmptyFileIsAtEndAtOnce) {
  CheckFile f;
  f.OpenCheckFile(Make(""), RoleInput, TextEncoding::Cp866);
  EXPECT_TRUE(f.Opened);
  EXPECT_TRUE(f.AtEnd());
  EXPECT_TRUE(f.SeekEnd());
}

TEST_F(Files, JuryFileThatDoesNotOpenFailsTheCheck) {
  CheckFile f;
  EXPECT_EXIT_SHOWING(f.OpenCheckFile("/nonexistent/file", RoleAnswer, TextEncoding::Cp866), 5,
                      Cp866<"ОШИБКА Отсутствует файл /nonexistent/file \r\n">);
  const std::string folder = std::filesystem::temp_directory_path().string();
  EXPECT_EXIT_SHOWING(f.OpenCheckFile(folder, RoleInput, TextEncoding::Cp866), 5,
                      std::string(Cp866<"ОШИБКА Отсутствует файл ">) + folder + " \r\n");
}

TEST_F(Files, DataEndsBeforeTheFirstByte26) {
  CheckFile f;
  f.OpenCheckFile(Make(std::string("ab\x1A" "cd", 5)), RoleInput, TextEncoding::Cp866);
  EXPECT_EQ(f.NextChar(), 'a');
  EXPECT_EQ(f.NextChar(), 'b');
  EXPECT_TRUE(f.AtEnd());
  EXPECT_EQ(f.ReadLine(), "");
}

TEST_F(Files, LineEndsReachTheReadersUnchanged) {
  CheckFile f;
  f.OpenCheckFile(Make("a\r\nb\nc\rd\n\re\r\r\nf"), RoleInput, TextEncoding::Cp866);
  const char* lines[] = {"a", "b", "c", "d", "", "e", "", "f", "", ""};
  for (const char* line : lines) EXPECT_EQ(f.ReadLine(), line);
  EXPECT_TRUE(f.AtEnd());
}

TEST_F(Files, ReadersKeepTheLookAhead) {
  CheckFile f;
  f.OpenCheckFile(Make("  -12 \t7\n$1F x"), RoleInput, TextEncoding::Cp866);
  EXPECT_EQ(f.ReadLongInt(), -12);
  EXPECT_EQ(f.CurChar(), ' ');
  EXPECT_EQ(f.ReadInteger(), 7);
  EXPECT_EQ(f.CurChar(), '\n');
  EXPECT_EQ(f.ReadLongInt(), 31);
  EXPECT_FALSE(f.SeekEnd());
  EXPECT_EQ(f.CurChar(), 'x');
  EXPECT_EQ(f.ReadWord(Blanks, Blanks), "x");
  EXPECT_TRUE(f.SeekEnd());
}

TEST_F(Files, LineOf255BytesIsRead) {
  CheckFile f;
  f.OpenCheckFile(Make(std::string(255, 'q') + "\r\nnext"), RoleInput, TextEncoding::Cp866);
  EXPECT_EQ(f.ReadLine(), std::string(255, 'q'));
  EXPECT_EQ(f.ReadLine(), "next");
}

TEST_F(Files, SkipLineHasNoLengthLimit) {
  CheckFile f;
  f.OpenCheckFile(Make(std::string(1000000, 'z') + "\r\nnext"), RoleInput, TextEncoding::Cp866);
  f.SkipLine();
  EXPECT_EQ(f.ReadLine(), "next");
  f.SkipLine();
  EXPECT_TRUE(f.AtEnd());
}

// Runs of text that straddle the buffer's refills are read as a single byte stream would be.
TEST_F(Files, ReadingAcrossBlockBoundaries) {
  std::string data;
  std::vector<std::string> lines;
  for (int i = 0; data.size() < 600000; ++i) {
    std::string line(static_cast<std::size_t>(i * 37 % 256), static_cast<char>('a' + i % 26));
    if (line.size() == 256) line.pop_back();
    lines.push_back(line);
    data += line;
    data += (i % 3 == 0) ? "\r\n" : (i % 3 == 1) ? "\n" : "\r";
    data += std::string(static_cast<std::size_t>(i % 7), ' ');
  }
  CheckFile f;
  f.OpenCheckFile(Make(data), RoleInput, TextEncoding::Cp866);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    f.SkipChars(CharSet{Space});
    ASSERT_EQ(f.ReadLine(), lines[i]) << "line " << i;
  }
  EXPECT_TRUE(f.SeekEnd());
}

// Integers that straddle the buffer's refills, with blank runs of every length around them, read
// as they would from a single byte stream, and each leaves the blank after it current.
TEST_F(Files, IntegersAcrossBlockBoundaries) {
  std::string data;
  std::vector<std::int32_t> values;
  std::vector<std::size_t> ends;  // the bytes up to the end of each number
  for (int i = 0; data.size() < 300000; ++i) {
    data += std::string(static_cast<std::size_t>(i % 5), " \t\r\n"[i % 4]);
    data += ' ';
    std::int32_t value = (i % 3 == 0 ? -1 : 1) * (i * 7919 % 2000003);
    values.push_back(value);
    data += std::to_string(value);
    ends.push_back(data.size());
  }
  data += '\n';
  CheckFile f;
  f.OpenCheckFile(Make(data), RoleInput, TextEncoding::Cp866);
#if CHECKLIB_COUNTING
  f.Consumed = 0;  // the opening counts its read of the first byte
#endif
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(f.ReadLongInt(), values[i]) << "number " << i;
    ASSERT_TRUE(Blanks.Has(f.CurChar())) << "number " << i;
#if CHECKLIB_COUNTING
    ASSERT_EQ(f.Consumed, static_cast<std::int64_t>(ends[i])) << "number " << i;
#endif
  }
  EXPECT_TRUE(f.SeekEnd());
}

TEST_F(Files, SeekEndOverManyBlocksOfBlanks) {
  std::string blanks;
  for (int i = 0; i < 300000; ++i) blanks += " \t\r\n"[i % 4];
  CheckFile a;
  a.OpenCheckFile(Make(blanks), RoleInput, TextEncoding::Cp866);
  EXPECT_TRUE(a.SeekEnd());
  CheckFile b;
  b.OpenCheckFile(Make(blanks + "x" + blanks), RoleInput, TextEncoding::Cp866);
  EXPECT_FALSE(b.SeekEnd());
  EXPECT_EQ(b.NextChar(), 'x');
  EXPECT_TRUE(b.SeekEnd());
  CheckFile c;  // a byte 26 after the blanks ends the data: nothing after it counts
  c.OpenCheckFile(Make(blanks + "\x1A" + "x"), RoleInput, TextEncoding::Cp866);
  EXPECT_TRUE(c.SeekEnd());
}

TEST_F(Files, SeekEndStopsAtTheFirstNonBlankWhereverItStands) {
  for (std::size_t k = 0; k < 140; ++k) {
    std::string blanks;
    for (std::size_t i = 0; i < k; ++i) blanks += " \t\r\n"[i % 4];
    CheckFile f;
    f.OpenCheckFile(Make(blanks + "x" + std::string(70, ' ') + "y"), RoleInput, TextEncoding::Cp866);
    EXPECT_FALSE(f.SeekEnd()) << k;
    EXPECT_EQ(f.NextChar(), 'x') << k;
    EXPECT_FALSE(f.SeekEnd()) << k;
    EXPECT_EQ(f.NextChar(), 'y') << k;
    EXPECT_TRUE(f.SeekEnd()) << k;
#if CHECKLIB_COUNTING
    EXPECT_EQ(f.Consumed, static_cast<std::int64_t>(k + 73)) << k;
#endif
  }
}

// Every byte but the four blanks (and 26, which ends the data) stops a run of blanks, in the
// first bytes of a run, inside its long stretches and in what follows them.
TEST_F(Files, EveryOtherByteEndsARunOfBlanks) {
  for (std::size_t position : {3, 40, 300, 700}) {
    std::string blanks;
    for (std::size_t i = 0; i < position; ++i) blanks += " \t\r\n"[i % 4];
    for (int b = 0; b < 256; ++b) {
      char c = static_cast<char>(b);
      if (Blanks.Has(c) || c == EndMarker) continue;
      CheckFile f;
      f.OpenCheckFile(Make(blanks + c + std::string(600, ' ')), RoleInput, TextEncoding::Cp866);
      ASSERT_FALSE(f.SeekEnd()) << position << " " << b;
      ASSERT_EQ(f.CurChar(), c) << position << " " << b;
#if CHECKLIB_COUNTING
      ASSERT_EQ(f.Consumed, static_cast<std::int64_t>(position + 1)) << position << " " << b;
#endif
    }
  }
}

// A run of blanks ends at a byte 26 or at another byte wherever it meets one, also in a later
// block, having taken each blank once.
TEST_F(Files, ARunOfBlanksEndsInAnyBlock) {
  for (std::size_t position : {5, 1000, 131071, 131072, 131073, 300000}) {
    for (char end : {EndMarker, 'x'}) {
      CheckFile f;
      f.OpenCheckFile(Make(std::string(position, '\n') + end + "y"), RoleInput, TextEncoding::Cp866);
      EXPECT_EQ(f.SeekEnd(), end == EndMarker) << position;
      EXPECT_EQ(f.CurChar(), end) << position;
#if CHECKLIB_COUNTING
      EXPECT_EQ(f.Consumed, static_cast<std::int64_t>(position + 1)) << position;
#endif
    }
  }
}

// A regular file ends where a read gives less than was asked, or nothing after a full block; a
// pipe gives what its writer has written so far, and ends only when a read gives nothing.
TEST_F(Files, DataEndsAtTheEndOfTheFileNotAtAShortRead) {
  std::string lines;
  for (int i = 0; i < 2 * 131072 / 8; ++i) lines += "line " + std::to_string(i % 10) + "\r\n";
  CheckFile f;
  f.OpenCheckFile(Make(lines), RoleInput, TextEncoding::Cp866);
  for (int i = 0; i < 2 * 131072 / 8; ++i) ASSERT_EQ(f.ReadLine(), "line " + std::to_string(i % 10));
  EXPECT_TRUE(f.AtEnd());

  TestPipe pipe;
  ASSERT_FALSE(pipe.Name().empty());
  std::thread writer([&] {
    EXPECT_TRUE(pipe.Write("first\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(pipe.Write("second\n"));
    pipe.CloseWriter();
  });
  CheckFile p;
  p.OpenCheckFile(pipe.Name(), RoleInput, TextEncoding::Cp866);
  EXPECT_EQ(p.ReadLine(), "first");
  EXPECT_EQ(p.ReadLine(), "second");
  EXPECT_TRUE(p.AtEnd());
  writer.join();
  p.CloseCheckFile();
}

TEST_F(Files, ConsumedCountsEveryNextChar) {
#if CHECKLIB_COUNTING
  {
    CheckFile f;
    f.OpenCheckFile(Make("ab  c\nd"), RoleInput, TextEncoding::Cp866);
    EXPECT_EQ(f.Consumed, 1);  // the opening reads the first byte
    f.Consumed = 0;
    f.NextChar();
    f.NextChar();
    f.SkipChars(Blanks);
    EXPECT_EQ(f.Consumed, 4);
    f.SkipRest();
    EXPECT_EQ(f.Consumed, 7);
    EXPECT_TRUE(f.AtEnd());
    EXPECT_EQ(f.NextChar(), EndMarker);  // at the end: nothing moves, the count still grows
    EXPECT_EQ(f.Consumed, 8);
    CheckFile g;
    g.OpenCheckFile(Make(""), RoleInput, TextEncoding::Cp866);
    EXPECT_EQ(g.Consumed, 1);
  }
#else
  GTEST_SKIP() << "the strict build keeps no count";
#endif
}

// A UTF-8 tail is taken as its characters, also where runs of blanks cross the buffer's blocks.
TEST_F(Files, SkipRestCountsTheCharactersOfAUtf8Tail) {
#if CHECKLIB_COUNTING
  std::string blanks(300000, ' ');
  CheckFile f;
  f.OpenCheckFile(Make("x" + blanks + "Жy" + blanks + "€z\n"), RoleOutput, TextEncoding::Utf8);
  f.Consumed = 0;
  f.SkipRest();
  EXPECT_TRUE(f.AtEnd());
  EXPECT_EQ(f.Consumed, 1 + 300000 + 2 + 300000 + 3);
  f.CloseCheckFile();
#else
  GTEST_SKIP() << "the strict build keeps no count";
#endif
}

// Windows's own rename refuses a target that exists; the finished file must take its place.
TEST_F(Files, ReplaceFilePutsTheFinishedFileInTheTargetsPlace) {
  std::string finished = Make("new\r\n"), target = Make("old, longer\r\n");
  ASSERT_TRUE(platform::ReplaceFile(finished, target));
  EXPECT_FALSE(std::filesystem::exists(finished));
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new\r\n");
  in.close();
  std::string missing = target + ".none";
  EXPECT_FALSE(platform::ReplaceFile(missing, target));
  EXPECT_TRUE(std::filesystem::exists(target));
}

// Bytes in memory are read as a file holding them would be: across the buffer's refills, up to
// the first byte 26, decoded when read as UTF-8; a jury file's fault names the name given.
TEST(MemoryFile, ReadsTheBytesAsAFileHoldingThem) {
  auto f = std::make_unique<CheckFile>();
  const std::string bytes = std::string(200000, 'a') + "\n" + "tail 42" + std::string(300000, ' ') +
                            "\n\x1A" "z";
  f->OpenCheckFileInMemory(bytes, RoleInput, TextEncoding::Cp866, "memo");
  f->SkipLine();
  EXPECT_EQ(f->ReadWord(Blanks, Blanks), "tail");
  EXPECT_EQ(f->ReadLongInt(), 42);
  EXPECT_TRUE(f->SeekEnd());
  if constexpr (Counting) {
    EXPECT_EQ(f->Consumed, 500010);  // the opening reads the first byte
  }
  f->CloseCheckFile();
  EXPECT_FALSE(f->Opened);

  f->OpenCheckFileInMemory("", RoleInput, TextEncoding::Cp866, "memo");
  EXPECT_TRUE(f->AtEnd());

  f->OpenCheckFileInMemory("\xD0\x96y\n", RoleOutput, TextEncoding::Utf8, "memo");
  EXPECT_EQ(f->ReadLine(), Cp866<"Жy">);
  EXPECT_TRUE(f->AtEnd());

  f->OpenCheckFileInMemory("7 x", RoleAnswer, TextEncoding::Cp866, "memo");
  EXPECT_EQ(f->ReadLongInt(), 7);
  EXPECT_EXIT_SHOWING(f->ReadLongInt(), 5,
                      Cp866<"ОШИБКА Вместо \"x\" ожидалось целое число (memo) \r\n">);
}

TEST_F(Files, ReopeningReadsFromTheStart) {
  CheckFile f;
  std::string path = Make("one\ntwo\n");
  f.OpenCheckFile(path, RoleInput, TextEncoding::Cp866);
  EXPECT_EQ(f.ReadLine(), "one");
  f.CloseCheckFile();
  EXPECT_FALSE(f.Opened);
  f.OpenCheckFile(path, RoleInput, TextEncoding::Cp866);
  EXPECT_EQ(f.ReadLine(), "one");
  EXPECT_EQ(f.ReadLine(), "two");
}

}  // namespace
