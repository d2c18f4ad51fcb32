// The application's file store: damaged and foreign files refused cleanly, and saves that
// never leave a half-written workbook.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "tableur/file/file_error.h"
#include "tableur/file/open_xml_store.h"
#include "tableur/file/workbook_writer.h"
#include "tests/file/model_compare.h"
#include "tests/file/temporary_folder.h"

namespace tableur::file {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDisplayName = "C:\\Formation\\Expédition.xls";

using testing::ReadBytes;
using testing::WriteBytes;

class Store : public ::testing::Test {
 protected:
  void SetUp() override {
    auto sheet = book_.AddSheet("paris");
    sheet->SetContent({1, 1}, "Expédition");
    sheet->SetContent({5, 2}, 10.0);
    book_.AddSheet("marseille");
  }
  // A package of the workbook with one part changed or, with `content` null, left out.
  std::string Altered(const std::string& part, const std::optional<std::string>& content) const {
    const Package original = WriteWorkbook(book_);
    Package altered;
    for (const auto& name : original.Names()) {
      if (name != part) altered.Put(name, *original.Find(name));
    }
    if (content) altered.Put(part, *content);
    return altered.ToBytes();
  }

  std::vector<std::string> Entries() const { return folder_.Entries(); }

  automation::RegionalSettings settings_ = automation::RegionalSettings::French();
  model::Workbook book_{settings_};
  testing::TemporaryFolder folder_{"store"};
  fs::path file_ = folder_ / "Expédition.xls";
};

void ExpectApplicationFailureNaming(const std::function<void()>& action, std::string_view what) {
  try {
    action();
    ADD_FAILURE() << what << ": no failure";
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.Number(), automation::errc::ApplicationDefined) << what;
    EXPECT_NE(e.Description().find(kDisplayName), std::string::npos)
        << what << ": " << e.Description();
  }
}

TEST_F(Store, SavedWorkbookOpensAgain) {
  OpenXmlStore store;
  store.Save(book_, file_, kDisplayName);
  const auto back = store.Load(file_, kDisplayName, settings_);
  ASSERT_EQ(back->SheetCount(), 2);
  EXPECT_EQ(back->Sheets()[0]->Find({1, 1})->value, model::Value("Expédition"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"Expédition.xls"});
}

TEST_F(Store, AFileOpenedAgainUnchangedOrACopyOfItGivesTheSameWorkbookOfItsOwn) {
  auto paris = book_.Sheets()[0];
  paris->ApplyFormat(model::Rect::Cell({1, 1}), model::Patch().Set(model::Attr::Bold, true));
  book_.DefineName({"carton", "=paris!$B$5", paris.get(), false});
  OpenXmlStore store;
  store.Save(book_, file_, kDisplayName);

  const auto first = store.Load(file_, kDisplayName, settings_);
  first->Sheets()[0]->SetContent({1, 1}, "changé");
  first->Sheets()[0]->ApplyFormat(model::Rect::Cell({2, 2}),
                                  model::Patch().Set(model::Attr::Italic, true));
  const auto second = store.Load(file_, kDisplayName, settings_);
  testing::ExpectSameWorkbook(*OpenXmlStore().Load(file_, kDisplayName, settings_), *second);
  EXPECT_FALSE(second->Sheets()[0]->EffectiveFormat({2, 2}).font.italic);
  ASSERT_EQ(second->names.size(), 1u);
  EXPECT_EQ(second->names[0].scope, second->Sheets()[0].get());
  const auto copy = folder_ / "Copie.xls";
  fs::copy_file(file_, copy);
  testing::ExpectSameWorkbook(*second, *store.Load(copy, kDisplayName, settings_));
  fs::remove(copy);

  // Changed since, or read under other settings, the file is read anew.
  paris->SetContent({1, 1}, "autre");
  store.Save(book_, file_, kDisplayName);
  EXPECT_EQ(store.Load(file_, kDisplayName, settings_)->Sheets()[0]->Find({1, 1})->value,
            model::Value("autre"));
  const auto us = automation::RegionalSettings::UnitedStates();
  testing::ExpectSameWorkbook(*OpenXmlStore().Load(file_, kDisplayName, us),
                              *store.Load(file_, kDisplayName, us));
}

