#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text functions of the platform's language on UTF-8 texts. Positions and lengths count
// characters (code points), never bytes, and are 1-based where the language's are.
namespace automation::text {

std::int32_t Len(std::string_view s);
// Fails with error 5 for a negative length.
std::string Left(std::string_view s, std::int32_t length);
std::string Right(std::string_view s, std::int32_t length);
// Fails with error 5 for a start below 1 or a negative length; a length of -1 means "to the end".
std::string Mid(std::string_view s, std::int32_t start, std::int32_t length = -1);
// Position of the first `find` at or after `start` (1-based), 0 when absent. A start below 1
// fails with error 5. An empty `find` gives `start` (when start <= Len(s) + 1).
std::int32_t InStr(std::int32_t start, std::string_view s, std::string_view find);
inline std::int32_t InStr(std::string_view s, std::string_view find) {
  return InStr(1, s, find);
}
// Position of the last `find` that ends at or before `start` (-1: the whole text), 0 when absent.
std::int32_t InStrRev(std::string_view s, std::string_view find, std::int32_t start = -1);
std::string LCase(std::string_view s);
std::string UCase(std::string_view s);
std::string Space(std::int32_t n);
// The character of a code point, and the code point of a text's first character
// (an empty text fails with error 5).
std::string ChrW(std::uint32_t code);
std::uint32_t AscW(std::string_view s);
std::string Replace(std::string_view s, std::string_view find, std::string_view with);

// The code points of a UTF-8 text; invalid bytes read as U+FFFD.
std::u32string Decode(std::string_view s);
std::string Encode(std::u32string_view s);
void AppendUtf8(std::string& out, char32_t c);
// The length (1 to 4) of the well-formed UTF-8 sequence that starts at s[at], 0 when the
// bytes there are none (a stray continuation byte, an overlong form, a surrogate, a cut).
std::size_t SequenceLength(std::string_view s, std::size_t at);
// Where the text stops being well-formed UTF-8; npos when it is.
std::size_t FirstInvalidUtf8(std::string_view s);

// Windows-1252, the ANSI code page of the setting, for the "A" system calls.
std::string ToAnsi(std::string_view utf8);
std::string FromAnsi(std::string_view ansi);

}  // namespace automation::text
