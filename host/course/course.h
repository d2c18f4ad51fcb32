#pragma once

#include <cstdint>
#include <iosfwd>

#include "host/session/session.h"
#include "host/texts/catalogue.h"

namespace host::course {

struct CourseOptions {
  session::SessionOptions session;
  std::int32_t first_step = 101;
  // Line editing and history at the prompt (a terminal); otherwise lines are read plainly.
  bool interactive = false;
  bool terminal = false;  // terminal attributes for `show`
};

// The course at a prompt: each step's task, then the learner's commands until `next`;
// `correct` shows the host's feedback for the module's outcome. Ends with `quit`, after the
// last step, or at the end of the input (Ctrl-D), calling Quitter each time. Bad input gets a
// one-line message naming the line, and the course goes on. Returns the exit status.
int RunCourse(const CourseOptions& options, texts::Catalogue& texts, std::istream& in,
              std::ostream& out);

}  // namespace host::course
