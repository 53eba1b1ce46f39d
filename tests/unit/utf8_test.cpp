// UTF-8 beside CP866: the chunked decoder, the UTF-8 form of texts with names kept as given, the
// reading of a UTF-8 file through ReadText, and a run of blanks into a new block of one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checklib/checklib.h"
#include "checklib/platform.h"
#include "deathtest.h"
#include "tempfiles.h"

using namespace checklib;

namespace {

struct Decoded {
  std::string Bytes;
  bool Malformed = false;
  bool OutsideCp866 = false;
};

// Feeds the chunks through one decoder as a file's refills would, then the end.
Decoded Decode(const std::vector<std::string>& chunks) {
  Utf8Decoder decoder{.Active = true};
  Decoded result;
  auto feed = [&](const std::string& chunk, bool end) {
    std::vector<unsigned char> buffer(chunk.size() + 4);
    std::size_t carried = PutCarried(decoder, buffer.data());
    std::copy(chunk.begin(), chunk.end(), buffer.begin() + static_cast<long>(carried));
    DecodedChunk d = DecodeUtf8(decoder, buffer.data(), carried + chunk.size(), end);
    result.Bytes.append(reinterpret_cast<const char*>(buffer.data()), d.Length);
    result.Malformed = result.Malformed || d.FirstMalformed < d.Length;
    result.OutsideCp866 = result.OutsideCp866 || d.FirstOutside < d.Length;
  };
  for (const std::string& c : chunks) feed(c, false);
  feed("", true);
  return result;
}

// What a chunk reports besides its bytes.
enum Report { Clean, Malformed, Outside };

struct DecodeRow {
  const char* Name;
  std::vector<std::string> Chunks;
  std::string Expected;
  Report Reported;
};

TEST(DecodeUtf8, DecodesIntoCp866) {
  const std::string fe = "\xFE";
  const DecodeRow rows[] = {
      {"ASCII unchanged", {"A&B\r\n 12\t"}, "A&B\r\n 12\t", Clean},
      {"Russian letters", {"Да, ёЁ я"}, std::string(Cp866<"Да, ёЁ я">), Clean},
      {"a long ASCII run after a letter moves down", {"Ж" + std::string(40, 'x') + "Ж"},
       std::string("\x86") + std::string(40, 'x') + "\x86", Clean},
      {"signs and box drawing of the table", {"№ ° √ ■ ╬ ░ \u00A0"},
       "\xFC \xF8 \xFB \xFE \xCE \xB0 \xFF", Clean},
      {"byte-order mark at the start dropped", {"\xEF\xBB\xBFok"}, "ok", Clean},
      {"byte-order mark split over chunks", {"\xEF", "\xBB", "\xBFok"}, "ok", Clean},
      {"a chunk of only the byte-order mark", {"\xEF\xBB\xBF", "x"}, "x", Clean},
      {"byte-order mark later is a character outside CP866", {"a\xEF\xBB\xBF"}, "a" + fe, Outside},
      {"character outside CP866", {"1€2"}, "1" + fe + "2", Outside},
      {"four-byte character", {"\xF0\x9F\x98\x80."}, fe + ".", Outside},
      {"lone continuation byte", {"a\x80" "b"}, "a" + fe + "b", Malformed},
      {"overlong two-byte form", {"\xC0\xAF"}, fe + fe, Malformed},
      {"overlong three-byte form", {"\xE0\x80\x80"}, fe + fe + fe, Malformed},
      {"surrogate", {"\xED\xA0\x80"}, fe + fe + fe, Malformed},
      {"past U+10FFFF", {"\xF4\x90\x80\x80"}, fe + fe + fe + fe, Malformed},
      {"byte that never leads", {"\xF5z"}, fe + "z", Malformed},
      {"sequence broken by ASCII keeps the ASCII", {"\xE2\x96" "A"}, fe + "A", Malformed},
      {"letter split over chunks", {"\xD0", "\x94"}, "\x84", Clean},
      {"three bytes split after the first", {"\xE2", "\x96\xA0"}, "\xFE", Clean},
      {"three bytes split after the second", {"x\xE2\x96", "\xA0y"}, "x\xFEy", Clean},
      {"carried sequence broken by the next chunk's first byte", {"\xD0", "ab"}, fe + "ab", Malformed},
      {"carried sequence cut by the end of the file", {"ab\xD0"}, "ab" + fe, Malformed},
      {"byte 26 decodes to 26", {"a\x1A\xD0\x94"}, "a\x1A\x84", Clean},
      {"empty file", {}, "", Clean},
  };
  for (const DecodeRow& r : rows) {
    Decoded d = Decode(r.Chunks);
    EXPECT_EQ(d.Bytes, r.Expected) << r.Name;
    EXPECT_EQ(d.Malformed, r.Reported == Malformed) << r.Name;
    EXPECT_EQ(d.OutsideCp866, r.Reported == Outside) << r.Name;
  }
}

TEST(DecodeUtf8, EveryByteOfTheTableComesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = Cp866ToUtf8(all);
  // Every split point of the whole table, so that each sequence is cut once somewhere.
  for (std::size_t cut = 0; cut <= utf8.size(); cut += 1) {
    Decoded d = Decode({utf8.substr(0, cut), utf8.substr(cut)});
    ASSERT_EQ(d.Bytes, all) << "cut at " << cut;
    ASSERT_FALSE(d.Malformed || d.OutsideCp866);
  }
}

TEST(DecodeUtf8, ReportsTheFirstReplacementOfEachKind) {
  Utf8Decoder decoder{.Active = true};
  // a, Д, €, a lone continuation byte, b, another; each kind's first replacement reported
  unsigned char bytes[] = {'a', 0xD0, 0x94, 0xE2, 0x82, 0xAC, 0x80, 'b', 0x80};
  DecodedChunk d = DecodeUtf8(decoder, bytes, sizeof bytes, true);
  EXPECT_EQ(d.Length, 6u);
  EXPECT_EQ(d.FirstMalformed, 3u);
  EXPECT_EQ(d.FirstOutside, 2u);
}

TEST(Cp866ToUtf8, KeepsNamesAsGivenOnlyWhereTheyStand) {
  const std::vector<std::string> names = {"in.txt", "ответ.txt", "№1.txt", "caf\xE9.txt"};
  const std::string missing(Cp866<"Отсутствует файл ">);
  const std::string x252(252, 'x'), x251(251, 'x');
  const struct {
    const char* Name;
    std::string Cp866;
    std::string Utf8;
  } rows[] = {
      {"a whole name", missing + "ответ.txt", "Отсутствует файл ответ.txt"},
      {"a name's first byte ending other text", std::string(Cp866<"WA Неверный ответ">),
       "WA Неверный ответ"},  // the last "т" is 0xE2, the first byte of "№"
      {"a name's head ending a text under the limit", x251 + "\xD0\xBE\xD1",
       x251 + "╨╛╤"},
      {"a head the limit cut between characters", x251 + "\xD0\xBE\xD1\x82", x251 + "от"},
      {"a head the limit cut inside a character", x252 + "\xD0\xBE\xD1", x252 + "о"},
      {"a head the limit cut inside its first character", x252 + "\xE2\x84\x96", x252 + "№"},
      {"a whole name that ends the line at the limit", std::string(246, 'x') + "№1.txt",
       std::string(246, 'x') + "№1.txt"},
      {"a name's bytes that are not UTF-8", missing + "caf\xE9.txt", "Отсутствует файл caf?.txt"},
      {"the head of such a name at the limit", std::string(251, 'x') + "caf\xE9",
       std::string(251, 'x') + "caf"},
      {"ASCII names change nothing", std::string(Cp866<"Да in.txt">), "Да in.txt"},
  };
  for (const auto& r : rows) {
    ASSERT_LE(r.Cp866.size(), 255u) << r.Name;
    EXPECT_EQ(Cp866ToUtf8(r.Cp866, names), r.Utf8) << r.Name;
  }
  // Without names every byte is CP866 text.
  EXPECT_EQ(Cp866ToUtf8(missing + "ответ.txt"), Cp866ToUtf8(missing) + Cp866ToUtf8("ответ.txt"));
}

TEST(Cp866Name, ShowsWhatCp866LacksAsQuestionMarks) {
  const struct {
    const char* Utf8;
    std::string Shown;
  } rows[] = {
      {"in.txt", "in.txt"},
      {"ответ.txt", std::string(Cp866<"ответ.txt">)},
      {"Ёё №5 ■", std::string(Cp866<"Ёё ">) + "\xFC" "5 \xFE"},
      {"日本.txt", "??.txt"},                // one '?' a character, not a byte
      {"a€b😀c", "a?b?c"},                   // three and four bytes
      {"\xEF\xBB\xBFx", "?x"},                // a byte-order mark is a character here
      {"a\xD0", "a?"},                       // cut at the end
      {"\xD0" "b\xFF\xC0\x80", "?b???"},        // malformed: a lead without its byte, bad bytes
      {"\xE0\x80\x80x", "???x"},             // overlong: each byte on its own
  };
  for (const auto& r : rows) EXPECT_EQ(Cp866Name(r.Utf8), r.Shown) << r.Utf8;
}

class ReadTextFiles : public TempFiles {
 protected:
  // Opens the bytes as a file whose decoding is on, without reading from it yet.
  CheckFile& Source(const std::string& bytes, std::uint8_t role) {
    if (File.Opened) platform::CloseFile(File.Source);
    File = CheckFile();  // nothing of the last file's reading is left
    bool regular = false;  // File.Regular stays false: only a read that gives nothing ends it
    File.Source = platform::OpenForReading(Make(bytes), regular);
    File.Opened = true;
    File.Role = role;
    File.Name = "ans.txt";
    File.Decoder = Utf8Decoder{.Active = true};
    return File;
  }
  // Everything ReadText gives, in reads of at most size bytes.
  std::string ReadAll(CheckFile& f, std::size_t size) {
    std::string all;
    std::vector<unsigned char> buffer(size);
    bool drained = false;
    while (!drained) {
      long n = f.ReadText(buffer.data(), size, drained);
      EXPECT_GE(n, 0);
      if (n <= 0) break;
      all.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
    }
    EXPECT_TRUE(drained);
    return all;
  }
  void TearDown() override {
    if (File.Opened) platform::CloseFile(File.Source);
    TempFiles::TearDown();
  }
  CheckFile File;
};

TEST_F(ReadTextFiles, DecodesInSmallReads) {
  std::string text = "\xEF\xBB\xBF" "Ответ\r\nA&B ■\r\n";
  for (std::size_t size : {4, 5, 7, 64})
    EXPECT_EQ(ReadAll(Source(text, RoleInput), size), std::string(Cp866<"Ответ\r\nA&B ">) + "\xFE\r\n")
        << size;
}

TEST_F(ReadTextFiles, ReplacementInTheOutputIsData) {
  EXPECT_EQ(ReadAll(Source("x€", RoleOutput), 16), "x\xFE");
}

TEST_F(ReadTextFiles, CharacterOutsideCp866InAJuryFileIsData) {
  CheckFile& f = Source("1\n«€»\n", RoleAnswer);
  EXPECT_EQ(ReadAll(f, 16), "1\n\xFE\xFE\xFE\n");
  EXPECT_TRUE(f.OutsideCp866);
  CheckFile& g = Source("1\n■\n", RoleAnswer);  // ■ is in the table
  EXPECT_EQ(ReadAll(g, 16), "1\n\xFE\n");
  EXPECT_FALSE(g.OutsideCp866);
  CheckFile& h = Source("1\x1A€", RoleAnswer);  // never read, so never a character of the data
  EXPECT_EQ(ReadAll(h, 16), "1\x1A\xFE");
  EXPECT_FALSE(h.OutsideCp866);
}

// The chunk ends with one ReplacementByte for a jury file's malformed sequence, whatever the
// read's size, and only the read past it fails.
TEST_F(ReadTextFiles, MalformedSequenceInAJuryFileFailsOnlyWhenTaken) {
  for (std::size_t size : {5, 16, 4096}) {
    CheckFile& f = Source("12\r\n\xFF" "34", RoleAnswer);  // made here, so that this process removes it
    std::vector<unsigned char> buffer(size);
    bool drained = true;
    EXPECT_EQ(f.ReadText(buffer.data(), size, drained), 5) << size;
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "12\r\n\xFE") << size;
    EXPECT_FALSE(drained) << size;
    EXPECT_EXIT_SHOWING(f.ReadText(buffer.data(), size, drained), 5,
                        Cp866<"ОШИБКА Символ UTF-8 неверен (ans.txt) \r\n">)
        << size;
  }
}

