#include "tableur/file/file_error.h"

namespace tableur::file {

std::string Excerpt(std::string_view text, std::size_t length) {
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size(); ++at) {
    // A character starts at any byte but a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && characters++ == length) break;
  }
  if (at == text.size()) return std::string(text);
  return std::string(text.substr(0, at)) + "\u2026";
}

}  // namespace tableur::file