TEST_F(Store, DamagedOrForeignFilesFailNamingTheFileAndStayAsTheyWere) {
  const std::string sheet = "xl/worksheets/sheet1.xml";
  const std::string sheet_xml = *WriteWorkbook(book_).Find(sheet);
  auto with_sheet_data = [&](const std::string& data) {
    auto xml = sheet_xml;
    const auto at = xml.find("<sheetData>") + std::string("<sheetData>").size();
    xml.insert(at, data);
    return Altered(sheet, xml);
  };
  Package word;
  word.Put("[Content_Types].xml",
           R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
           R"(<Override PartName="/word/document.xml" ContentType="application/)"
           R"(vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)");
  word.Put("_rels/.rels",
           R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
           R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/)"
           R"(2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)");
  word.Put("word/document.xml", "<document/>");

  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"an empty file", ""},
      {"a text file", "Nom;Quantité\ncarton;12\n"},
      {"a truncated package", WriteWorkbook(book_).ToBytes().substr(0, 300)},
      {"no content types", Altered("[Content_Types].xml", std::nullopt)},
      {"no workbook relationship", Altered("_rels/.rels", std::nullopt)},
      {"no workbook part", Altered("xl/workbook.xml", std::nullopt)},
      {"a missing sheet part", Altered(sheet, std::nullopt)},
      {"bad XML in a sheet", Altered(sheet, "<worksheet><sheetData><row></worksheet>")},
      {"bad XML in the styles", Altered("xl/styles.xml", "<styleSheet><fonts>")},
      {"bad XML in the shared texts", Altered("xl/sharedStrings.xml", "<sst><si><t>a</si>")},
      {"a word-processing document", word.ToBytes()},
      {"a cell beyond the last row",
       with_sheet_data(R"(<row r="70000"><c r="A70000"><v>1</v></c></row>)")},
      {"a cell beyond the last column",
       with_sheet_data(R"(<row r="1"><c r="IW1"><v>1</v></c></row>)")},
      {"a shared text that is not there",
       with_sheet_data(R"(<row r="2"><c r="A2" t="s"><v>99</v></c></row>)")},
      {"a number that is none", with_sheet_data(R"(<row r="2"><c r="A2"><v>douze</v></c></row>)")},
      {"an unknown error value",
       with_sheet_data(R"(<row r="2"><c r="A2" t="e"><v>#OUPS!</v></c></row>)")},
      {"a row after the largest row number",
       with_sheet_data(R"(<row r="9223372036854775807"/><row><c t="b"><v>1</v></c></row>)")},
      {"a shared text of index 2^32",
       with_sheet_data(R"(<row r="2"><c r="A2" t="s"><v>4294967296</v></c></row>)")},
      {"a shared text of index 1E+20",
       with_sheet_data(R"(<row r="2"><c r="A2" t="s"><v>1E+20</v></c></row>)")},
      {"a shared text of index -1",
       with_sheet_data(R"(<row r="2"><c r="A2" t="s"><v>-1</v></c></row>)")},
      {"a date of NaN seconds",
       with_sheet_data(R"(<row r="2"><c r="A2" t="d"><v>2004-03-03T10:30:nan</v></c></row>)")},
      {"a date of -1E+300 seconds",
       with_sheet_data(R"(<row r="2"><c r="A2" t="d"><v>2004-03-03T10:30:-1E+300</v></c></row>)")},
      {"a date of the year -999",
       with_sheet_data(R"(<row r="2"><c r="A2" t="d"><v>-999-01-01</v></c></row>)")},
      {"a date before the first serial",
       with_sheet_data(R"(<row r="2"><c r="A2" t="d"><v>1899-12-01</v></c></row>)")},
      {"a text longer than a cell holds",
       with_sheet_data(R"(<row r="2"><c r="A2" t="inlineStr"><is><t>)" + std::string(32768, 'a') +
                       "</t></is></c></row>")},
      {"a byte that is not UTF-8",
       with_sheet_data("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>\xC3(</t></is></c></row>")},
  };
  OpenXmlStore store;
  for (const auto& c : cases) {
    WriteBytes(file_, c.bytes);
    const auto before = fs::last_write_time(file_);
    ExpectApplicationFailureNaming([&] { store.Load(file_, kDisplayName, settings_); }, c.what);
    EXPECT_EQ(ReadBytes(file_), c.bytes) << c.what;
    EXPECT_EQ(fs::last_write_time(file_), before) << c.what;
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"Expédition.xls"});
}

