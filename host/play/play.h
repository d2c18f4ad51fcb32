#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "host/process/signals.h"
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
// not hold, each unexpected failure and the script error that stops it. A signal that
// `signals` caught stops it before its next line: the session ends (its temporary drive
// removed), `err` says so, and the status is 128 plus the signal.
int PlayScript(const script::Script& script, const session::SessionOptions& options,
               const texts::Catalogue& texts, bool terminal, std::ostream& out, std::ostream& err,
               process::SignalWatch* signals = nullptr);

// Reads every script first ("-" is standard input): when one has a line that cannot be read,
// each such line is reported and nothing is played. Then plays them in order; the status is
// the worst of theirs. With `catch_signals`, Ctrl-C and the signals that ask the program to
// end stop the play cleanly, as PlayScript tells.
int PlayFiles(const std::vector<std::string>& files, const session::SessionOptions& options,
              const texts::Catalogue& texts, bool terminal, std::istream& in, std::ostream& out,
              std::ostream& err, bool catch_signals = false);

// The first signal that `signals` caught since it was last asked (0: none, or no watch).
int CaughtSignal(process::SignalWatch* signals);
// "interrupted by SIGTERM; the rest is not played", in the texts' language.
std::string Interrupted(const texts::Catalogue& texts, int signal);

}  // namespace host::play
