#pragma once

#include <cstdint>
#include <string_view>

namespace tableur::model {

// The legacy 16-bit hash under which workbook files keep a sheet's password (never the
// password itself). Weak by design of the format: it only tells a wrong password from a
// possibly right one.
std::uint16_t LegacyPasswordHash(std::string_view password);

}  // namespace tableur::model
