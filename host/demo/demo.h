#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/output/terminal.h"
#include "host/session/session.h"
#include "host/texts/catalogue.h"

namespace host::demo {

// A shipped scenario: a script whose first comments name it in each language
// ("# fr: La bonne réponse", "# en: The right answer").
struct Scenario {
  std::filesystem::path file;
  std::string title;
};

// The scenarios of a folder (its ".scn" files, by name), titled in `language`. A scenario
// whose entries depend on the regional settings has a variant of the same name in the
// folder named by the locale ("en-US/110-1-right.scn"), played in its place.
std::vector<Scenario> FindScenarios(const std::filesystem::path& folder,
                                    const std::string& language, const std::string& locale);

struct DemoOptions {
  session::SessionOptions session;
  output::TerminalStyle style;
  bool verbose = false;  // the outcome lines of `play` too
  // Ctrl-C and the signals that ask the program to end stop the demo cleanly: the scenario
  // being played ends (its temporary drive removed), the summary of what was played, and
  // the status 128 plus the signal.
  bool catch_signals = false;
};

// Plays each scenario on a fresh session, showing for each step its task, the learner's
// commands and the feedback, then a summary table. 0 when every scenario's `expect` held, 1
// otherwise, 2 when a scenario cannot be read, 128 plus the signal that stopped it.
int RunDemo(const std::vector<Scenario>& scenarios, const DemoOptions& options,
            texts::Catalogue& texts, std::ostream& out, std::ostream& err);

}  // namespace host::demo