TEST_F(Store, MessagesQuoteOnlyTheStartOfALongBadValue) {
  const std::string sheet = "xl/worksheets/sheet1.xml";
  const std::string long_text = "é" + std::string(1 << 20, '9') + "x";
  for (const char* cell : {R"(<c r="A2"><v>)", R"(<c r="A2" t="d"><v>)", R"(<c r="A2" t="e"><v>)",
                           R"(<c r="A2" t="s"><v>)"}) {
    auto xml = *WriteWorkbook(book_).Find(sheet);
    xml.insert(xml.find("<sheetData>") + std::string("<sheetData>").size(),
               "<row r=\"2\">" + std::string(cell) + long_text + "</v></c></row>");
    WriteBytes(file_, Altered(sheet, xml));
    OpenXmlStore store;
    try {
      store.Load(file_, kDisplayName, settings_);
      ADD_FAILURE() << cell << " was read";
    } catch (const automation::AutomationError& e) {
      EXPECT_LT(e.Description().size(), 300u) << cell;
      EXPECT_NE(e.Description().find("é999"), std::string::npos) << e.Description();
      EXPECT_NE(e.Description().find("9\u2026"), std::string::npos) << e.Description();
    }
  }
  EXPECT_EQ(Excerpt("court"), "court");
  EXPECT_EQ(Excerpt("éèêë", 2), "éè\u2026");
  EXPECT_EQ(Excerpt("éè", 2), "éè");
}

TEST_F(Store, TextsUpToTheCellLimitOpen) {
  // The limit counts characters, not bytes: 32767 "é" take twice as many bytes.
  for (const std::string& text : {std::string(32767, 'a'), [] {
                                    std::string s;
                                    for (int i = 0; i < 32767; ++i)
                                      s += "é";
                                    return s;
                                  }()}) {
    book_.Sheets()[0]->SetContent({3, 1}, text);
    OpenXmlStore store;
    store.Save(book_, file_, kDisplayName);
    EXPECT_EQ(store.Load(file_, kDisplayName, settings_)->Sheets()[0]->Find({3, 1})->value,
              model::Value(text));
  }
}

TEST_F(Store, FormatsOfAWiderGridAreLeftBehind) {
  // Later versions format whole rows up to their 16384th column and may carry empty
  // formatted cells beyond 65536 rows: nothing of that is content, the file opens.
  const std::string sheet = "xl/worksheets/sheet1.xml";
  std::string xml = *WriteWorkbook(book_).Find(sheet);
  xml.insert(xml.find("<sheetData>"),
             R"(<cols><col min="1" max="16384" width="12" customWidth="1"/></cols>)");
  xml.insert(
      xml.find("<sheetData>") + std::string("<sheetData>").size(),
      R"(<row r="2"><c r="XFD2" s="0"/></row><row r="70000" customHeight="1" ht="30"><c r="A70000"/></row>)");
  WriteBytes(file_, Altered(sheet, xml));
  const auto back = OpenXmlStore().Load(file_, kDisplayName, settings_);
  const auto& paris = *back->Sheets()[0];
  EXPECT_EQ(paris.Find({1, 1})->value, model::Value("Expédition"));
  EXPECT_NEAR(paris.ColumnWidth(256), 12 - 5.0 / 7, 1e-6);
}

