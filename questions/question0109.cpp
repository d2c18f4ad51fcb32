#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 109: filled product formulas.
class Question0109 final : public Question {
 public:
  explicit Question0109(platform::System& system) : Question(system, "Question0109") {
    EnregistreFichier("05280709.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0109(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0109>(system));
}

}  // namespace questions