TEST_F(ReadTextFiles, MalformedSequenceInTheOutputIsData) {
  EXPECT_EQ(ReadAll(Source("x\xFFy", RoleOutput), 16), "x\xFEy");
}

TEST_F(ReadTextFiles, MalformedSequenceAfterByte26IsNeverRead) {
  EXPECT_EQ(ReadAll(Source("1\x1A\xFF", RoleAnswer), 16), "1\x1A\xFE");
}

TEST_F(ReadTextFiles, Cp866FileIsTakenAsItIs) {
  CheckFile& f = Source("\xEF\xBB\xBF\x80", RoleAnswer);
  f.Decoder.Active = false;
  EXPECT_EQ(ReadAll(f, 16), "\xEF\xBB\xBF\x80");
}

// A run of blanks that crosses into a new block of a UTF-8 file: the blanks that open the block are
// spanned before decoding, and what follows them is decoded and judged as anywhere else.
class Utf8BlankRuns : public TempFiles {
 protected:
  // The file "x", then the blanks, then the rest, opened as UTF-8 in the role, its blanks skipped.
  CheckFile& SkipBlanksOf(std::size_t blanks, const std::string& rest, std::uint8_t role) {
    std::string bytes = "x";
    for (std::size_t i = 0; i < blanks; ++i) bytes += " \t\r\n"[i % 4];
    File.OpenCheckFile(Make(bytes + rest), role, TextEncoding::Utf8);
    File.Name = "ans.txt";  // not the temporary name, which a death test's child makes anew
    File.NextChar();
    File.SkipChars(Blanks);
    return File;
  }
  void TearDown() override {
    File.CloseCheckFile();
    TempFiles::TearDown();
  }
  CheckFile File;
};

