// Where LibreOffice is installed, it opens the course's workbooks and converts them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/workbooks/delivered.h"

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::stringstream folders(path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const fs::path candidate = fs::path(folder) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

TEST(LibreOffice, OpensAndConvertsTheCourseWorkbooks) {
  auto office = FindOnPath("soffice");
  if (!office) office = FindOnPath("libreoffice");
  if (!office) {
    GTEST_SKIP() << "LibreOffice is not installed (no soffice or libreoffice on PATH): the "
                    "course's workbooks were not checked against it";
  }
  const fs::path folder = D52807_WORKBOOKS_DIR;
  const auto out = fs::temp_directory_path() / ("d52807-libreoffice-" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out / "profile");
  std::vector<std::string> names = {content::kAnswerForm, content::kAuxiliaryWorkbook};
  for (int step = content::kFirstPracticeStep; step <= content::kLastPracticeStep; ++step) {
    names.push_back(content::PracticeFile(step));
  }
  for (const auto& name : names) {
    // Each file converted to CSV, its first sheet: an unreadable file gives no output.
    const std::string command = "'" + office->string() + "' -env:UserInstallation=file://" +
                                (out / "profile").string() +
                                " --headless --convert-to csv --outdir '" + out.string() + "' '" +
                                (folder / name).string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
    const auto csv = out / fs::path(name).replace_extension(".csv");
    EXPECT_TRUE(fs::exists(csv)) << name << " was not converted";
  }
  std::ifstream practice(out / fs::path(content::PracticeFile(110)).replace_extension(".csv"));
  std::stringstream text;
  text << practice.rdbuf();
  EXPECT_NE(text.str().find("Assiettes"), std::string::npos) << text.str();
  fs::remove_all(out);
}

}  // namespace
