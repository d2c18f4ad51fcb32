#include "platform/runtime/text.h"

#include <locale.h>

#include <clocale>
#include <cwctype>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"

namespace automation::text {

namespace {

// Byte offset of the character at 0-based index `n`, or the size when past the end.
std::size_t ByteOffset(std::string_view s, std::int32_t n) {
  std::size_t i = 0;
  while (n > 0 && i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t step = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (c >= 0x80 && c < 0xC0) step = 1;  // stray continuation byte: one character
    i += step;
    --n;
  }
  return i < s.size() ? i : s.size();
}

locale_t Utf8Locale() {
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return loc;
}

template <class F>
std::string MapCase(std::string_view s, F map) {
  std::string out;
  out.reserve(s.size());
  // Names and paths are ASCII and two-byte sequences (French letters) mostly, mapped as they
  // come; anything else goes through the whole decoding.
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(map(static_cast<char32_t>(c)));
      ++i;
      continue;
    }
    const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0u;
    if ((c & 0xE0) != 0xC0 || (next & 0xC0) != 0x80) {
      out.clear();
      for (char32_t d : Decode(s))
        AppendUtf8(out, map(d));
      return out;
    }
    AppendUtf8(out, map(static_cast<char32_t>(((c & 0x1Fu) << 6) | (next & 0x3Fu))));
    i += 2;
  }
  return out;
}

// Windows-1252 code points for the bytes 0x80 to 0x9F (0 where the code page has none).
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::u32string Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {  // truncated sequence
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::size_t SequenceLength(std::string_view s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  char32_t min = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    n = 2, min = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3, min = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (n > s.size() - at) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[at + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

std::size_t FirstInvalidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = SequenceLength(s, i);
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

std::string Encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s)
    AppendUtf8(out, c);
  return out;
}

std::int32_t Len(std::string_view s) {
  std::int32_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string Left(std::string_view s, std::int32_t length) {
  if (length < 0) RaiseRuntime(errc::InvalidProcedureCall);
  return std::string(s.substr(0, ByteOffset(s, length)));
}

std::string Right(std::string_view s, std::int32_t length) {
  if (length < 0) RaiseRuntime(errc::InvalidProcedureCall);
  const std::int32_t n = Len(s);
  if (length >= n) return std::string(s);
  return std::string(s.substr(ByteOffset(s, n - length)));
}

std::string Mid(std::string_view s, std::int32_t start, std::int32_t length) {
  if (start < 1 || length < -1) RaiseRuntime(errc::InvalidProcedureCall);
  const std::size_t from = ByteOffset(s, start - 1);
  std::string_view rest = s.substr(from);
  if (length == -1) return std::string(rest);
  return std::string(rest.substr(0, ByteOffset(rest, length)));
}

std::int32_t InStr(std::int32_t start, std::string_view s, std::string_view find) {
  if (start < 1) RaiseRuntime(errc::InvalidProcedureCall);
  const std::int32_t n = Len(s);
  if (start > n + (find.empty() ? 1 : 0)) return 0;
  if (find.empty()) return start;
  const std::size_t from = ByteOffset(s, start - 1);
  const std::size_t at = s.find(find, from);
  if (at == std::string_view::npos) return 0;
  return Len(s.substr(0, at)) + 1;
}

std::int32_t InStrRev(std::string_view s, std::string_view find, std::int32_t start) {
  if (start == 0 || start < -1) RaiseRuntime(errc::InvalidProcedureCall);
  const std::int32_t n = Len(s);
  if (start == -1) start = n;
  if (start > n) return 0;
  if (find.empty()) return start;
  // The match must end at or before character `start`.
  const std::size_t end = ByteOffset(s, start);
  if (find.size() > end) return 0;
  const std::size_t at = s.substr(0, end).rfind(find);
  if (at == std::string_view::npos) return 0;
  return Len(s.substr(0, at)) + 1;
}

std::string LCase(std::string_view s) {
  return MapCase(s, [](char32_t c) {
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), Utf8Locale()));
  });
}

std::string UCase(std::string_view s) {
  return MapCase(s, [](char32_t c) {
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), Utf8Locale()));
  });
}

std::string Space(std::int32_t n) {
  if (n < 0) RaiseRuntime(errc::InvalidProcedureCall);
  return std::string(static_cast<std::size_t>(n), ' ');
}

std::string ChrW(std::uint32_t code) {
  if (code > 0x10FFFF) RaiseRuntime(errc::InvalidProcedureCall);
  std::string out;
  AppendUtf8(out, static_cast<char32_t>(code));
  return out;
}

std::uint32_t AscW(std::string_view s) {
  if (s.empty()) RaiseRuntime(errc::InvalidProcedureCall);
  return static_cast<std::uint32_t>(Decode(Left(s, 1))[0]);
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  if (find.empty()) return std::string(s);
  std::string out;
  std::size_t i = 0;
  while (true) {
    const std::size_t at = s.find(find, i);
    if (at == std::string_view::npos) break;
    out.append(s.substr(i, at - i));
    out.append(with);
    i = at + find.size();
  }
  out.append(s.substr(i));
  return out;
}

std::string ToAnsi(std::string_view utf8) {
  std::string out;
  for (char32_t c : Decode(utf8)) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.push_back(static_cast<char>(static_cast<unsigned char>(c)));
      continue;
    }
    char mapped = '?';
    for (int k = 0; k < 32; ++k) {
      if (kCp1252High[k] == c) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out.push_back(mapped);
  }
  return out;
}

std::string FromAnsi(std::string_view ansi) {
  std::string out;
  for (char ch : ansi) {
    const auto b = static_cast<unsigned char>(ch);
    char32_t c = b;
    if (b >= 0x80 && b < 0xA0) c = kCp1252High[b - 0x80] ? kCp1252High[b - 0x80] : 0xFFFD;
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace automation::text
