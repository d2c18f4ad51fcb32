#include <gtest/gtest.h>

#include "app_fixture.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"

namespace tableur::testing {
namespace {

namespace xl = spreadsheet;
namespace errc = automation::errc;
using automation::Null;
using automation::Variant;

class Range : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    NewBook();
  }
  automation::Ref<spreadsheet::Range> R(const std::string& a) { return AppTest::Range(a); }
};

// What a cell reads once cleared (as step 107 checks it), and what a bare edge reads.
void ExpectPlainCell(spreadsheet::Range& cell, const std::string& regular) {
  EXPECT_EQ(cell.NumberFormat(), Variant("General"));
  EXPECT_EQ(cell.HorizontalAlignment(), Variant(xl::xlGeneral));
  EXPECT_EQ(cell.VerticalAlignment(), Variant(xl::xlBottom));
  EXPECT_EQ(cell.WrapText(), Variant(false));
  EXPECT_EQ(cell.Orientation(), Variant(xl::xlHorizontal));
  EXPECT_EQ(cell.Font()->FontStyle(), Variant(regular));
  EXPECT_EQ(cell.Font()->Name(), Variant("Arial"));
  EXPECT_EQ(cell.Font()->Size(), Variant(10.0));
  EXPECT_EQ(cell.Font()->Underline(), Variant(xl::xlUnderlineStyleNone));
  EXPECT_EQ(cell.Font()->ColorIndex(), Variant(xl::xlColorIndexAutomatic));
  for (std::int32_t edge : {xl::xlLeft, xl::xlRight, xl::xlTop, xl::xlBottom}) {
    auto border = cell.Borders()->Item(edge);
    EXPECT_EQ(border->LineStyle(), Variant(xl::xlLineStyleNone)) << edge;
    EXPECT_EQ(border->Weight(), Variant(xl::xlThin)) << edge;
    EXPECT_EQ(border->ColorIndex(), Variant(xl::xlColorIndexNone)) << edge;
  }
  EXPECT_EQ(cell.Interior()->ColorIndex(), Variant(xl::xlColorIndexNone));
  EXPECT_EQ(cell.Interior()->Pattern(), Variant(xl::xlPatternNone));
  EXPECT_EQ(cell.Interior()->PatternColorIndex(), Variant(xl::xlColorIndexNone));
  EXPECT_EQ(cell.Locked(), Variant(true));
  EXPECT_EQ(cell.FormulaHidden(), Variant(false));
  EXPECT_EQ(cell.Value(), Variant());
}

TEST_F(Range, AClearedCellReadsEveryDefault) {
  auto a2 = R("A2");
  a2->SetValue(Variant("Titre"));
  a2->SetNumberFormat("0.00");
  a2->SetHorizontalAlignment(xl::xlCenter);
  a2->SetVerticalAlignment(xl::xlTop);
  a2->SetWrapText(true);
  a2->SetOrientation(45);
  a2->Font()->SetBold(true);
  a2->Font()->SetItalic(true);
  a2->Font()->SetColorIndex(3);
  a2->Borders()->Item(xl::xlEdgeBottom)->SetLineStyle(xl::xlDouble);
  a2->Interior()->SetColorIndex(6);
  a2->SetLocked(false);
  a2->SetFormulaHidden(true);
  a2->Clear();
  ExpectPlainCell(*a2, "Normal");

  Start({.language = 1033});
  NewBook();
  ExpectPlainCell(*R("IV65536"), "Regular");
}

TEST_F(Range, FontStylesNameBoldAndItalicInTheApplicationsLanguage) {
  auto font = R("A1")->Font();
  struct Case {
    bool bold;
    bool italic;
    const char* french;
  };
  for (Case c : {Case{true, false, "Gras"}, Case{false, true, "Italique"},
                 Case{true, true, "Gras Italique"}, Case{false, false, "Normal"}}) {
    font->SetBold(c.bold);
    font->SetItalic(c.italic);
    EXPECT_EQ(font->FontStyle(), Variant(c.french));
  }
  font->SetFontStyle("Gras Italique");
  EXPECT_EQ(font->Bold(), Variant(true));
  EXPECT_EQ(font->Italic(), Variant(true));
}

