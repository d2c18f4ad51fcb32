// The delivered workbooks, as the build made them: each opens, keeps the structure the
// module's structure check relies on, and holds its step's starting state.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "content/workbooks/delivered.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/text.h"
#include "tableur/file/open_xml_store.h"

namespace {

namespace fs = std::filesystem;
using namespace spreadsheet;
using tableur::model::CellRef;
using tableur::model::Edge;
using tableur::model::Sheet;
using tableur::model::Workbook;

const fs::path kFolder = D52807_WORKBOOKS_DIR;

std::shared_ptr<Workbook> Open(const std::string& name) {
  const auto path = kFolder / name;
  EXPECT_TRUE(fs::exists(path)) << path << " was not built";
  return tableur::file::OpenXmlStore().Load(path, name, automation::RegionalSettings::French());
}

// "C3" as a position.
CellRef At(const char* a1) {
  const std::string s(a1);
  std::size_t i = 0;
  std::int32_t column = 0;
  while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) {
    column = column * 26 + (std::toupper(static_cast<unsigned char>(s[i])) - 'A' + 1);
    ++i;
  }
  return {std::stoi(s.substr(i)), column};
}

bool Empty(const Sheet& s, const char* a1) {
  const auto* cell = s.Find(At(a1));
  return !cell || cell->IsBlank();
}
std::string Formula(const Sheet& s, const char* a1) {
  const auto* cell = s.Find(At(a1));
  return cell ? cell->formula : std::string();
}
tableur::model::Format FormatOf(const Sheet& s, const char* a1) {
  return s.EffectiveFormat(At(a1));
}

