#include <gtest/gtest.h>

#include <fstream>

#include "host/texts/catalogue.h"

namespace ht = host::texts;

namespace {

const std::filesystem::path kTexts = D52807_TEXTS_DIR;

class TempFile {
 public:
  explicit TempFile(const std::string& content)
      : path_(std::filesystem::temp_directory_path() /
              ("d52807-texts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json")) {
    std::ofstream(path_) << content;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(Catalogue, BothLanguagesHaveEveryStepAndTheModuleCodes) {
  for (const char* lang : {"fr", "en"}) {
    const auto c = ht::Catalogue::LoadLanguage(kTexts, lang);
    EXPECT_EQ(c.Steps().size(), 22u) << lang;
    for (const auto code : {"AM", "%AL", "AN", "AA"}) {
      const auto f = c.FeedbackFor(104, true, code, false, {});
      EXPECT_EQ(f.verdict, ht::Verdict::GeneralError);
      EXPECT_EQ(f.text.find("{"), std::string::npos) << lang << " " << code;
    }
  }
}

// Each step answers the codes its question can write; every one has its own text.
TEST(Catalogue, EveryCodeOfEveryStepHasItsFeedback) {
  const std::map<int, std::string> codes = {
      {101, "AB"},   {102, "A"},   {103, "AB"},       {104, "AB"},  {105, "DABC"},
      {106, "AB"},   {107, "AB"},  {108, "ABCDEFGH"}, {109, "ACD"}, {110, "ABCDE"},
      {111, "AB"},   {112, "CAB"}, {113, "BACEDFG"},  {114, "BAC"}, {115, "AB"},
      {116, "AB"},   {117, "A"},   {118, "A"},        {119, "A"},   {120, "A"},
      {121, "CADB"}, {122, "DACB"}};
  const std::map<int, std::string> nuance = {{106, "C"}, {108, "I"}, {109, "B"}, {110, "F"}};
  for (const char* lang : {"fr", "en"}) {
    const auto c = ht::Catalogue::LoadLanguage(kTexts, lang);
    for (const auto& [step, letters] : codes) {
      const auto success = c.FeedbackFor(step, false, "", false, {});
      EXPECT_EQ(success.verdict, ht::Verdict::Success) << lang << step;
      for (const char letter : letters) {
        const auto f = c.FeedbackFor(step, false, std::string(1, letter), false, {"x"});
        EXPECT_EQ(f.verdict, ht::Verdict::Mistake) << lang << step << letter;
      }
    }
    for (const auto& [step, code] : nuance) {
      const auto f = c.FeedbackFor(step, false, code, true, {});
      EXPECT_EQ(f.verdict, ht::Verdict::Nuance) << lang << step;
      EXPECT_NE(f.text, c.FeedbackFor(step, false, "", false, {}).text) << lang << step;
    }
  }
}

TEST(Catalogue, StructureCodesDependOnTheStep) {
  const auto c = ht::Catalogue::LoadLanguage(kTexts, "fr");
  const auto d101 = c.FeedbackFor(101, true, "D", false, {});
  const auto d104 = c.FeedbackFor(104, true, "D", false, {});
  EXPECT_EQ(d101.verdict, ht::Verdict::GeneralError);
  EXPECT_NE(d101.text, d104.text);
  EXPECT_EQ(c.FeedbackFor(118, true, "G", false, {}).text,
            c.FeedbackFor(104, true, "G", false, {}).text);
  EXPECT_EQ(c.FeedbackFor(119, true, "#BA", false, {}).verdict, ht::Verdict::GeneralError);
  const auto g102 = c.FeedbackFor(102, true, "G", false, {});
  EXPECT_EQ(g102.verdict, ht::Verdict::Unknown);
  EXPECT_NE(g102.text.find("(G)"), std::string::npos);
  EXPECT_EQ(c.FeedbackFor(104, false, "Z", false, {}).verdict, ht::Verdict::Unknown);
}

constexpr const char* kSmall = R"({
  "ui": {}, "commands": {},
  "module": {"AM": "am", "%AL": "al", "AN": "an", "AA": "aa", "unknown": "code {code}"},
  "structure": {"104-118": {"C": "closed"}},
  "steps": {"106": {"title": "t", "task": ["line 1", "in {work}"],
    "feedback": {"success": "ok", "B": "typed {complement}"}, "bravo": {"C": "nuance"}}}
})";

TEST(Catalogue, SaysWhichTextsAreMissing) {
  TempFile f(kSmall);
  try {
    ht::Catalogue::Load(f.path());
    FAIL() << "incomplete file accepted";
  } catch (const ht::TextsError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find(f.path().string()), std::string::npos) << m;
    EXPECT_NE(m.find("step 101"), std::string::npos) << m;
    EXPECT_EQ(m.find("step 106"), std::string::npos) << m;
    EXPECT_NE(m.find("ui.prompt"), std::string::npos) << m;
  }
  TempFile bad("{\"ui\": ");
  EXPECT_THROW(ht::Catalogue::Load(bad.path()), ht::TextsError);
  EXPECT_THROW(ht::Catalogue::Load("/nonexistent/fr.json"), ht::TextsError);
}

TEST(Substitute, ReplacesOnceAndKeepsUnknownBraces) {
  EXPECT_EQ(ht::Substitute("a {x} {y} {z", {{"x", "{y}"}, {"y", "2"}}), "a {y} 2 {z");
  EXPECT_EQ(ht::Substitute("{}{x}", {{"x", "1"}}), "{}1");
}

TEST(Catalogue, PlaceholdersAndComplementsReachTheTexts) {
  auto c = ht::Catalogue::LoadLanguage(kTexts, "fr");
  c.SetPlaceholder("work", "C:\\Formation\\Exercices\\");
  EXPECT_NE(c.Task(103).find("C:\\Formation\\Exercices\\"), std::string::npos);
  EXPECT_NE(c.FeedbackFor(106, false, "B", false, {"Toute anomalie {work}"})
                .text.find("Toute anomalie {work}"),
            std::string::npos);
  EXPECT_EQ(c.Task(99), "");
  // The module puts a space before the value it reports for step 108: the texts read it as
  // the separating space.
  struct Value {
    const char* language;
    const char* code;
    const char* shown;
  };
  for (const auto& v :
       {Value{"fr", "B", "La cellule D5 contient la valeur 240 et non une formule."},
        Value{"fr", "F", "La cellule D6 contient la valeur 288 et non une formule."},
        Value{"en", "B", "Cell D5 holds the value 240, not a formula."},
        Value{"en", "F", "Cell D6 holds the value 288, not a formula."}}) {
    const auto texts = ht::Catalogue::LoadLanguage(kTexts, v.language);
    const std::string value = std::string(v.code) == "B" ? " 240" : " 288";
    EXPECT_EQ(texts.FeedbackFor(108, false, v.code, false, {value}).text.rfind(v.shown, 0), 0u)
        << texts.FeedbackFor(108, false, v.code, false, {value}).text;
  }
  // A nuance stays a nuance only with its code: a later mistake gets the mistake's text.
  EXPECT_EQ(c.FeedbackFor(110, false, "D", true, {}).verdict, ht::Verdict::Mistake);
}

}  // namespace