TEST_F(Range, ReadsOverCellsThatDifferAnswerNull) {
  struct Case {
    const char* what;
    std::function<void()> change;   // on A2 only
    std::function<Variant()> read;  // over A1:A3
  };
  const Case cases[] = {
      {"number format", [&] { R("A2")->SetNumberFormat("0"); },
       [&] { return R("A1:A3")->NumberFormat(); }},
      {"horizontal alignment", [&] { R("A2")->SetHorizontalAlignment(xl::xlRight); },
       [&] { return R("A1:A3")->HorizontalAlignment(); }},
      {"vertical alignment", [&] { R("A2")->SetVerticalAlignment(xl::xlCenter); },
       [&] { return R("A1:A3")->VerticalAlignment(); }},
      {"wrap", [&] { R("A2")->SetWrapText(true); }, [&] { return R("A1:A3")->WrapText(); }},
      {"font name", [&] { R("A2")->Font()->SetName("Verdana"); },
       [&] { return R("A1:A3")->Font()->Name(); }},
      {"font size", [&] { R("A2")->Font()->SetSize(14); },
       [&] { return R("A1:A3")->Font()->Size(); }},
      {"bold", [&] { R("A2")->Font()->SetBold(true); }, [&] { return R("A1:A3")->Font()->Bold(); }},
      {"italic", [&] { R("A2")->Font()->SetItalic(true); },
       [&] { return R("A1:A3")->Font()->Italic(); }},
      {"font style", [&] { R("A2")->Font()->SetBold(true); },
       [&] { return R("A1:A3")->Font()->FontStyle(); }},
      {"colour", [&] { R("A2")->Font()->SetColorIndex(3); },
       [&] { return R("A1:A3")->Font()->ColorIndex(); }},
      {"fill", [&] { R("A2")->Interior()->SetColorIndex(6); },
       [&] { return R("A1:A3")->Interior()->ColorIndex(); }},
      {"left edge", [&] { R("A2")->Borders()->Item(xl::xlLeft)->SetLineStyle(xl::xlContinuous); },
       [&] { return R("A1:A3")->Borders()->Item(xl::xlLeft)->LineStyle(); }},
      {"locked", [&] { R("A2")->SetLocked(false); }, [&] { return R("A1:A3")->Locked(); }},
      {"row height", [&] { R("A2")->SetRowHeight(20); }, [&] { return R("A1:A3")->RowHeight(); }},
  };
  for (const Case& c : cases) {
    R("A1:A3")->Clear();
    R("A1:A3")->SetRowHeight(12.75);
    EXPECT_FALSE(c.read().IsNull()) << c.what << " before";
    c.change();
    EXPECT_TRUE(c.read().IsNull()) << c.what;
  }
}

TEST_F(Range, CharactersInOneCellThatDifferCountAsMixed) {
  auto a1 = R("A1");
  a1->SetValue(Variant("Expédition Paris"));
  a1->Characters(1, 10)->Font()->SetBold(true);
  EXPECT_TRUE(a1->Font()->Bold().IsNull());
  EXPECT_EQ(a1->Font()->Italic(), Variant(false));
  EXPECT_EQ(a1->Characters(1, 10)->Font()->Bold(), Variant(true));
  EXPECT_EQ(a1->Characters(12, 5)->Font()->Bold(), Variant(false));
  EXPECT_EQ(a1->Characters(12, 5)->Caption(), "Paris");
  EXPECT_EQ(a1->Characters(4, 1)->Caption(), "é");
  a1->Characters(12, 5)->Font()->SetSize(14);
  EXPECT_TRUE(a1->Font()->Size().IsNull());
  EXPECT_TRUE(R("A1:B1")->Font()->Size().IsNull());
  a1->Font()->SetBold(true);  // the whole cell again
  EXPECT_EQ(a1->Font()->Bold(), Variant(true));
}

