// The course's texts for LibreOffice's window: a variant laid over each language's texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/texts/catalogue.h"

namespace {

namespace fs = std::filesystem;
using host::texts::Catalogue;
using host::texts::TextsError;
using nlohmann::json;

const fs::path kTexts = D52807_TEXTS_DIR;
constexpr const char* kVariant = "libreoffice";

json Read(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

fs::path VariantFile(const std::string& language) {
  return kTexts / (std::string(kVariant) + "." + language + ".json");
}

// The key paths under `j` that hold texts ("steps/110/hint").
void TextKeys(const json& j, const std::string& path, std::vector<std::string>& out) {
  if (!j.is_object()) {
    out.push_back(path);
    return;
  }
  for (const auto& [k, v] : j.items())
    TextKeys(v, path + "/" + k, out);
}

class VariantTexts : public testing::TestWithParam<std::string> {};

TEST_P(VariantTexts, ReplaceTheCourseTextsTheyName) {
  const auto course = Catalogue::LoadLanguage(kTexts, GetParam());
  const auto in_window = Catalogue::LoadLanguage(kTexts, GetParam(), kVariant);
  const json variant = Read(VariantFile(GetParam()));
  EXPECT_EQ(in_window.Step(102)->title, variant["steps"]["102"]["title"].get<std::string>());
  EXPECT_NE(in_window.Step(102)->title, course.Step(102)->title);
  EXPECT_EQ(in_window.Step(102)->feedback.at("A"),
            variant["steps"]["102"]["feedback"]["A"].get<std::string>());
  // What the variant leaves out stays the course's.
  EXPECT_EQ(in_window.Step(110)->task, course.Step(110)->task);
  EXPECT_EQ(in_window.Step(102)->feedback.size(), course.Step(102)->feedback.size());
  EXPECT_EQ(in_window.Ui("display_unset"), variant["ui"]["display_unset"].get<std::string>());
}

// A step, a code or a module text the course does not have would never be shown: a slip in
// the variant's keys.
TEST_P(VariantTexts, NameOnlyStepsAndCodesTheCourseHas) {
  const json course = Read(kTexts / (GetParam() + ".json"));
  const json variant = Read(VariantFile(GetParam()));
  for (const char* part : {"steps", "module", "structure"}) {
    std::vector<std::string> keys;
    TextKeys(variant[part], "", keys);
    for (const auto& key : keys) {
      const json::json_pointer pointer("/" + std::string(part) + key);
      EXPECT_TRUE(course.contains(pointer)) << VariantFile(GetParam()) << ": " << pointer;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, VariantTexts, testing::Values("fr", "en"));

TEST(VariantTexts, SayTheSameThingsInBothLanguages) {
  std::vector<std::string> fr, en;
  TextKeys(Read(VariantFile("fr")), "", fr);
  TextKeys(Read(VariantFile("en")), "", en);
  std::vector<std::string> only_fr, only_en;
  std::ranges::set_difference(fr, en, std::back_inserter(only_fr));
  std::ranges::set_difference(en, fr, std::back_inserter(only_en));
  EXPECT_THAT(only_fr, testing::IsEmpty()) << "in French only";
  EXPECT_THAT(only_en, testing::IsEmpty()) << "in English only";
}

class Overlay : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "d52807-texts-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, const std::string& content) {
    std::ofstream(folder_ / name) << content;
    return folder_ / name;
  }

  fs::path folder_;
};

TEST_F(Overlay, FailuresNameTheOverlay) {
  const fs::path base = kTexts / "en.json";
  struct Case {
    const char* content;
    const char* expected;
  };
  for (const Case& c : {
           Case{"{ \"ui\": ", "parse error"},
           Case{"[1, 2]", "an object expected"},
           // A merge patch removes what it sets to null: the texts are then incomplete.
           Case{R"({"steps": {"104": null}})", "missing step 104"},
           Case{R"({"steps": {"104": {"task": 12}}})", "steps.104.task"},
       }) {
    const fs::path overlay = Write("overlay.json", c.content);
    try {
      Catalogue::Load(base, overlay);
      ADD_FAILURE() << c.content << " was accepted";
    } catch (const TextsError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(overlay.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
  EXPECT_THROW(Catalogue::Load(base, folder_ / "absent.json"), TextsError);
}

}  // namespace
