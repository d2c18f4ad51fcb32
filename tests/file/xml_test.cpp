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

TEST(Xml, EscapesFromAFileNeverMakeBadText) {
  // The escapes are UTF-16 units: a pair makes one character; a lone half and U+0000, which
  // no text may hold, read as U+FFFD.
  struct Case {
    const char* escaped;
    const char* text;
  };
  const Case cases[] = {
      {"_xD83D__xDE00_", "\U0001F600"},   {"a_xD800_b", "a\uFFFDb"},
      {"_xDC00__xD800_", "\uFFFD\uFFFD"}, {"_xD800_x", "\uFFFDx"},
      {"a_x0000_b", "a\uFFFDb"},          {"_xD83D__x0041_", "\uFFFDA"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UnescapeText(c.escaped), c.text) << c.escaped;
}

TEST(Xml, PartsThatAreNotUtf8AreRefused) {
  for (const char* bad :
       {"<t>\xC3(</t>", "<t>\xED\xA0\x80</t>", "<t>\xC0\xAF</t>", "<t>\xE9</t>"}) {
    EXPECT_THROW(ParseXml("xl/sharedStrings.xml", bad), FileError) << bad;
  }
  EXPECT_NO_THROW(ParseXml("xl/sharedStrings.xml", "\xEF\xBB\xBF<t>Expédition \U0001F600</t>"));
  // A part in another encoding is the parser's to convert.
  EXPECT_EQ(std::string(ParseXml("p", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>\xE9</t>")
                            .child("t")
                            .text()
                            .get()),
            "é");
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

TEST(Xml, IntegersAreRangeCheckedBeforeUse) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"+12", 12},
      {"4294967295", 4294967295},
      {"4294967296", {}},
      {"-1", {}},
      {"1E+20", {}},
      {"1.5", {}},
      {"", {}},
      {"+-1", {}},
      {"12 ", {}},
      {"99999999999999999999", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseInteger(c.text, 0, 4294967295), c.value) << c.text;
}

}  // namespace
}  // namespace tableur::file