TEST_F(Range, EveryCharacterCanTakeAColourOfItsOwn) {
  auto a1 = R("A1");
  a1->SetValue(Variant("Le titre"));
  const std::string text = a1->Text().AsString();
  for (int i = 1; i <= static_cast<int>(text.size()); ++i) {
    if (a1->Characters(i, 1)->Caption() != " ") a1->Characters(i, 1)->Font()->SetColorIndex(3);
  }
  EXPECT_EQ(a1->Characters(3, 1)->Font()->ColorIndex(), Variant(xl::xlColorIndexAutomatic));
  EXPECT_EQ(a1->Characters(4, 1)->Font()->ColorIndex(), Variant(3));
  EXPECT_TRUE(a1->Font()->ColorIndex().IsNull());
}

TEST_F(Range, AWholeColumnFormattedReadsBackOverAnyPartOfIt) {
  R("A1:A20")->SetValue(Variant("x"));
  R("A:A")->Font()->SetName("Verdana");
  R("A:A")->SetHorizontalAlignment(xl::xlRight);
  EXPECT_EQ(R("A2:A100")->Font()->Name(), Variant("Verdana"));
  EXPECT_EQ(R("A2:A100")->HorizontalAlignment(), Variant(xl::xlRight));
  EXPECT_EQ(R("A65536")->Font()->Name(), Variant("Verdana"));
  EXPECT_EQ(R("B1")->Font()->Name(), Variant("Arial"));
  EXPECT_TRUE(R("A1:B1")->Font()->Name().IsNull());
  R("A5")->SetHorizontalAlignment(xl::xlLeft);
  EXPECT_TRUE(R("A2:A100")->HorizontalAlignment().IsNull());
  EXPECT_EQ(R("A:A")->Address(), "$A:$A");
}

TEST_F(Range, TheWholeSheetFormattedReadsBackEverywhere) {
  app().ActiveSheet()->Cells()->Font()->SetName("Tahoma");
  EXPECT_EQ(R("A1:Z100")->Font()->Name(), Variant("Tahoma"));
  EXPECT_EQ(app().ActiveSheet()->Cells()->Font()->Name(), Variant("Tahoma"));
  EXPECT_EQ(app().ActiveSheet()->Cells()->Count(), 65536 * 256);
}

TEST_F(Range, BordersOfARangeReadItsEdgesAndTheLinesBetweenItsCells) {
  auto row = R("A1:G1");
  for (std::int32_t edge : {xl::xlEdgeLeft, xl::xlEdgeTop, xl::xlEdgeBottom, xl::xlEdgeRight}) {
    row->Borders()->Item(edge)->SetLineStyle(xl::xlContinuous);
  }
  EXPECT_EQ(R("A1")->Borders()->Item(xl::xlLeft)->LineStyle(), Variant(xl::xlContinuous));
  EXPECT_EQ(R("A1")->Borders()->Item(xl::xlRight)->LineStyle(), Variant(xl::xlLineStyleNone));
  EXPECT_EQ(R("D1")->Borders()->Item(xl::xlTop)->LineStyle(), Variant(xl::xlContinuous));
  EXPECT_EQ(R("D1")->Borders()->Item(xl::xlLeft)->LineStyle(), Variant(xl::xlLineStyleNone));
  EXPECT_EQ(R("G1")->Borders()->Item(xl::xlRight)->LineStyle(), Variant(xl::xlContinuous));
  EXPECT_EQ(row->Borders()->Item(xl::xlInsideVertical)->LineStyle(), Variant(xl::xlLineStyleNone));
  // A line is seen from both cells it separates.
  EXPECT_EQ(R("H1")->Borders()->Item(xl::xlLeft)->LineStyle(), Variant(xl::xlContinuous));
  EXPECT_EQ(R("A2")->Borders()->Item(xl::xlTop)->LineStyle(), Variant(xl::xlContinuous));
  // A line drawn without a colour shows in the automatic one.
  EXPECT_EQ(R("A1")->Borders()->Item(xl::xlTop)->ColorIndex(), Variant(xl::xlColorIndexAutomatic));

  row->Borders()->Item(xl::xlInsideVertical)->SetLineStyle(xl::xlDash);
  EXPECT_EQ(R("A1")->Borders()->Item(xl::xlRight)->LineStyle(), Variant(xl::xlDash));
  EXPECT_EQ(R("B1")->Borders()->Item(xl::xlLeft)->LineStyle(), Variant(xl::xlDash));
  EXPECT_EQ(ErrorOf([&] { row->Borders()->Item(99); }), errc::ApplicationDefined);
}

