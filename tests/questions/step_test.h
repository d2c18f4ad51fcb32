#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/variant.h"
#include "tests/engine/module_fixture.h"

namespace engine_test {

// What the host reads after a correction.
struct Outcome {
  bool general = false;
  std::string cause;
  bool bravo = false;
  std::vector<std::string> complements{};

  friend bool operator==(const Outcome&, const Outcome&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    os << "{general=" << o.general << " cause=\"" << o.cause << "\" bravo=" << o.bravo
       << " complements=[";
    for (const auto& c : o.complements)
      os << '"' << c << "\" ";
    return os << "]}";
  }
};

// One way a learner does a step's work, and the code the step must answer to it.
struct Attempt {
  const char* what;
  std::function<void(tableur::app::Learner)> work;
  const char* cause;
};

// A step played through the module: the learner works, the host asks for the correction and
// reads the whole outcome.
class StepTest : public ModuleTest {
 protected:
  // Plays the step from its delivered state once for each attempt.
  void PlayEach(std::int32_t step, std::span<const Attempt> attempts) {
    for (const auto& a : attempts) {
      SCOPED_TRACE(a.what);
      Step(step);
      a.work(Learner());
      EXPECT_EQ(Judge(), Code(a.cause));
    }
  }

  Outcome Judge() {
    Correct();
    return Read();
  }

  Outcome Read() {
    Outcome o;
    o.general = module_->ErreurGenerale() == automation::VbTrue;
    o.cause = module_->CauseErreur();
    o.bravo = module_->BravoNuance() == automation::VbTrue;
    if (auto list = module_->Complement()) {
      for (std::int32_t i = 1; i <= list->count(); ++i)
        o.complements.push_back(list->item(i));
    }
    return o;
  }

  // The question's own verdict, with no nuance and no complement.
  static Outcome Code(const std::string& cause) { return Outcome{false, cause, false}; }
  // A verdict with the nuanced congratulation.
  static Outcome Bravo(const std::string& cause) { return Outcome{false, cause, true}; }
};

}  // namespace engine_test
