#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/session/session.h"
#include "host/texts/catalogue.h"

// The course in LibreOffice's own window, on the learner's display.
namespace host::window {

// The texts' variant that speaks of what LibreOffice shows ("libreoffice.fr.json").
inline constexpr const char* kTextsVariant = "libreoffice";

// Why no window can be shown here.
struct DisplayProblem {
  enum class Kind { Unset, Unreachable } kind;
  std::string display;  // DISPLAY as it was; empty when unset
};

// Tries the X display that DISPLAY names (LibreOffice's interface on these machines is an X
// client): none when a connection succeeds.
std::optional<DisplayProblem> CheckDisplay();

// What the learner is told: that a display is needed, why there is none, how to get one.
std::string Explain(const DisplayProblem& problem, const texts::Catalogue& texts);

// Sets a course up to be done in LibreOffice's window: the texts' variant of the language in
// `texts` (fails with TextsError as loading texts does), and LibreOffice on the display. Gives
// what to tell the learner when there is no display to show it on.
std::optional<std::string> SetUpCourse(session::SessionOptions& options, texts::Catalogue& texts,
                                       const std::filesystem::path& texts_folder);

}  // namespace host::window