TEST_F(Range, AWeightOnABareEdgeDrawsAContinuousLineAndNoneTakesEverythingBack) {
  auto top = R("A3")->Borders()->Item(xl::xlTop);
  top->SetWeight(xl::xlMedium);
  EXPECT_EQ(top->LineStyle(), Variant(xl::xlContinuous));
  EXPECT_EQ(top->Weight(), Variant(xl::xlMedium));
  top->SetColorIndex(5);
  EXPECT_EQ(top->ColorIndex(), Variant(5));
  top->SetLineStyle(xl::xlLineStyleNone);
  EXPECT_EQ(top->Weight(), Variant(xl::xlThin));
  EXPECT_EQ(top->ColorIndex(), Variant(xl::xlColorIndexNone));
  EXPECT_EQ(ErrorOf([&] { top->SetWeight(3); }), errc::ApplicationDefined);
}

TEST_F(Range, AFillColourMakesASolidFillAndNoneRemovesIt) {
  auto interior = R("A1:G1")->Interior();
  interior->SetColorIndex(13);
  EXPECT_EQ(interior->ColorIndex(), Variant(13));
  EXPECT_EQ(interior->Pattern(), Variant(xl::xlSolid));
  EXPECT_EQ(interior->PatternColorIndex(), Variant(xl::xlColorIndexAutomatic));
  interior->SetPatternColorIndex(17);
  EXPECT_EQ(R("D1")->Interior()->PatternColorIndex(), Variant(17));
  R("H1")->Interior()->SetPattern(xl::xlGray50);
  EXPECT_EQ(R("H1")->Interior()->Pattern(), Variant(xl::xlGray50));
  interior->SetColorIndex(xl::xlNone);
  EXPECT_EQ(interior->Pattern(), Variant(xl::xlPatternNone));
  EXPECT_EQ(interior->PatternColorIndex(), Variant(xl::xlColorIndexNone));
  EXPECT_EQ(ErrorOf([&] { interior->SetColorIndex(57); }), errc::ApplicationDefined);
}