TEST(DeliveredWorkbooks, TheAnswerFormOfStep101) {
  const auto book = Open(content::kAnswerForm);
  ASSERT_GE(book->SheetCount(), 1);
  const auto& sheet = *book->Sheets()[0];
  EXPECT_EQ(automation::text::LCase(sheet.Name()), "réponses");
  EXPECT_EQ(sheet.Name(), "Réponses");
  // Protected as Protect does without arguments, with no password.
  EXPECT_TRUE(sheet.protection.contents);
  EXPECT_TRUE(sheet.protection.drawing_objects);
  EXPECT_FALSE(sheet.protection.password_hash.has_value());

  ASSERT_EQ(sheet.shapes.size(), 5u);
  for (int n = 1; n <= 4; ++n) {
    const auto& box = sheet.shapes[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(box.name, "Case à cocher " + std::to_string(n));
    EXPECT_EQ(box.kind, tableur::model::ShapeKind::CheckBox) << box.name;
    EXPECT_EQ(box.value, xlOff) << box.name;
    EXPECT_FALSE(box.text.empty()) << box.name;
  }
  const auto& question = sheet.shapes[4];
  EXPECT_EQ(question.kind, tableur::model::ShapeKind::TextBox);
  EXPECT_NE(question.text.find('?'), std::string::npos) << question.text;
}

TEST(DeliveredWorkbooks, EveryPracticeCopyHasTheStructureTheModuleChecks) {
  for (int step = content::kFirstPracticeStep; step <= content::kLastPracticeStep; ++step) {
    SCOPED_TRACE(content::PracticeFile(step));
    const auto book = Open(content::PracticeFile(step));
    ASSERT_EQ(book->SheetCount(), 2);
    const auto& paris = *book->Sheets()[0];
    const auto& marseille = *book->Sheets()[1];
    EXPECT_EQ(paris.Name(), "paris");
    EXPECT_EQ(marseille.Name(), "marseille");
    EXPECT_EQ(book->active_sheet, 0u);
    ASSERT_NE(paris.Find(At("D11")), nullptr);
    EXPECT_EQ(paris.Find(At("D11"))->note, content::kMarkerNote);
    std::size_t notes = 0;
    paris.ForEachCell(tableur::model::Rect::Sheet(),
                      [&](CellRef, const tableur::model::Cell& c) { notes += c.note ? 1 : 0; });
    EXPECT_EQ(notes, 1u) << "the marker is the only note";

    const auto* carton = book->FindName("carton");
    const auto* quantities = book->FindName("quantités");
    ASSERT_NE(carton, nullptr);
    ASSERT_NE(quantities, nullptr);
    EXPECT_EQ(carton->refers_to, "=paris!$B$5:$B$10");
    EXPECT_EQ(quantities->refers_to, "=paris!$C$5:$C$10");
    EXPECT_EQ(carton->scope, nullptr);
    EXPECT_EQ(quantities->scope, nullptr);

    // The formats of the second sheet that step 115 keeps.
    const auto a3 = FormatOf(marseille, "A3");
    EXPECT_EQ(a3.vertical_alignment, xlCenter);
    EXPECT_EQ(a3.edge(Edge::Top).weight, xlMedium);
    EXPECT_EQ(a3.edge(Edge::Top).color_index, xlColorIndexAutomatic);
    EXPECT_TRUE(a3.edge(Edge::Bottom).IsBare());
    EXPECT_EQ(a3.interior.pattern, xlSolid);
    EXPECT_EQ(a3.interior.pattern_color_index, 17);
    EXPECT_EQ(a3.interior.color_index, 13);
    const auto d11 = FormatOf(marseille, "D11");
    EXPECT_EQ(d11.edge(Edge::Top).weight, xlThin);
    EXPECT_EQ(d11.edge(Edge::Top).color_index, xlColorIndexAutomatic);
    EXPECT_EQ(d11.edge(Edge::Bottom).weight, xlMedium);
    EXPECT_EQ(d11.edge(Edge::Bottom).color_index, xlColorIndexAutomatic);
    EXPECT_TRUE(d11.edge(Edge::Left).IsBare());
    EXPECT_TRUE(d11.edge(Edge::Right).IsBare());
    EXPECT_EQ(d11.interior.pattern, xlPatternNone);
    EXPECT_EQ(d11.font.name, "Arial");
    EXPECT_EQ(d11.font.size, 10);
    EXPECT_DOUBLE_EQ(marseille.RowHeight(11), 13.5);

    // Never printed.
    EXPECT_FALSE(book->properties.Get(tableur::model::DocumentProperties::kLastPrintDate));
  }
}

// What each step's check finds in its copy before the learner's work: enough for its first
// failing check to answer "not done yet", and nothing that the right work would not mend.
TEST(DeliveredWorkbooks, EachStepStartsFromItsOwnState) {
  using Check = std::function<void(const Sheet& paris, const Sheet& marseille)>;
  const std::map<int, Check> checks = {
      {105,
       [](const Sheet& p, const Sheet&) {
         EXPECT_TRUE(Empty(p, "C3"));
         EXPECT_TRUE(Empty(p, "D4"));
         EXPECT_TRUE(Empty(p, "B10"));
       }},
      {106, [](const Sheet& p, const Sheet&) { EXPECT_TRUE(Empty(p, "A14")); }},
      {107,
       [](const Sheet& p, const Sheet&) {
         EXPECT_FALSE(Empty(p, "A2"));
         const auto f = FormatOf(p, "A2");
         EXPECT_NE(f.number_format, "General");
         EXPECT_TRUE(f.font.bold);
         EXPECT_FALSE(f.edge(Edge::Left).IsBare());
         EXPECT_NE(f.interior.color_index, xlColorIndexNone);
         // Clearing A2 leaves the defaults: nothing of its row or column shows through.
         EXPECT_EQ(p.RowFormat(2), std::nullopt);
         EXPECT_EQ(p.ColumnFormat(1), std::nullopt);
       }},
      {108,
       [](const Sheet& p, const Sheet&) {
         EXPECT_TRUE(Empty(p, "D5"));
         EXPECT_TRUE(Empty(p, "D6"));
         EXPECT_FALSE(Empty(p, "B10"));
       }},
      {109,
       [](const Sheet& p, const Sheet&) {
         EXPECT_EQ(Formula(p, "D5"), "=B5*C5");
         EXPECT_EQ(Formula(p, "D6"), "=B6*C6");
         for (const char* c : {"D5", "D6", "D7", "D8", "D9", "D10"}) {
           EXPECT_EQ(FormatOf(p, c).number_format, "0") << c;
         }
         for (const char* c : {"D7", "D8", "D9", "D10", "D11"})
           EXPECT_TRUE(Empty(p, c)) << c;
       }},
      {110,
       [](const Sheet& p, const Sheet&) {
         EXPECT_TRUE(Empty(p, "D11"));
         for (int r = 5; r <= 10; ++r) {
           const std::string d = "D" + std::to_string(r);
           EXPECT_EQ(Formula(p, d.c_str()), "=B" + std::to_string(r) + "*C" + std::to_string(r));
           const auto* cell = p.Find(At(d.c_str()));
           ASSERT_NE(cell, nullptr);
           EXPECT_TRUE(cell->value.IsNumber()) << d;
         }
       }},
      {111,
       [](const Sheet& p, const Sheet&) {
         for (const char* c : {"C5", "C10", "D5", "D10", "D11"}) {
           EXPECT_EQ(FormatOf(p, c).number_format, "General") << c;
         }
         for (const char* c : {"B5", "B10"})
           EXPECT_EQ(FormatOf(p, c).number_format, "0") << c;
         for (const char* c : {"C4", "C11", "D4", "D12", "E5", "E10", "E11"}) {
           EXPECT_EQ(FormatOf(p, c).number_format, "General") << c;
         }
         const auto* total = p.Find(At("D11"));
         ASSERT_NE(total, nullptr);
         EXPECT_TRUE(total->HasFormula());
       }},
      {112,
       [](const Sheet& p, const Sheet&) {
         for (const char* c : {"A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11"}) {
           EXPECT_EQ(FormatOf(p, c).horizontal_alignment, xlLeft) << c;
         }
         for (const char* c : {"A5", "A6", "A7", "A8", "A9", "A10"})
           EXPECT_FALSE(Empty(p, c)) << c;
       }},
      {113,
       [](const Sheet& p, const Sheet&) {
         EXPECT_FALSE(Empty(p, "A1"));
         EXPECT_EQ(FormatOf(p, "A1").font.name, "Arial");
         EXPECT_EQ(FormatOf(p, "A1").font.size, 14);
         EXPECT_EQ(FormatOf(p, "B1").font.name, "Arial");
         EXPECT_EQ(FormatOf(p, "A2").font.name, "Arial");
       }},
      {114,
       [](const Sheet& p, const Sheet&) {
         const auto f = FormatOf(p, "A1").font;
         EXPECT_FALSE(f.bold);
         EXPECT_FALSE(f.italic);
         EXPECT_EQ(f.color_index, xlColorIndexAutomatic);
       }},
      {115,
       [](const Sheet&, const Sheet& m) {
         const auto e3 = FormatOf(m, "E3");
         EXPECT_NE(e3, tableur::model::Format{}) << "E3 carries formats to clear";
         EXPECT_NE(e3.interior.pattern, xlPatternNone);
         EXPECT_EQ(m.RowFormat(3), std::nullopt);
         EXPECT_EQ(m.ColumnFormat(5), std::nullopt);
       }},
      {116,
       [](const Sheet& p, const Sheet&) {
         for (const char* c : {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "A2"}) {
           EXPECT_EQ(FormatOf(p, c).interior.color_index, xlColorIndexNone) << c;
         }
         EXPECT_EQ(FormatOf(p, "A1").font.name, "Arial");
       }},
      {117,
       [](const Sheet& p, const Sheet&) {
         for (const char* c : {"A1", "B1", "C1", "D1", "E1", "F1", "G1"}) {
           const auto f = FormatOf(p, c);
           for (auto e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom}) {
             EXPECT_TRUE(f.edge(e).IsBare()) << c;
           }
         }
       }},
      {118, [](const Sheet& p, const Sheet&) { EXPECT_TRUE(Empty(p, "A3")); }},
  };
  for (const auto& [step, check] : checks) {
    SCOPED_TRACE(content::PracticeFile(step));
    const auto book = Open(content::PracticeFile(step));
    ASSERT_EQ(book->SheetCount(), 2);
    check(*book->Sheets()[0], *book->Sheets()[1]);
  }
}

