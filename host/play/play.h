#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "host/script/script.h"
#include "host/session/session.h"
#include "host/texts/catalogue.h"

namespace host::play {

// The exit statuses of `play`.
inline constexpr int kAllHeld = 0;
inline constexpr int kSomethingFailed = 1;  // an expect did not hold, or a call failed unexpectedly
inline constexpr int kScriptError = 2;

// Plays one script on a fresh session: one output line per host call and per `get` on
// `out`, and on `err` a "file:line: ..." message, in the texts' language, for each expect that did
// not hold, each unexpected failure and the script error that stops it.
int PlayScript(const script::Script& script, const session::SessionOptions& options,
               const texts::Catalogue& texts, bool terminal, std::ostream& out, std::ostream& err);

// Reads every script first ("-" is standard input): when one has a line that cannot be read,
// each such line is reported and nothing is played. Then plays them in order; the status is
// the worst of theirs.
int PlayFiles(const std::vector<std::string>& files, const session::SessionOptions& options,
              const texts::Catalogue& texts, bool terminal, std::istream& in, std::ostream& out,
              std::ostream& err);

}  // namespace host::play