TEST_F(Store, MangledPartsNeverCrashTheReader) {
  // A rich workbook, each part cut short or with characters changed: the file opens or fails
  // with the application's error, nothing else.
  auto sheet = book_.Sheets()[0];
  sheet->SetContent({2, 1}, 1.5, "=B5*2");
  sheet->ApplyCharacterFormat({1, 1}, 1, 3, model::Patch().Set(model::Attr::Bold, true));
  sheet->Ensure({11, 4}).note = "repère";
  sheet->AddShape(model::ShapeKind::CheckBox, "Case à cocher").value = spreadsheet::xlOn;
  sheet->AddShape(model::ShapeKind::TextBox, "Zone de texte").text = "Question ?";
  sheet->protection.contents = true;
  book_.DefineName({"carton", "=paris!$B$5:$B$10", nullptr, false});
  book_.properties.Set(model::DocumentProperties::kLastPrintDate,
                       automation::Variant(automation::DateValue{38050.5}));
  const Package original = WriteWorkbook(book_);
  std::mt19937 random(52807);
  const char replacements[] = {'<', '>', '"', '&', '0', '9', '-', ' ', 'x', '\0'};
  int opened = 0;
  int refused = 0;
  for (const auto& part : original.Names()) {
    const std::string& xml = *original.Find(part);
    for (int round = 0; round < 20; ++round) {
      std::string mangled = xml;
      if (round % 4 == 0) {
        mangled.resize(random() % (xml.size() + 1));
      } else {
        for (int k = 0; k < 1 + round % 5; ++k) {
          mangled[random() % mangled.size()] = replacements[random() % sizeof replacements];
        }
      }
      WriteBytes(file_, Altered(part, mangled));
      try {
        OpenXmlStore().Load(file_, kDisplayName, settings_);
        ++opened;
      } catch (const automation::AutomationError& e) {
        ASSERT_EQ(e.Number(), automation::errc::ApplicationDefined) << part;
        ++refused;
      }
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(opened, 0);
}

TEST_F(Store, FilesBeyondTheLimitsAreRefused) {
  auto big = book_.AddSheet("volumineux");
  for (std::int32_t r = 1; r <= 2000; ++r)
    big->SetContent({r, 1}, "ligne " + std::to_string(r));
  OpenXmlStore writer;
  writer.Save(book_, file_, kDisplayName);

  StoreOptions small_parts;
  small_parts.limits.max_part_size = 16 << 10;
  ExpectApplicationFailureNaming(
      [&] { OpenXmlStore(small_parts).Load(file_, kDisplayName, settings_); }, "a large part");
  StoreOptions few_parts;
  few_parts.limits.max_entries = 4;
  ExpectApplicationFailureNaming(
      [&] { OpenXmlStore(few_parts).Load(file_, kDisplayName, settings_); }, "many parts");
  EXPECT_NO_THROW(writer.Load(file_, kDisplayName, settings_));
}

TEST_F(Store, MissingFileFails) {
  ExpectApplicationFailureNaming(
      [&] { OpenXmlStore().Load(folder_ / "absent.xls", kDisplayName, settings_); },
      "a missing file");
}

TEST_F(Store, ASaveInterruptedBeforeTheRenameLeavesTheOldWorkbook) {
  OpenXmlStore plain;
  plain.Save(book_, file_, kDisplayName);
  const std::string old_bytes = ReadBytes(file_);

  book_.Sheets()[0]->SetContent({1, 1}, "changé");
  StoreOptions failing;
  failing.before_replace = [](const fs::path&) { throw FileError("the disk went away"); };
  ExpectApplicationFailureNaming([&] { OpenXmlStore(failing).Save(book_, file_, kDisplayName); },
                                 "an interrupted save");
  EXPECT_EQ(ReadBytes(file_), old_bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"Expédition.xls"});
  EXPECT_EQ(plain.Load(file_, kDisplayName, settings_)->Sheets()[0]->Find({1, 1})->value,
            model::Value("Expédition"));
}

TEST_F(Store, SavesThatCannotHappenChangeNothing) {
  OpenXmlStore store;
  ExpectApplicationFailureNaming(
      [&] { store.Save(book_, folder_ / "absent" / "Expédition.xls", kDisplayName); },
      "a missing folder");
  store.Save(book_, file_, kDisplayName);
  const std::string bytes = ReadBytes(file_);
  fs::permissions(file_, fs::perms::owner_read);
  book_.Sheets()[0]->SetContent({1, 1}, "changé");
  ExpectApplicationFailureNaming([&] { store.Save(book_, file_, kDisplayName); },
                                 "a read-only file");
  EXPECT_EQ(ReadBytes(file_), bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"Expédition.xls"});
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  // Nothing is written that the reader would refuse.
  struct Case {
    const char* what;
    model::Value value;
  };
  const Case cases[] = {
      {"a NaN", std::nan("")},
      {"an infinity", -HUGE_VAL},
      {"a text longer than a cell holds", std::string(32768, 'a')},
  };
  for (const auto& c : cases) {
    book_.Sheets()[0]->SetContent({1, 1}, c.value);
    ExpectApplicationFailureNaming([&] { store.Save(book_, file_, kDisplayName); }, c.what);
    EXPECT_EQ(ReadBytes(file_), bytes) << c.what;
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"Expédition.xls"});
}

}  // namespace
}  // namespace tableur::file