TEST(DeliveredWorkbooks, TheAuxiliaryWorkbookCarriesItsTwoMacros) {
  const auto book = Open(content::kAuxiliaryWorkbook);
  const auto module = book->FindSheet("module1");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->kind(), Sheet::Kind::MacroSheet);
  struct Macro {
    const char* name;
    const char* start;
    const char* uses;
  };
  for (const auto& m : {Macro{"ChangeRep", "A1", "=DIRECTORY(rep)"},
                        Macro{"GetRep", "B1", "=RETURN(DIRECTORY())"}}) {
    const auto* name = book->FindName(m.name, module.get());
    ASSERT_NE(name, nullptr) << m.name;
    EXPECT_EQ(name->scope, module.get());
    EXPECT_EQ(name->refers_to, std::string("=module1!$") + m.start[0] + "$" + (m.start + 1));
    // The macro's formulas run down its column from the named cell.
    bool found = false;
    const auto start = At(m.start);
    for (std::int32_t row = start.row; row < start.row + 5; ++row) {
      const auto* cell = module->Find({row, start.column});
      if (cell && cell->formula == m.uses) found = true;
    }
    EXPECT_TRUE(found) << m.name;
  }
  const auto* argument = module->Find(At("A2"));
  ASSERT_NE(argument, nullptr);
  EXPECT_EQ(argument->formula, "=ARGUMENT(\"rep\",2)");
}

}  // namespace
