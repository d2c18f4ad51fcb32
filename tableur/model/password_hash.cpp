#include "tableur/model/password_hash.h"

#include <string>

#include "platform/runtime/text.h"

namespace tableur::model {

std::uint16_t LegacyPasswordHash(std::string_view password) {
  // Characters count by their code in the system's code page.
  const std::string ansi = automation::text::ToAnsi(password);
  std::uint32_t hash = 0;
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    std::uint32_t value = static_cast<std::uint32_t>(static_cast<unsigned char>(ansi[i]))
                          << (i % 15 + 1);
    value = (value & 0x7FFFu) | (value >> 15);
    hash ^= value;
  }
  hash ^= static_cast<std::uint32_t>(ansi.size());
  hash ^= 0xCE4Bu;
  return static_cast<std::uint16_t>(hash & 0xFFFFu);
}

}  // namespace tableur::model