TEST_F(Range, FontAttributesReadBackAndRefuseWhatNoFontHas) {
  auto font = R("E3")->Font();
  font->SetStrikethrough(true);
  font->SetSuperscript(true);
  EXPECT_EQ(font->Superscript(), Variant(true));
  font->SetSubscript(true);  // a text is raised or lowered, not both
  EXPECT_EQ(font->Superscript(), Variant(false));
  EXPECT_EQ(font->Subscript(), Variant(true));
  font->SetUnderline(xl::xlUnderlineStyleDouble);
  EXPECT_EQ(font->Underline(), Variant(xl::xlUnderlineStyleDouble));
  EXPECT_EQ(font->Strikethrough(), Variant(true));
  EXPECT_EQ(ErrorOf([&] { font->SetColorIndex(0); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { font->SetSize(0); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { font->SetUnderline(3); }), errc::ApplicationDefined);
}

TEST_F(Range, AlignmentsRefuseValuesTheyDoNotHave) {
  auto cell = R("A1");
  EXPECT_EQ(ErrorOf([&] { cell->SetHorizontalAlignment(xl::xlTop); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { cell->SetVerticalAlignment(xl::xlLeft); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { cell->SetOrientation(91); }), errc::ApplicationDefined);
  cell->SetOrientation(xl::xlUpward);
  EXPECT_EQ(cell->Orientation(), Variant(xl::xlUpward));
  cell->SetOrientation(0);
  EXPECT_EQ(cell->Orientation(), Variant(xl::xlHorizontal));
}

TEST_F(Range, RowHeightsDefaultAndChange) {
  EXPECT_EQ(R("D11")->RowHeight(), Variant(12.75));
  R("D11")->SetRowHeight(13.5);
  EXPECT_EQ(R("A11:IV11")->RowHeight(), Variant(13.5));
  EXPECT_TRUE(R("A10:A11")->RowHeight().IsNull());
  EXPECT_EQ(ErrorOf([&] { R("A1")->SetRowHeight(410); }), errc::ApplicationDefined);
}

TEST_F(Range, NotesArePerCellAndSurviveClearingContents) {
  auto d11 = R("D11");
  EXPECT_EQ(d11->NoteText(), "");
  d11->SetNoteText("Cette annotation est utilisée comme repère");
  d11->SetValue(Variant(3.0));
  d11->ClearContents();
  EXPECT_EQ(d11->NoteText(), "Cette annotation est utilisée comme repère");
  d11->ClearNotes();
  EXPECT_EQ(d11->NoteText(), "");
}

TEST_F(Range, PositionsCountsAndAddresses) {
  auto r = R("b5:c10");
  EXPECT_EQ(r->Row(), 5);
  EXPECT_EQ(r->Column(), 2);
  EXPECT_EQ(r->Count(), 12);
  EXPECT_EQ(r->Address(), "$B$5:$C$10");
  EXPECT_EQ(r->SubRange("B2")->Address(), "$C$6");
  EXPECT_EQ(R("IV65536")->Row(), 65536);
  EXPECT_EQ(R("IV65536")->Column(), 256);
  EXPECT_EQ(R("3:3")->Address(), "$3:$3");
  EXPECT_EQ(ErrorOf([&] { R("A0"); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { R("nowhere"); }), errc::ApplicationDefined);
  EXPECT_EQ(r->Worksheet()->Name(), "Feuil1");
}

TEST_F(Range, DefinedNamesNameRanges) {
  learner().DefineName("carton", "=Feuil1!$B$5:$B$10");
  EXPECT_EQ(R("carton")->Address(), "$B$5:$B$10");
  EXPECT_EQ(R("CARTON")->Address(), "$B$5:$B$10");
  app().Sheets()->Item(Variant(2))->Select();
  // From another sheet the name still leads to its own.
  EXPECT_EQ(R("carton")->Worksheet()->Name(), "Feuil1");
  EXPECT_EQ(ErrorOf([&] { app().ActiveSheet()->Range("carton"); }), errc::ApplicationDefined);
}

TEST_F(Range, ValuesFormulasAndTexts) {
  R("B5")->SetValue(Variant(10.0));
  R("C5")->SetValue(Variant(12.0));
  R("D5")->SetFormula(Variant("= B5 * C5"));
  EXPECT_EQ(R("D5")->Formula(), Variant("= B5 * C5"));
  EXPECT_EQ(R("D5")->Value(), Variant(120.0));
  EXPECT_EQ(R("D5")->HasFormula(), Variant(true));
  EXPECT_EQ(R("D5")->FormulaR1C1(), Variant("= RC[-2] * RC[-1]"));
  EXPECT_EQ(R("B5:D5")->HasFormula(), Variant(Null));
  EXPECT_EQ(R("B5")->HasFormula(), Variant(false));
  R("C5")->SetValue(Variant(2.0));
  EXPECT_EQ(R("D5")->Value(), Variant(20.0));
  EXPECT_EQ(ErrorOf([&] { R("D6")->SetFormula(Variant("=SUM(")); }), errc::ApplicationDefined);
  EXPECT_EQ(R("D6")->Value(), Variant());

  R("D7:D10")->SetFormula(Variant("=B7*C7"));
  EXPECT_EQ(R("D10")->Formula(), Variant("=B10*C10"));
  R("D11")->SetFormulaR1C1(Variant("=SUM(R[-6]C:R[-1]C)"));
  EXPECT_EQ(R("D11")->Formula(), Variant("=SUM(D5:D10)"));

  auto values = R("B5:C5")->Value();
  ASSERT_TRUE(values.IsArray());
  EXPECT_EQ(values.AsArray().At(1, 2), Variant(2.0));
}

TEST_F(Range, NumberFormatsInBothNotationsAndWhatCellsShow) {
  auto c5 = R("C5:C10");
  c5->SetValue(Variant(1234.0));
  c5->SetNumberFormatLocal("# ##0");
  EXPECT_EQ(c5->NumberFormat(), Variant("#,##0"));
  EXPECT_EQ(c5->NumberFormatLocal(), Variant("# ##0"));
  EXPECT_EQ(R("C5")->Text(), Variant("1\u00A0234"));
  EXPECT_EQ(R("B1")->NumberFormatLocal(), Variant("Standard"));
  EXPECT_EQ(ErrorOf([&] { R("B1")->SetNumberFormat("0.0.0\"x"); }), errc::ApplicationDefined);
  R("D1:D2")->SetValue(Variant(5.0));
  EXPECT_EQ(R("D1:D2")->Text(), Variant("5"));
  R("D2")->SetValue(Variant(6.0));
  EXPECT_TRUE(R("D1:D2")->Text().IsNull());
}

TEST_F(Range, ADateNumberReadsAsADate) {
  auto c3 = R("C3");
  c3->SetValue(Variant(automation::DateValue{automation::DateSerial(2004, 3, 3)}));
  EXPECT_EQ(c3->Value(), Variant(automation::DateValue{automation::DateSerial(2004, 3, 3)}));
  c3->SetNumberFormat("General");
  EXPECT_EQ(c3->Value(), Variant(automation::DateSerial(2004, 3, 3)));
}

TEST_F(Range, AProtectedSheetRefusesChangesToLockedCells) {
  R("B2")->SetLocked(false);
  auto sheet = app().ActiveSheet();
  sheet->Protect();
  EXPECT_TRUE(sheet->ProtectContents());
  EXPECT_EQ(ErrorOf([&] { R("A1")->SetValue(Variant(1.0)); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { R("A1:B2")->ClearContents(); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { R("B2")->Font()->SetBold(true); }), errc::ApplicationDefined);
  R("B2")->SetValue(Variant(2.0));  // an unlocked cell takes a value
  EXPECT_EQ(R("B2")->Value(), Variant(2.0));
  EXPECT_EQ(R("A1")->Value(), Variant());
  sheet->Unprotect();
  R("A1")->SetValue(Variant(1.0));
  EXPECT_EQ(R("A1")->Value(), Variant(1.0));

  sheet->Protect(std::string("secret"));
  EXPECT_EQ(ErrorOf([&] { sheet->Unprotect(); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { sheet->Unprotect(std::string("wrong")); }), errc::ApplicationDefined);
  sheet->Unprotect(std::string("secret"));
  EXPECT_FALSE(sheet->ProtectContents());
}

TEST_F(Range, ARangeOfAClosedWorkbookIsDisconnected) {
  auto a1 = R("A1");
  app().ActiveWorkbook()->Close(false);
  EXPECT_EQ(ErrorOf([&] { a1->Value(); }), errc::ObjectDisconnected);
}

}  // namespace
}  // namespace tableur::testing
