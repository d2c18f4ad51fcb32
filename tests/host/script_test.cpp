#include "host/script/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/script/lexer.h"
#include "host/script/reference.h"

namespace hs = host::script;

namespace {

using Words = std::vector<std::string>;

TEST(SplitWords, GroupsWithDoubleQuotesAsAShellDoes) {
  struct Case {
    std::string line;
    Words words;
  };
  const Case cases[] = {
      {"type A14 \"Toute anomalie\"", {"type", "A14", "Toute anomalie"}},
      {"expect cause=\"B\"", {"expect", "cause=B"}},
      {"  step\t104  ", {"step", "104"}},
      {"a\"b c\"d", {"ab cd"}},
      {"type A1 \"\"", {"type", "A1", ""}},
      {"x \"say \\\"hi\\\"\"", {"x", "say \"hi\""}},
      {"x \"a\\\\b\"", {"x", "a\\b"}},
      {"x \"a\\nb\"", {"x", "a\\nb"}},  // other backslashes are kept
      {"open C:\\Formation\\Exercices\\x.xls", {"open", "C:\\Formation\\Exercices\\x.xls"}},
      {"get 'marseille'!IV65536 Value", {"get", "'marseille'!IV65536", "Value"}},
      {"type A1 it's", {"type", "A1", "it's"}},
      {"type A1 #tag", {"type", "A1", "#tag"}},
      {"type A1 \"Réception\"", {"type", "A1", "Réception"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hs::SplitWords(c.line), c.words) << c.line;
}

TEST(SplitWords, RefusesWhatIsNotALine) {
  for (const std::string& line :
       {std::string("type A1 \"open"), std::string("x \"a\\\""), std::string("bad \xC3 utf"),
        std::string("over\xC0\xAFlong"), std::string("nul\x01")}) {
    EXPECT_THROW(hs::SplitWords(line), hs::SyntaxError) << line;
  }
}

TEST(Reference, ReadsTheFormsScriptsWrite) {
  struct Case {
    std::string text;
    std::optional<std::string> sheet;
    std::string address;
    bool is_name;
  };
  const Case cases[] = {
      {"A1", std::nullopt, "A1", false},
      {"a1:g1", std::nullopt, "A1:G1", false},
      {"A:A", std::nullopt, "A:A", false},
      {"1:1", std::nullopt, "1:1", false},
      {"$B$5", std::nullopt, "$B$5", false},
      {"paris!A1", "paris", "A1", false},
      {"'marseille'!IV65536", "marseille", "IV65536", false},
      {"'l''été'!B2", "l'été", "B2", false},
      {"carton", std::nullopt, "carton", true},
      {"quantités", std::nullopt, "quantités", true},
      {"paris!carton", "paris", "carton", true},
  };
  for (const auto& c : cases) {
    const auto r = hs::ParseReference(c.text);
    EXPECT_EQ(r.sheet, c.sheet) << c.text;
    EXPECT_EQ(r.address, c.address) << c.text;
    EXPECT_EQ(r.is_name, c.is_name) << c.text;
  }
}

TEST(Reference, RefusesCellsOutsideTheGridAndBrokenForms) {
  for (const char* text : {"A0", "IW1", "A65537", "A1:B", "A:1", "1", "'paris!A1", "'paris'A1",
                           "!A1", "paris!", "A1-B2", "", "1A"}) {
    EXPECT_THROW(hs::ParseReference(text), hs::SyntaxError) << text;
  }
  EXPECT_THROW(hs::ParseCellReference("A1:B2"), hs::SyntaxError);
  EXPECT_NO_THROW(hs::ParseCellReference("carton"));
}

TEST(ReadScript, SkipsCommentsAndReportsEachBadLineWithItsNumber) {
  std::istringstream in(
      "\xEF\xBB\xBF# a scenario\r\n"
      "step 104\r\n"
      "\n"
      "   # indented comment\n"
      "frobnicate A1\n"
      "type A14 \"unterminated\n"
      "correct\n");
  const auto s = hs::ReadScript(in, "s.scn");
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[0].where.line, 2);
  EXPECT_EQ(s.lines[0].text, "step 104");
  EXPECT_TRUE(std::holds_alternative<hs::StepCommand>(s.lines[0].command));
  EXPECT_EQ(s.lines[1].where.line, 7);
  ASSERT_EQ(s.problems.size(), 2u);
  EXPECT_EQ(s.problems[0].where.ToString(), "s.scn:5");
  EXPECT_EQ(s.problems[0].message.key, "unknown_command");
  EXPECT_EQ(s.problems[1].where.line, 6);
  EXPECT_EQ(s.problems[1].message.key, "unterminated_quote");
}

}  // namespace

namespace {

// The course's shipped scenarios are scripts like any other: every line must read.
TEST(ShippedScenarios, EveryLineReads) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(D52807_SCENARIOS_DIR)) {
    if (entry.path().extension() != ".scn") continue;
    ++count;
    std::ifstream in(entry.path());
    const auto s = hs::ReadScript(in, entry.path().string());
    EXPECT_TRUE(s.problems.empty()) << s.problems.front().message.Raw();
    EXPECT_FALSE(s.lines.empty()) << entry.path();
  }
  EXPECT_GE(count, 22u);
}

}  // namespace
