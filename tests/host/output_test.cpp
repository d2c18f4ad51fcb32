#include <gtest/gtest.h>

#include "host/output/lines.h"
#include "host/output/table.h"
#include "platform/runtime/convert.h"

namespace ho = host::output;
using automation::Variant;

namespace {

TEST(JsonString, EscapesAsJsonDoes) {
  EXPECT_EQ(ho::JsonString("B"), "\"B\"");
  EXPECT_EQ(ho::JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(ho::JsonString("DLL D52807 - CLASSE Module\n\r"),
            "\"DLL D52807 - CLASSE Module\\n\\r\"");
  EXPECT_EQ(ho::JsonString("\t\b\f\x01"), "\"\\t\\b\\f\\u0001\"");
  EXPECT_EQ(ho::JsonString("Expédition €"), "\"Expédition €\"");
  EXPECT_EQ(ho::JsonString(std::string("a\xFF") + "b"), "\"a\\ufffdb\"");
}

TEST(OutputLines, AreExactlyAsScriptsReadThem) {
  EXPECT_EQ(ho::OutcomeLine(104, {false, "B", false, {}}),
            "outcome step=104 general=False cause=\"B\" bravo=False complement=[]");
  EXPECT_EQ(
      ho::OutcomeLine(106, {false, "B", true, {"10", "a\"b"}}),
      "outcome step=106 general=False cause=\"B\" bravo=True complement=[\"10\", \"a\\\"b\"]");
  const automation::AutomationError e(9, "DLL D52807 - CLASSE Question0104\n\rTestePoint",
                                      "Subscript out of range");
  EXPECT_EQ(ho::FailureLine(104, "TestePoint", e),
            "failure step=104 op=TestePoint number=9 source=\"DLL D52807 - CLASSE "
            "Question0104\\n\\rTestePoint\" description=\"Subscript out of range\"");
  EXPECT_EQ(ho::ValueLine("A1", "Value", "12"), "value A1 Value = 12");
}

TEST(RenderValue, ShowsEachKindOfValue) {
  const auto fr = automation::RegionalSettings::French();
  const auto us = automation::RegionalSettings::UnitedStates();
  struct Case {
    Variant v;
    std::string fr, us;
  };
  const Case cases[] = {
      {Variant(), "Empty", "Empty"},
      {Variant(automation::Null), "Null", "Null"},
      {Variant(true), "True", "True"},
      {Variant(std::int32_t{-4142}), "-4142", "-4142"},
      {Variant(12.5), "12,5", "12.5"},
      {Variant("a \"b\""), "\"a \\\"b\\\"\"", "\"a \\\"b\\\"\""},
      {Variant(automation::CellError::Name), "Error 2029", "Error 2029"},
      {Variant(automation::DateValue{automation::DateSerial(2004, 3, 3)}), "#2004-03-03#",
       "#2004-03-03#"},
      {Variant(automation::DateValue{automation::DateSerial(2004, 3, 3) + 0.5}),
       "#2004-03-03 12:00:00#", "#2004-03-03 12:00:00#"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ho::RenderValue(c.v, fr), c.fr);
    EXPECT_EQ(ho::RenderValue(c.v, us), c.us);
  }
  automation::VariantArray a(2, 2);
  a.At(1, 1) = 1.0;
  a.At(2, 2) = "x";
  EXPECT_EQ(ho::RenderValue(automation::MakeArray(a), us), "[[1, Empty], [Empty, \"x\"]]");
}

TEST(RenderTable, KeepsTheLastColumnWithinTheWidth) {
  const std::vector<std::vector<std::string>> rows = {
      {"Nom", "État", "Texte"},
      {"\"Case 1\"", "cochée", "La barre de formule"},
      {"\"Zone 5\"", "", "Parmi ces éléments, lesquels font partie de la fenêtre du tableur ?"},
  };
  struct Case {
    const char* name;
    std::size_t width;
    std::string table;
  };
  // As it is, the longest text 67 columns wide.
  const std::string whole = "Nom       État    Texte\n--------  ------  " + std::string(67, '-') +
                            "\n\"Case 1\"  cochée  La barre de formule\n\"Zone 5\"          " +
                            "Parmi ces éléments, lesquels font partie de la fenêtre du tableur ?\n";
  const Case cases[] = {
      {"no limit", 0, whole},
      {"wide enough", 100, whole},
      {"wrapped in its column", 50,
       "Nom       État    Texte\n"
       "--------  ------  --------------------------------\n"
       "\"Case 1\"  cochée  La barre de formule\n"
       "\"Zone 5\"          Parmi ces éléments, lesquels\n"
       "                  font partie de la fenêtre du\n"
       "                  tableur ?\n"},
      // Too little room to wrap into: the texts run on, the rule stops at the edge.
      {"too narrow", 25,
       "Nom       État    Texte\n"
       "--------  ------  -------\n"
       "\"Case 1\"  cochée  La barre de formule\n"
       "\"Zone 5\"          Parmi ces éléments, lesquels font partie de la fenêtre du tableur ?\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ho::RenderTable(rows, c.width), c.table) << c.name;
  }
}

}  // namespace
