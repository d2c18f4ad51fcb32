#include "tableur/file/opc.h"

#include <gtest/gtest.h>

#include "tableur/file/file_error.h"
#include "tableur/file/open_xml.h"

namespace tableur::file {
namespace {

TEST(Opc, TargetsResolveAgainstTheSourceFolderAndBack) {
  struct Case {
    const char* source;
    const char* written;
    const char* part;
  };
  const Case cases[] = {
      {"", "xl/workbook.xml", "xl/workbook.xml"},
      {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl/worksheets/sheet1.xml", "../comments1.xml", "xl/comments1.xml"},
      {"xl/worksheets/sheet1.xml", "../drawings/vmlDrawing1.vml", "xl/drawings/vmlDrawing1.vml"},
      {"xl/drawings/vmlDrawing1.vml", "../ctrlProps/ctrlProp1.xml", "xl/ctrlProps/ctrlProp1.xml"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveTarget(c.source, c.written), c.part) << c.source << " " << c.written;
    EXPECT_EQ(RelativeTarget(c.source, c.part), c.written) << c.source << " " << c.part;
  }
  EXPECT_EQ(ResolveTarget("xl/worksheets/sheet1.xml", "/xl/styles.xml"), "xl/styles.xml");
  EXPECT_EQ(RelationshipsPartName("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
  EXPECT_EQ(RelationshipsPartName(""), "_rels/.rels");
}

TEST(Opc, RelationshipsAndContentTypesRoundTrip) {
  Package package;
  Relationships r("xl/workbook.xml");
  EXPECT_EQ(r.Add(rel::kWorksheet, "xl/worksheets/sheet1.xml"), "rId1");
  EXPECT_EQ(r.Add(rel::kStyles, "xl/styles.xml"), "rId2");
  r.WriteTo(package);
  ContentTypes types;
  types.AddDefault("rels", type::kRelationships);
  types.AddOverride("xl/styles.xml", type::kStyles);
  types.WriteTo(package);

  const auto back = Relationships::Read(package, "xl/workbook.xml");
  ASSERT_NE(back.FindById("rId1"), nullptr);
  EXPECT_EQ(back.FindById("rId1")->target, "xl/worksheets/sheet1.xml");
  ASSERT_NE(back.FindByType(rel::kStyles), nullptr);
  EXPECT_EQ(back.FindByType(rel::kStyles)->id, "rId2");
  EXPECT_TRUE(Relationships::Read(package, "xl/other.xml").Empty());

  const auto types_back = ContentTypes::Read(package);
  EXPECT_EQ(types_back.TypeOf("/xl/Styles.xml"), type::kStyles);
  EXPECT_EQ(types_back.TypeOf("xl/_rels/workbook.xml.rels"), type::kRelationships);
  EXPECT_EQ(types_back.TypeOf("xl/unknown.bin"), "");
}

TEST(Opc, APackageWithoutContentTypesIsNotAWorkbook) {
  Package package;
  package.Put("mimetype", "application/vnd.oasis.opendocument.spreadsheet");
  EXPECT_THROW(ContentTypes::Read(package), FileError);
}

}  // namespace
}  // namespace tableur::file
