#pragma once

#include <cstdint>
#include <iosfwd>

#include "host/output/terminal.h"
#include "host/session/session.h"
#include "host/texts/catalogue.h"

namespace host::course {

struct CourseOptions {
  session::SessionOptions session;
  std::int32_t first_step = 101;
  // Line editing and history at the prompt (a terminal); otherwise lines are read plainly.
  bool interactive = false;
  output::TerminalStyle style;  // of the output
  // Catch Ctrl-C and the signals that end the program, to end the course cleanly.
  bool catch_signals = false;
};

// The course at a prompt: each step's task, then the learner's commands until `next`;
// `correct` shows the host's feedback for the module's outcome, `hint` the commands that do
// the task, `progress` where the learner stands. Ends with `quit`, after the last step, at
// the end of the input (Ctrl-D), with Ctrl-C twice or a signal that asks the program to end,
// calling Quitter each time and showing the summary of the steps. Bad input gets a one-line
// message, and the course goes on. Returns the exit status: 0, or 128 plus the signal.
int RunCourse(const CourseOptions& options, texts::Catalogue& texts, std::istream& in,
              std::ostream& out);

}  // namespace host::course
