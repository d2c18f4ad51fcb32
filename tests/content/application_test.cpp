// The delivered workbooks in the stand-in application, read through the automation interface
// as the module reads them.

#include <gtest/gtest.h>

#include <filesystem>

#include "content/workbooks/delivered.h"
#include "platform/runtime/text.h"
#include "tests/tableur/app_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace spreadsheet;

class CourseWorkbooks : public tableur::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    machine().Files().MkDir("C:\\Formation");
  }
  // The delivered file copied into C:\Formation, opened there.
  automation::Ref<Workbook> Open(const std::string& name) {
    fs::copy_file(fs::path(D52807_WORKBOOKS_DIR) / name, Host("C:\\Formation\\" + name),
                  fs::copy_options::overwrite_existing);
    return app().Workbooks()->Open("C:\\Formation\\" + name);
  }
};

TEST_F(CourseWorkbooks, TheAnswerFormAsStep101ReadsIt) {
  auto book = Open(content::kAnswerForm);
  EXPECT_EQ(app().ActiveWorkbook()->Name(), content::kAnswerForm);
  auto sheet = book->Worksheets()->Item(1);
  EXPECT_EQ(automation::text::LCase(sheet->Name()), "réponses");
  EXPECT_EQ(sheet->Shapes()->Count(), 5);
  EXPECT_TRUE(sheet->ProtectContents());
  // Protected, its boxes can still be ticked.
  learner().ClickCheckBox("Case à cocher 4", xlOn);
  sheet->Unprotect();
  const std::int32_t expected[] = {xlOff, xlOff, xlOff, xlOn};
  for (int n = 1; n <= 4; ++n) {
    sheet->Shapes()->Item("Case à cocher " + std::to_string(n))->Select();
    const auto value = app().Selection()->GetProperty("Value");
    EXPECT_EQ(automation::ToLong(value, automation::RegionalSettings::French()), expected[n - 1])
        << n;
  }
  sheet->Protect();
  EXPECT_TRUE(sheet->ProtectContents());
}

TEST_F(CourseWorkbooks, ThePracticeCopiesAsTheStructureCheckReadsThem) {
  for (int step = content::kFirstPracticeStep; step <= content::kLastPracticeStep; ++step) {
    const auto name = content::PracticeFile(step);
    SCOPED_TRACE(name);
    auto book = Open(name);
    EXPECT_EQ(book->Sheets()->Count(), 2);
    EXPECT_EQ(book->Sheets()->Item(1)->Name(), "paris");
    EXPECT_EQ(book->Sheets()->Item(2)->Name(), "marseille");
    auto paris = book->Sheets()->Item(1);
    EXPECT_EQ(paris->Range("D11")->NoteText(), content::kMarkerNote);
    EXPECT_EQ(paris->Range("carton")->Address(), "$B$5:$B$10");
    EXPECT_EQ(paris->Range("quantités")->Address(), "$C$5:$C$10");
    EXPECT_NE(
        tableur::testing::ErrorOf([&] { book->BuiltinDocumentProperties()->Item(10)->Value(); }), 0)
        << "never printed";
    EXPECT_TRUE(book->Saved());
    book->Close(false);
  }
}

TEST_F(CourseWorkbooks, TheAuxiliaryMacrosSetAndReturnTheCurrentFolder) {
  machine().Files().MkDir("C:\\Formation\\Exos");
  Open(content::kAuxiliaryWorkbook);
  const std::string macros = std::string(content::kAuxiliaryWorkbook) + "!module1.";
  app().Run(macros + "ChangeRep", {automation::Variant("C:\\Formation\\Exos\\")});
  EXPECT_EQ(learner().CurrentFolder(), "C:\\Formation\\Exos");
  const auto folder = app().Run(macros + "GetRep");
  EXPECT_EQ(automation::ToText(folder, automation::RegionalSettings::French()),
            learner().CurrentFolder());
  // What GetRep gives, ChangeRep takes back, as the module restores the learner's folder.
  app().Run(macros + "ChangeRep", {automation::Variant("C:\\Formation")});
  EXPECT_EQ(learner().CurrentFolder(), "C:\\Formation");
  app().Run(macros + "ChangeRep", {folder});
  EXPECT_EQ(learner().CurrentFolder(), "C:\\Formation\\Exos");
}

}  // namespace