constexpr std::size_t PastABlock = 300000;  // the buffer holds 128 KiB

TEST_F(Utf8BlankRuns, DecodesWhatFollowsTheBlanks) {
  struct Row {
    std::size_t Blanks;
    std::string Rest;
    std::uint8_t Role;
    char Expected;
  } rows[] = {
      {PastABlock, "Жy", RoleAnswer, '\x86'},
      {PastABlock, "\x1A€", RoleAnswer, EndMarker},  // nothing after a byte 26 is read
      {PastABlock, "", RoleAnswer, EndMarker},
      {PastABlock, "\xEF\xBB\xBFy", RoleOutput, '\xFE'},  // a byte-order mark there is a character
      {131070, "Жy", RoleAnswer, '\x86'},  // Ж split by the block's edge: carried, then decoded
      {131071, "Жy", RoleAnswer, '\x86'},  // Ж opens the next block
  };
  for (const Row& r : rows) {
    EXPECT_EQ(SkipBlanksOf(r.Blanks, r.Rest, r.Role).CurChar(), r.Expected) << r.Blanks << " " << r.Rest;
    File.CloseCheckFile();
  }
}

// The look-ahead stands on a jury file's malformed sequence after the blanks, whatever the block's
// edge, and taking it fails the check.
TEST_F(Utf8BlankRuns, MalformedSequenceAfterTheBlanksInAJuryFileFailsWhenTaken) {
  for (std::size_t blanks : {std::size_t{3}, std::size_t{131070}, std::size_t{131071}, PastABlock}) {
    EXPECT_EQ(SkipBlanksOf(blanks, "\xFF", RoleAnswer).CurChar(), '\xFE') << blanks;
    EXPECT_EXIT_SHOWING(File.NextChar(), 5, Cp866<"ОШИБКА Символ UTF-8 неверен (ans.txt) \r\n">)
        << blanks;
    File.CloseCheckFile();
  }
  EXPECT_EQ(SkipBlanksOf(PastABlock, "\xFF", RoleOutput).CurChar(), '\xFE');
}

}  // namespace
