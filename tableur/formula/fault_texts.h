#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tableur::formula {

// What the application says of a faulty formula, in its language (kFrench or kEnglish):
// `what` is the fault in English with "{}" where `detail` goes ("unknown operator \"{}\""),
// `offset` the byte where it lies ("character 5"; past the last one, "at the end").
std::string FaultDescription(std::string_view formula, std::size_t offset, std::string_view what,
                             std::string_view detail, std::uint32_t language);

}  // namespace tableur::formula
