#include "host/window/window_course.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace host::window {

std::optional<DisplayProblem> CheckDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return DisplayProblem{DisplayProblem::Kind::Unset, {}};
  xcb_connection_t* connection = xcb_connect(name, nullptr);
  // A failed connection is an object in an error state, never null; it is freed alike.
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) return DisplayProblem{DisplayProblem::Kind::Unreachable, name};
  return std::nullopt;
}

std::string Explain(const DisplayProblem& problem, const texts::Catalogue& texts) {
  const std::string reason = problem.kind == DisplayProblem::Kind::Unset
                                 ? texts.Ui("display_unset")
                                 : texts.Ui("display_unreachable", {{"display", problem.display}});
  return texts.Ui("display_needed", {{"reason", reason}});
}

std::optional<std::string> SetUpCourse(session::SessionOptions& options, texts::Catalogue& texts,
                                       const std::filesystem::path& texts_folder) {
  texts = texts::Catalogue::LoadLanguage(texts_folder, texts.Language(), kTextsVariant);
  if (const auto problem = CheckDisplay()) return Explain(*problem, texts);
  options.visible = true;
  return std::nullopt;
}

}  // namespace host::window
