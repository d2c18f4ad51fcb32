// A workbook made in the stand-in application, saved and opened again, answers every member
// of the automation interface as before.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/runtime/text.h"
#include "tests/tableur/app_fixture.h"

namespace {

using namespace spreadsheet;
using automation::Variant;

std::string Show(const Variant& v) {
  if (v.IsEmpty()) return "Empty";
  if (v.IsNull()) return "Null";
  if (v.IsError()) return "Error " + std::to_string(static_cast<int>(v.AsError()));
  if (v.IsArray()) return "Array";
  std::ostringstream s;
  s << static_cast<int>(v.Type()) << ":"
    << automation::ToText(v, automation::RegionalSettings::UnitedStates());
  return s.str();
}

// Every reading of a member, or the number of the failure it raises.
template <class Read>
std::string Reading(Read&& read) {
  try {
    return Show(read());
  } catch (const automation::AutomationError& e) {
    return "fails " + std::to_string(e.Number());
  }
}

class SavedAndOpenedAgain : public tableur::testing::AppTest {
 protected:
  // What the automation interface answers about the active workbook.
  std::vector<std::string> Snapshot() {
    std::vector<std::string> lines;
    auto add = [&](const std::string& what, const std::string& value) {
      lines.push_back(what + " = " + value);
    };
    auto book = app().ActiveWorkbook();
    add("active sheet", book->ActiveSheet()->Name());
    add("active cell", app().ActiveCell()->Address());
    add("last print date",
        Reading([&] { return book->BuiltinDocumentProperties()->Item(10)->Value(); }));
    for (const char* style : {"Normal", "Currency", "Currency [0]", "Comma", "Percent"}) {
      auto s = book->Styles()->Item(style);
      add(std::string("style ") + style,
          s->NumberFormat() + " " + std::to_string(s->IncludeNumber()) +
              std::to_string(s->IncludeFont()) + std::to_string(s->IncludeAlignment()) +
              std::to_string(s->IncludeBorder()) + std::to_string(s->IncludePatterns()) +
              std::to_string(s->IncludeProtection()));
    }
    auto sheets = book->Sheets();
    for (std::int32_t i = 1; i <= sheets->Count(); ++i) {
      auto sheet = sheets->Item(i);
      const std::string at = sheet->Name() + "!";
      add(at + " protected", std::to_string(sheet->ProtectContents()));
      auto shapes = sheet->Shapes();
      for (std::int32_t k = 1; k <= shapes->Count(); ++k) {
        auto shape = shapes->Item(k);
        add(at + "shape " + std::to_string(k), shape->Name() + " " + std::to_string(shape->Type()));
      }
      std::vector<std::string> ranges = {"A1:H16", "A:A", "1:1", "C:C", "IV65536"};
      for (int r = 1; r <= 16; ++r) {
        for (char c = 'A'; c <= 'H'; ++c)
          ranges.push_back(std::string(1, c) + std::to_string(r));
      }
      for (const auto& address : ranges) {
        auto range = sheet->Range(address);
        const std::string w = at + address + " ";
        if (range->Count() == 1) {
          add(w + "Value", Reading([&] { return range->Value(); }));
          add(w + "NoteText", range->NoteText());
        }
        add(w + "Text", Reading([&] { return range->Text(); }));
        add(w + "Formula", Reading([&] { return range->Formula(); }));
        add(w + "FormulaR1C1", Reading([&] { return range->FormulaR1C1(); }));
        add(w + "HasFormula", Reading([&] { return range->HasFormula(); }));
        add(w + "NumberFormat", Reading([&] { return range->NumberFormat(); }));
        add(w + "NumberFormatLocal", Reading([&] { return range->NumberFormatLocal(); }));
        add(w + "RowHeight", Reading([&] { return range->RowHeight(); }));
        add(w + "HorizontalAlignment", Reading([&] { return range->HorizontalAlignment(); }));
        add(w + "VerticalAlignment", Reading([&] { return range->VerticalAlignment(); }));
        add(w + "WrapText", Reading([&] { return range->WrapText(); }));
        add(w + "Orientation", Reading([&] { return range->Orientation(); }));
        add(w + "Locked", Reading([&] { return range->Locked(); }));
        add(w + "FormulaHidden", Reading([&] { return range->FormulaHidden(); }));
        auto font = range->Font();
        add(w + "Font.Name", Reading([&] { return font->Name(); }));
        add(w + "Font.FontStyle", Reading([&] { return font->FontStyle(); }));
        add(w + "Font.Bold", Reading([&] { return font->Bold(); }));
        add(w + "Font.Italic", Reading([&] { return font->Italic(); }));
        add(w + "Font.Size", Reading([&] { return font->Size(); }));
        add(w + "Font.Strikethrough", Reading([&] { return font->Strikethrough(); }));
        add(w + "Font.Superscript", Reading([&] { return font->Superscript(); }));
        add(w + "Font.Subscript", Reading([&] { return font->Subscript(); }));
        add(w + "Font.Underline", Reading([&] { return font->Underline(); }));
        add(w + "Font.ColorIndex", Reading([&] { return font->ColorIndex(); }));
        for (const auto edge : {xlLeft, xlRight, xlTop, xlBottom, xlDiagonalDown, xlDiagonalUp}) {
          auto border = range->Borders()->Item(edge);
          const auto e = w + "Borders(" + std::to_string(edge) + ").";
          add(e + "LineStyle", Reading([&] { return border->LineStyle(); }));
          add(e + "Weight", Reading([&] { return border->Weight(); }));
          add(e + "ColorIndex", Reading([&] { return border->ColorIndex(); }));
        }
        auto interior = range->Interior();
        add(w + "Interior.ColorIndex", Reading([&] { return interior->ColorIndex(); }));
        add(w + "Interior.Pattern", Reading([&] { return interior->Pattern(); }));
        add(w + "Interior.PatternColorIndex",
            Reading([&] { return interior->PatternColorIndex(); }));
      }
      auto title = sheet->Range("A1");
      const auto length = automation::text::Len(
          automation::ToText(title->Value(), automation::RegionalSettings::UnitedStates()));
      for (std::int32_t k = 1; k <= length; ++k) {
        auto font = title->Characters(k, 1)->Font();
        add(at + "A1 character " + std::to_string(k),
            Reading([&] { return font->Name(); }) + " " + Reading([&] { return font->Bold(); }) +
                " " + Reading([&] { return font->ColorIndex(); }));
      }
    }
    return lines;
  }
};

TEST_F(SavedAndOpenedAgain, AnswersAsBefore) {
  machine().Files().MkDir("C:\\Formation");
  auto book = NewBook();
  auto paris = book->Sheets()->Item(1);
  paris->SetName("paris");
  learner().AddSheet("marseille");
  learner().ActivateSheet("paris");

  using tableur::app::AlignmentChange;
  using tableur::app::BorderChange;
  using tableur::app::FillChange;
  using tableur::app::FontChange;
  Range("A1")->SetValue(Variant("Expédition de la semaine"));
  FontChange title;
  title.name = "Verdana";
  title.size = 14.0;
  learner().FormatFont("A1", title);
  FontChange bold;
  bold.bold = true;
  learner().FormatCharacters("A1", 1, 10, bold);
  FontChange red;
  red.color_index = 3;
  learner().FormatCharacters("A1", 15, 2, red);
  Range("B3")->SetValue(Variant("Date :"));
  Range("C3")->SetValue(Variant(automation::DateValue{automation::DateSerial(2004, 3, 3)}));
  Range("C3")->SetNumberFormat("d-mmm");
  Range("B5")->SetValue(Variant(10.0));
  Range("C5")->SetValue(Variant(12.5));
  learner().DefineName("carton", "=paris!$B$5:$B$10");
  learner().DefineName("quantités", "=paris!$C$5:$C$10");
  Range("D5")->SetFormula(Variant("=B5*C5"));
  Range("D6")->SetFormula(Variant("= carton * quantités"));
  Range("D7")->SetFormula(Variant("=D5/0"));
  Range("D11")->SetFormula(Variant("=SUM(D5:D10)"));
  learner().FormatNumber("D5:D11", "#,##0");
  learner().FormatNumberLocal("C5:C10", "# ##0,00");
  AlignmentChange left;
  left.horizontal = xlLeft;
  learner().FormatAlignment("A4:A11", left);
  AlignmentChange turned;
  turned.horizontal = xlCenter;
  turned.vertical = xlTop;
  turned.wrap = true;
  turned.orientation = 45;
  learner().FormatAlignment("B2", turned);
  BorderChange frame;
  frame.line_style = xlContinuous;
  frame.weight = xlMedium;
  frame.color_index = 5;
  learner().FormatBorders("A1:G1", tableur::app::kOutline, frame);
  FillChange fill;
  fill.color_index = 13;
  fill.pattern = xlSolid;
  fill.pattern_color_index = 17;
  learner().FormatFill("A3", fill);
  learner().FormatProtection("B2", false, true);
  FontChange italic;
  italic.italic = true;
  learner().FormatFont("C:C", italic);
  FontChange underlined;
  underlined.underline = xlUnderlineStyleDouble;
  learner().FormatFont("1:1", underlined);
  learner().SetRowHeight("11", 13.5);
  learner().WriteNote("D11", "Cette annotation est utilisée comme repère");
  const auto box = learner().AddShape(tableur::app::ShapeKind::CheckBox);
  learner().ClickCheckBox(box, xlOn);
  learner().AddShape(tableur::app::ShapeKind::Rectangle);
  learner().Print();
  learner().ActivateSheet("marseille");
  Range("A1")->SetValue(Variant("Agence de Marseille"));
  learner().Protect();
  learner().ActivateSheet("paris");
  learner().Select("B2:C4", "C3");
  learner().SaveAs("C:\\Formation\\Expédition.xls");

  const auto before = Snapshot();
  ASSERT_TRUE(learner().Close());
  learner().Open("C:\\Formation\\Expédition.xls");
  EXPECT_EQ(app().ActiveWorkbook()->Name(), "Expédition.xls");
  EXPECT_TRUE(app().ActiveWorkbook()->Saved());
  const auto after = Snapshot();
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(before[i], after[i]);
}

}  // namespace
