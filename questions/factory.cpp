#include "questions/factory.h"

#include <array>

#include "questions/catalog.h"

namespace questions {

namespace {

using Creator = automation::Ref<Question> (*)(platform::System&);

constexpr std::array<Creator, kDerniereQuestion - kPremiereQuestion + 1> kCreators{
    CreeQuestion0101, CreeQuestion0102, CreeQuestion0103, CreeQuestion0104, CreeQuestion0105,
    CreeQuestion0106, CreeQuestion0107, CreeQuestion0108, CreeQuestion0109, CreeQuestion0110,
    CreeQuestion0111, CreeQuestion0112, CreeQuestion0113, CreeQuestion0114, CreeQuestion0115,
    CreeQuestion0116, CreeQuestion0117, CreeQuestion0118, CreeQuestion0119, CreeQuestion0120,
    CreeQuestion0121, CreeQuestion0122,
};

}  // namespace

automation::Ref<Question> CreeQuestion(std::int32_t numero, platform::System& system) {
  if (numero < kPremiereQuestion || numero > kDerniereQuestion) return nullptr;
  return kCreators[static_cast<std::size_t>(numero - kPremiereQuestion)](system);
}

}  // namespace questions
