// Texts and encodings: the library's texts are CP866, as are the bytes a checker reads; this layer
// owns the two encodings a run may use, the decoding of UTF-8 files into CP866 as they are read,
// and the conversion of a CP866 text into the encoding it is written in. It needs nothing but the
// CP866 literals and short strings below it; every layer above converts through it, so that a
// text leaves the process in one way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cp866.h"
#include "shortstring.h"

namespace checklib {
// Of the files read and of the texts written.
enum class TextEncoding : std::uint8_t { Cp866, Utf8 };


inline constexpr unsigned char ReplacementByte = 0xFE;  // ■: a character CP866 cannot hold

// A UTF-8 file's decoding between two chunks of it.
struct Utf8Decoder {
  bool Active = false;       // the file is read as UTF-8; else its bytes are taken as they are
  // A character was decoded, so a byte-order mark is no longer skipped. False at the start: a
  // decoder is all zero bytes until used, and a record holding one needs no stored image.
  bool PastStart = false;
  std::uint8_t Carried = 0;  // bytes of a sequence that the last chunk's end cut, kept in Held
  std::array<unsigned char, 3> Held{};
};

// A decoded chunk: its length, and the offsets of its first ReplacementByte put for a malformed
// sequence and for a character CP866 cannot hold (Length when there is none).
struct DecodedChunk {
  std::size_t Length = 0;
  std::size_t FirstMalformed = 0;
  std::size_t FirstOutside = 0;
};

// Puts the bytes the decoder carries at bytes[0..] and returns their number; the next chunk's
// bytes go right after them.
std::size_t PutCarried(const Utf8Decoder& decoder, unsigned char* bytes);

// Decodes bytes[0, length) from UTF-8 into CP866 in place; the chunk begins with what PutCarried
// put there. A sequence the chunk's end cuts is carried to the next chunk, or, with end set (no
// bytes follow), becomes one ReplacementByte like every malformed sequence and every character
// outside CP866. A byte-order mark at the file's start is dropped.
DecodedChunk DecodeUtf8(Utf8Decoder& decoder, unsigned char* bytes, std::size_t length, bool end);

// The UTF-8 form of CP866 text. Where the text spells one of the verbatim strings whole (file
// names as given, already in the system's encoding), those bytes are copied, each malformed
// sequence among them as '?'. A text of ShortString::Capacity bytes may end in the head of one
// that the limit cut: that head is copied so too, up to the start of a character the cut split.
// A string's bytes anywhere else, also as a prefix of it ending the text, are CP866 text.
std::string Cp866ToUtf8(std::string_view text, std::span<const std::string> verbatim = {});

// The CP866 form of a UTF-8 name, for messages: each character that CP866 lacks, and each
// malformed sequence, becomes '?'.
std::string Cp866Name(std::string_view utf8);

// Whether the text is well-formed UTF-8: no malformed or cut sequence, overlong form, surrogate
// or code point past U+10FFFF.
bool WellFormedUtf8(std::string_view text);

// A CP866 text in the encoding it leaves the process in: as it is for CP866, else Cp866ToUtf8 with
// the verbatim strings kept as given. Every text the library or a tool writes out passes here.
std::string OutwardText(std::string_view cp866, TextEncoding to,
                        std::span<const std::string> verbatim = {});

// Tells the console, once at a run's start, the encoding of the texts written and the names that
// UTF-8 texts carry as given (see Cp866ToUtf8); until then texts are CP866 and no name is kept.
void TellConsoleTexts(TextEncoding texts, std::vector<std::string> verbatim);

// Shows CP866 texts on standard error, where a jury tool's messages and progress go: in UTF-8
// when the texts are UTF-8 or standard error is a terminal whose locale uses it (a console window
// through its wide calls), else as they are; never with a colour. Each text is converted on its
// own, so that a name the 255-byte limit cut still ends its text.
void ShowOnStandardError(std::initializer_list<std::string_view> cp866);

}  // namespace checklib
