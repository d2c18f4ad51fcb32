#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/texts/catalogue.h"

namespace host::course {

enum class Status { NotTried, Passed, PassedWithRemark, ToDoAgain };

// Where the learner stands at each of the course's steps: the verdict of the step's last
// correction.
class Progress {
 public:
  void Record(std::int32_t step, texts::Verdict verdict);
  Status Of(std::int32_t step) const;

  // The table of every step (headings first) and the line of totals, in the texts' language.
  std::vector<std::vector<std::string>> Table(const texts::Catalogue& texts) const;
  std::string Totals(const texts::Catalogue& texts) const;

 private:
  std::map<std::int32_t, Status> status_;
};

}  // namespace host::course
