#include "data/complement_info.h"

namespace data {

void ComplementInfo::add(const std::string& soChaine, std::int32_t /*unused*/) {
  items_.Add(soChaine);
}

}  // namespace data
