#include "tableur/file/xml.h"

#include <gtest/gtest.h>

#include "tableur/file/file_error.h"

namespace tableur::file {
namespace {

TEST(Xml, BadXmlFailsNamingThePart) {
  for (const char* bad : {"", "<sheetData><row></sheetData>", "not xml", "<a><b></a>"}) {
    try {
      ParseXml("xl/worksheets/sheet1.xml", bad);
      ADD_FAILURE() << bad;
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("xl/worksheets/sheet1.xml"), std::string::npos);
    }
  }
}

TEST(Xml, TextOfOnlySpacesSurvives) {
  pugi::xml_document document;
  auto root = NewRoot(document, "sst", "urn:x");
  root.append_child("t").text() = " ";
  const auto back = ParseXml("sst", WriteXml(document));
  EXPECT_EQ(std::string(back.document_element().child("t").text().get()), " ");
}

TEST(Xml, ControlCharactersTravelEscaped) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  const Case cases[] = {
      {"plain é", "plain é"},
      {std::string("a\x01") + "b", "a_x0001_b"},
      {"line\nbreak\ttab", "line\nbreak\ttab"},
      {"_x0041_", "_x005F_x0041_"},
      {"_x00", "_x00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeText(c.text), c.escaped);
    EXPECT_EQ(UnescapeText(c.escaped), c.text);
  }
  EXPECT_EQ(UnescapeText("_x00E9_"), "é");
}

TEST(Xml, NumbersReadBackExactly) {
  for (double d : {0.0, 1.0, -2.5, 0.1, 1e300, 123456789.123456789, 38049.0}) {
    double back = 0;
    ASSERT_TRUE(ParseNumber(XmlNumber(d), back)) << XmlNumber(d);
    EXPECT_EQ(back, d);
  }
  double ignored = 0;
  for (const char* bad : {"", "abc", "1.5x", "inf", "nan"}) {
    EXPECT_FALSE(ParseNumber(bad, ignored)) << bad;
  }
  double v = 0;
  EXPECT_TRUE(ParseNumber("1E+20", v));
  EXPECT_EQ(v, 1e20);
}

}  // namespace
}  // namespace tableur::file
