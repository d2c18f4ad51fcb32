#include "host/play/play.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A folder opens as a stream that reads nothing, which once passed for an empty script.
TEST(PlayFiles, AFolderIsAScriptErrorAndNothingIsPlayed) {
  const std::string folder = D52807_SCENARIOS_DIR;
  const std::string script = folder + "/101-1-right.scn";
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const auto texts = host::texts::Catalogue::LoadLanguage(D52807_TEXTS_DIR, "en");
  const int status = host::play::PlayFiles({script, folder}, {}, texts, false, in, out, err);
  EXPECT_EQ(status, host::play::kScriptError);
  EXPECT_NE(err.str().find(folder + ": is a folder, not a script"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
