#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/api/system.h"
#include "platform/runtime/object.h"
#include "questions/question.h"

namespace engine {

// What the module leaves to its host to tune. The defaults suit a learner's machine; tests
// set the waits to zero.
struct ModuleOptions {
  // The pause after closing the assistant's balloon, which lets the application settle
  // before the question's workbooks are closed.
  std::chrono::milliseconds balloon_delay{200};
  // Attempts at creating the templates folder before InitQuestion gives up.
  int template_folder_attempts = 50;
  // Child windows FermeFenetre may close under one window, a child that ignores the close
  // message included, before it gives up on them and closes the window itself.
  int close_window_rounds = 256;
  // Where the question of a step comes from; none: the course's own twenty-two questions.
  std::function<automation::Ref<questions::Question>(std::int32_t, platform::System&)> questions;
};

}  // namespace engine
