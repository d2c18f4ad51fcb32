#pragma once

#include <cstdint>

#include "platform/api/system.h"
#include "platform/runtime/object.h"
#include "questions/question.h"

namespace questions {

inline constexpr std::int32_t kPremiereQuestion = 101;
inline constexpr std::int32_t kDerniereQuestion = 122;

// A new question of step `numero` ("Question" followed by its four digits), its working files
// registered; null for a number outside 101 to 122.
automation::Ref<Question> CreeQuestion(std::int32_t numero, platform::System& system);

}  // namespace questions
