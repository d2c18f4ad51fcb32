// Large workbooks: what the application saves it opens again, however large the parts, and
// what it would not open it does not save; hostile large parts fail cleanly.

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/automation_error.h"
#include "tableur/file/open_xml_store.h"
#include "tableur/file/package.h"
#include "tableur/file/workbook_writer.h"
#include "tableur/file/xml_batches.h"
#include "tests/file/temporary_folder.h"

namespace tableur::file {
namespace {

constexpr const char* kDisplayName = "C:\\Formation\\Volumineux.xls";

using testing::ReadBytes;
using testing::WriteBytes;

class LargeWorkbook : public ::testing::Test {
 protected:
  void SetUp() override { sheet_ = book_.AddSheet("paris"); }

  // The unpacked size of a part of the saved file.
  std::uint64_t PartSize(const std::string& part) const {
    std::uint64_t size = 0;
    Package::Read(file_).Stream(part, [&](std::string_view piece) { size += piece.size(); });
    return size;
  }

  automation::RegionalSettings settings_ = automation::RegionalSettings::French();
  model::Workbook book_{settings_};
  std::shared_ptr<model::Sheet> sheet_;
  testing::TemporaryFolder folder_{"large"};
  std::filesystem::path file_ = folder_ / "Volumineux.xls";
};

TEST_F(LargeWorkbook, PartsBeyondSixtyFourMebibytesOpenAgain) {
  // Long texts, as formula results in the sheet part and as constants in the shared texts:
  // each part unpacks to more than the 64 MiB a part could once hold.
  constexpr int kRows = 2'200;
  constexpr std::size_t kLength = 31'000;
  const auto text = [](int r, char c) { return std::to_string(r) + std::string(kLength, c); };
  for (int r = 1; r <= kRows; ++r) {
    sheet_->SetContent({r, 1}, text(r, 'a'), "=REPT(\"a\",31000)");
    sheet_->SetContent({r, 2}, text(r, 'b'));
    sheet_->SetContent({r, 3}, r * 0.5);
  }
  OpenXmlStore store;
  store.Save(book_, file_, kDisplayName);
  EXPECT_GT(PartSize("xl/worksheets/sheet1.xml"), 64u << 20);
  EXPECT_GT(PartSize("xl/sharedStrings.xml"), 64u << 20);

  const auto back = store.Load(file_, kDisplayName, settings_);
  const auto& paris = *back->Sheets()[0];
  EXPECT_EQ(paris.StoredCellCount(), std::size_t{3 * kRows});
  for (int r : {1, 1'000, kRows}) {
    EXPECT_EQ(paris.Find({r, 1})->value, model::Value(text(r, 'a'))) << r;
    EXPECT_EQ(paris.Find({r, 1})->formula, "=REPT(\"a\",31000)") << r;
    EXPECT_EQ(paris.Find({r, 2})->value, model::Value(text(r, 'b'))) << r;
    EXPECT_EQ(paris.Find({r, 3})->value, model::Value(r * 0.5)) << r;
  }
}

TEST_F(LargeWorkbook, WhatTheReaderWouldRefuseIsNotSaved) {
  for (int r = 1; r <= 3'000; ++r)
    sheet_->SetContent({r, 1}, r * 1.5);
  StoreOptions small;
  small.limits.max_part_size = 64 << 10;
  OpenXmlStore store(small);

  WriteBytes(file_, "the workbook as it was");
  try {
    store.Save(book_, file_, kDisplayName);
    ADD_FAILURE() << "saved";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(e.Description().find("too large"), std::string::npos) << e.Description();
  }
  EXPECT_EQ(ReadBytes(file_), "the workbook as it was");

  // Under the same limits, what saves opens.
  model::Workbook smaller(settings_);
  smaller.AddSheet("paris")->SetContent({1, 1}, 1.5);
  store.Save(smaller, file_, kDisplayName);
  EXPECT_EQ(store.Load(file_, kDisplayName, settings_)->Sheets()[0]->Find({1, 1})->value,
            model::Value(1.5));
}

TEST_F(LargeWorkbook, HostileLargePartsFailCleanly) {
  sheet_->SetContent({1, 1}, 1.0);
  const Package original = WriteWorkbook(book_);
  const std::string sheet = "xl/worksheets/sheet1.xml";
  const auto with_sheet_data = [&](const std::string& data) {
    std::string xml = *original.Find(sheet);
    xml.insert(xml.find("<sheetData>") + std::string("<sheetData>").size(), data);
    Package altered;
    for (const auto& name : original.Names()) {
      if (name != sheet) {
        altered.Put(name, *original.Find(name));
        continue;
      }
      auto part = altered.WritePart(name);  // a part too large to be written whole
      part.Write(xml);
      part.Close();
    }
    return altered.ToBytes();
  };
  OpenXmlStore store;

  // Rows padded with an attribute the reader has no use for, 72 MiB of them: read through,
  // never held whole.
  std::string padded;
  const std::string padding(1100, 'x');
  for (int r = 2; r <= 65'536; ++r)
    padded += "<row r=\"" + std::to_string(r) + "\" pad=\"" + padding + "\"/>";
  padded += "<row r=\"3\"><c r=\"B3\"><v>2</v></c></row>";
  WriteBytes(file_, with_sheet_data(padded));
  const auto back = store.Load(file_, kDisplayName, settings_);
  EXPECT_EQ(back->Sheets()[0]->Find({1, 1})->value, model::Value(1.0));
  EXPECT_EQ(back->Sheets()[0]->Find({3, 2})->value, model::Value(2.0));

  // One row larger than any the grid can hold.
  WriteBytes(file_,
             with_sheet_data("<row r=\"2\"><c r=\"A2\"><v>" +
                             std::string(XmlBatches::kLargestElement + 1, '7') + "</v></c></row>"));
  try {
    store.Load(file_, kDisplayName, settings_);
    ADD_FAILURE() << "opened";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(e.Description().find("too large"), std::string::npos) << e.Description();
  }
}

}  // namespace
}  // namespace tableur::file
