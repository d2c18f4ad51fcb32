// Parts read a batch of elements at a time: the same elements and the same document as
// parsing the part whole, wherever the pieces are cut; bad XML anywhere still refused.

#include "tableur/file/xml_batches.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tableur/file/file_error.h"
#include "tableur/file/xml.h"

namespace tableur::file {
namespace {

constexpr const char* kPart = "xl/worksheets/sheet1.xml";

struct Reading {
  std::string head;                // the document element's name, as the head saw it
  std::vector<std::string> items;  // the container's children
  std::string rest;                // the document without them
  bool operator==(const Reading&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Reading& r) {
    out << "head " << r.head << ", " << r.items.size() << " items";
    for (std::size_t i = 0; i < r.items.size() && i < 3; ++i)
      out << " [" << r.items[i] << "]";
    return out << ", rest " << r.rest;
  }
};

void AppendItems(Reading& out, const pugi::xml_node& parent) {
  for (auto child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    out.items.emplace_back();
    AppendXml(out.items.back(), child);
  }
}

Reading InBatches(std::string_view xml, std::string_view container, std::size_t piece) {
  Reading out;
  XmlBatches batches(kPart, container,
                     {[&](pugi::xml_node root) { out.head = root.name(); },
                      [&](pugi::xml_node batch) { AppendItems(out, batch); }});
  for (std::size_t at = 0; at < xml.size(); at += piece)
    batches.Feed(xml.substr(at, piece));
  const auto document = batches.Finish();
  AppendXml(out.rest, document.document_element());
  return out;
}

Reading Whole(std::string_view xml, std::string_view container) {
  Reading out;
  auto document = ParseXml(kPart, xml);
  const auto root = document.document_element();
  out.head = root.name();
  auto items = container.empty() ? root : Child(root, container);
  AppendItems(out, items);
  while (items.first_child())
    items.remove_child(items.first_child());
  AppendXml(out.rest, root);
  return out;
}

std::string ManyRows(int rows) {
  std::string xml = R"(<worksheet xmlns="urn:main"><sheetFormatPr defaultRowHeight="15"/>)"
                    R"(<sheetData>)";
  for (int r = 1; r <= rows; ++r) {
    const auto n = std::to_string(r);
    xml += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c><c r=\"B" + n +
           "\" t=\"s\"><v>" + std::to_string(r % 7) + "</v></c></row>";
  }
  return xml + R"(</sheetData><pageMargins left="0.75"/></worksheet>)";
}

TEST(XmlBatches, ReadsWhatTheWholePartHolds) {
  struct Case {
    const char* what;
    std::string xml;
    const char* container = "sheetData";
  };
  const Case cases[] = {
      {"rows, then the elements after them",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
       R"(<worksheet xmlns="urn:main"><dimension ref="A1:B2"/><sheetData>)"
       R"(<row r="1"><c r="A1"><v>1</v></c></row> <row r="2" ht="30"/></sheetData>)"
       R"(<sheetProtection sheet="1"/><pageMargins left="0.75"/></worksheet>)"},
      {"markup inside comments, texts and attributes",
       R"(<worksheet><sheetData><!-- </row></sheetData> <row> -->)"
       R"(<row r="1" spans='1:2 "/>' x="a>b/>"><c r="A1" t="inlineStr"><is>)"
       R"(<t><![CDATA[</row></sheetData><x/>]]> &lt;/row&gt;</t></is></c></row>)"
       R"(<?pi </sheetData> ?><row r="2"/></sheetData></worksheet><!-- end --><?pi?>)"},
      {"names with a prefix",
       R"(<x:worksheet xmlns:x="urn:main"><x:sheetData><x:row r="1"><x:c r="A1">)"
       R"(<x:v>5</x:v></x:c></x:row></x:sheetData><x:pageMargins/></x:worksheet>)"},
      {"a document type with an internal subset",
       R"(<!DOCTYPE worksheet [<!ENTITY e "a>b"> <!-- ] > --> <!ATTLIST row r CDATA "1">]>)"
       R"(<worksheet><sheetData><row r="1"/></sheetData></worksheet>)"},
      {"a byte order mark",
       "\xEF\xBB\xBF<worksheet><sheetData><row r=\"1\"/></sheetData></worksheet>"},
      {"an empty container", R"(<worksheet><sheetData/><pageMargins/></worksheet>)"},
      {"no container", R"(<worksheet><pageMargins/></worksheet>)"},
      {"a document element alone", R"(<worksheet/>)"},
      {"another encoding, which the parser converts",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet><sheetData><row r=\"1\"><c "
       "t=\"str\"><v>\xE9t\xE9</v></c></row></sheetData></worksheet>"},
      {"rows enough for many batches", ManyRows(20'000)},
      {"texts, the children of the document element",
       R"(<sst count="3"><si><t>a</t></si><si><r><rPr><b/></rPr><t> b </t></r></si>)"
       R"(<si><t xml:space="preserve">c</t></si></sst>)",
       ""},
  };
  for (const auto& c : cases) {
    const Reading whole = Whole(c.xml, c.container);
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, c.xml.size()}) {
      if (piece == 1 && c.xml.size() > 10'000) continue;  // too slow for nothing more
      EXPECT_EQ(InBatches(c.xml, c.container, piece), whole) << c.what << ", pieces of " << piece;
    }
  }
  EXPECT_EQ(Whole(ManyRows(20'000), "sheetData").items.size(), 20'000u);
}

TEST(XmlBatches, BadXmlAnywhereIsRefusedNamingThePart) {
  const std::string long_row = "<row>" + std::string(300'000, ' ') + "<c/>";
  const std::string cases[] = {
      "",
      "</worksheet>",
      "<worksheet><sheetData><row></sheetData></worksheet>",
      "<worksheet><sheetData><row/></worksheet>",
      "<worksheet><sheetData><row/>",
      "<worksheet><sheetData><row/></sheetData>",
      "<worksheet><sheetData><row/></sheetData></sheet>",
      "<worksheet><cols><col></cols><sheetData><row/></sheetData></worksheet>",
      "<worksheet><sheetData><row/></sheetData><a></b></worksheet>",
      "<worksheet><sheetData><row><c>\xC3(</c></row></sheetData></worksheet>",
      "<worksheet><sheetData>" + long_row + "</rowX></sheetData></worksheet>",
      "<worksheet><sheetData><row r=\"1></row></sheetData></worksheet>",
  };
  for (const auto& xml : cases) {
    for (std::size_t piece : {std::size_t{5}, std::max<std::size_t>(xml.size(), 1)}) {
      try {
        InBatches(xml, "sheetData", piece);
        ADD_FAILURE() << xml.substr(0, 80) << ": read";
      } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(kPart), std::string::npos) << e.what();
      }
    }
  }
}

}  // namespace
}  // namespace tableur::file
