// Model to package to model, feature by feature: what goes into a file comes back the same.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/spreadsheet/constants.h"
#include "tableur/file/package.h"
#include "tableur/file/workbook_reader.h"
#include "tableur/file/workbook_writer.h"
#include "tableur/model/password_hash.h"
#include "tests/file/model_compare.h"

namespace tableur::file {
namespace {

using model::Attr;
using model::CellRef;
using model::Patch;
using model::Rect;
using namespace spreadsheet;

class RoundTrip : public ::testing::Test {
 protected:
  RoundTrip() : book_(settings_) { sheet_ = book_.AddSheet("paris"); }

  std::shared_ptr<model::Workbook> Reload() const {
    const auto bytes = WriteWorkbook(book_).ToBytes();
    return ReadWorkbook(Package::FromBytes(bytes), settings_);
  }
  void ExpectRoundTrip(const std::vector<CellRef>& probes = {}) const {
    const auto back = Reload();
    testing::ExpectSameWorkbook(book_, *back, probes);
  }
  void Put(CellRef ref, model::Value value, std::string formula = {}) {
    sheet_->SetContent(ref, std::move(value), std::move(formula));
  }

  automation::RegionalSettings settings_ = automation::RegionalSettings::French();
  model::Workbook book_;
  std::shared_ptr<model::Sheet> sheet_;
};

TEST_F(RoundTrip, ConstantsOfEveryKind) {
  const model::Value values[] = {
      0.0,
      -2.5,
      0.1,
      1e300,
      38049.5,
      12.0,
      " ",
      "  leading",
      "trailing  ",
      "Expédition à Marseille",
      "two\nlines",
      "tab\there",
      std::string("bell\x07") + "!",
      "_x0041_ stays",
      "",
      true,
      false,
      model::CellError::Null,
      model::CellError::Div0,
      model::CellError::Value,
      model::CellError::Ref,
      model::CellError::Name,
      model::CellError::Num,
      model::CellError::NA,
  };
  std::int32_t row = 1;
  for (const auto& v : values)
    Put({row++, 1}, v);
  // The same text twice is stored once and read twice.
  Put({1, 2}, "Expédition à Marseille");
  ExpectRoundTrip();
}

TEST_F(RoundTrip, FormulasKeepTheirTextAndTheirLastResult) {
  Put({5, 2}, 10.0);
  Put({5, 3}, 12.0);
  Put({5, 4}, 120.0, "=B5*C5");
  Put({6, 4}, 120.0, "= B5 * C5");
  Put({7, 4}, 120.0, "=carton*quantités");
  Put({8, 4}, "dix", "=\"dix\"");
  Put({9, 4}, true, "=B5<C5");
  Put({10, 4}, model::CellError::Div0, "=B5/0");
  Put({11, 4}, 240.0, "=SUM(D5:D6)");
  Put({12, 4}, model::Value(), "=IF(B5>100,1,\"\")");
  Put({13, 4}, 1.0, "='marseille'!A1");
  ExpectRoundTrip();
}

TEST_F(RoundTrip, EveryCellFormatAttribute) {
  const Patch patches[] = {
      Patch().Set(Attr::NumberFormat, "0"),
      Patch().Set(Attr::NumberFormat, "#,##0"),
      Patch().Set(Attr::NumberFormat, "d-mmm"),
      Patch().Set(Attr::NumberFormat, "[$€-40C] #,##0.00;[Red]-#,##0.00"),
      Patch().Set(Attr::NumberFormat, "@"),
      Patch().Set(Attr::FontName, "Verdana").Set(Attr::FontSize, 13.5),
      Patch().Set(Attr::Bold, true).Set(Attr::Italic, true),
      Patch().Set(Attr::Underline, xlUnderlineStyleDouble).Set(Attr::Strikethrough, true),
      Patch().Set(Attr::Underline, xlUnderlineStyleSingle).Set(Attr::Superscript, true),
      Patch().Set(Attr::Subscript, true).Set(Attr::FontColor, 3),
      Patch().Set(Attr::HorizontalAlignment, xlRight).Set(Attr::VerticalAlignment, xlCenter),
      Patch().Set(Attr::HorizontalAlignment, xlCenterAcrossSelection).Set(Attr::WrapText, true),
      Patch().Set(Attr::HorizontalAlignment, xlLeft).Set(Attr::VerticalAlignment, xlTop),
      Patch().Set(Attr::Orientation, 45),
      Patch().Set(Attr::Orientation, -30),
      Patch().Set(Attr::Orientation, xlUpward),
      Patch().Set(Attr::Orientation, xlVertical),
      Patch()
          .Set(model::EdgeAttr(model::Edge::Top, model::EdgePart::LineStyle), xlContinuous)
          .Set(model::EdgeAttr(model::Edge::Top, model::EdgePart::Weight), xlMedium)
          .Set(model::EdgeAttr(model::Edge::Top, model::EdgePart::Color), xlColorIndexAutomatic),
      Patch()
          .Set(model::EdgeAttr(model::Edge::Bottom, model::EdgePart::LineStyle), xlDouble)
          .Set(model::EdgeAttr(model::Edge::Bottom, model::EdgePart::Weight), xlThick)
          .Set(model::EdgeAttr(model::Edge::Bottom, model::EdgePart::Color), 5)
          .Set(model::EdgeAttr(model::Edge::Left, model::EdgePart::LineStyle), xlDash)
          .Set(model::EdgeAttr(model::Edge::Left, model::EdgePart::Weight), xlThin)
          .Set(model::EdgeAttr(model::Edge::Left, model::EdgePart::Color), 10)
          .Set(model::EdgeAttr(model::Edge::Right, model::EdgePart::LineStyle), xlDot)
          .Set(model::EdgeAttr(model::Edge::Right, model::EdgePart::Weight), xlThin)
          .Set(model::EdgeAttr(model::Edge::Right, model::EdgePart::Color), xlColorIndexAutomatic),
      Patch()
          .Set(model::EdgeAttr(model::Edge::DiagonalUp, model::EdgePart::LineStyle), xlContinuous)
          .Set(model::EdgeAttr(model::Edge::DiagonalUp, model::EdgePart::Weight), xlHairline)
          .Set(model::EdgeAttr(model::Edge::DiagonalUp, model::EdgePart::Color), 16),
      Patch()
          .Set(Attr::InteriorPattern, xlSolid)
          .Set(Attr::InteriorColor, 13)
          .Set(Attr::InteriorPatternColor, 17),
      Patch()
          .Set(Attr::InteriorPattern, xlSolid)
          .Set(Attr::InteriorColor, 6)
          .Set(Attr::InteriorPatternColor, xlColorIndexAutomatic),
      Patch()
          .Set(Attr::InteriorPattern, xlGray50)
          .Set(Attr::InteriorColor, 4)
          .Set(Attr::InteriorPatternColor, 9),
      Patch().Set(Attr::Locked, false).Set(Attr::FormulaHidden, true),
  };
  std::int32_t row = 1;
  for (const auto& patch : patches) {
    sheet_->ApplyFormat(Rect::Cell({row, 1}), patch);
    sheet_->ApplyFormat(Rect::Cell({row, 2}), patch);
    Put({row, 2}, 1234.5);  // a format on a blank cell and on a filled one
    ++row;
  }
  ExpectRoundTrip();
}

TEST_F(RoundTrip, WholeColumnsRowsAndSheetFormats) {
  sheet_->ApplyFormat(Rect::Sheet(), Patch().Set(Attr::FontName, "Tahoma"));
  sheet_->ApplyFormat(Rect::Columns(2, 3), Patch().Set(Attr::Bold, true));
  sheet_->ApplyFormat(Rect::Rows(5, 5), Patch().Set(Attr::Italic, true).Set(Attr::Bold, false));
  // Formatted after the row: at their crossing the column's format shows.
  sheet_->ApplyFormat(Rect::Columns(4, 4), Patch().Set(Attr::NumberFormat, "0.00"));
  sheet_->ApplyFormat(Rect::Columns(1, 1), Patch().Set(Attr::HorizontalAlignment, xlLeft));
  sheet_->ApplyFormat(Rect::Cell({5, 1}), Patch().Set(Attr::HorizontalAlignment, xlRight));
  Put({6, 2}, "gras");
  ExpectRoundTrip({{5, 2}, {5, 4}, {5, 200}, {60000, 3}, {60000, 4}, {5, 1}, {7, 1}, {9, 9}});
}

TEST_F(RoundTrip, CharactersOfATextKeepTheirOwnFonts) {
  Put({1, 1}, "Expédition des cartons");
  sheet_->ApplyFormat(Rect::Cell({1, 1}), Patch().Set(Attr::FontSize, 14.0));
  sheet_->ApplyCharacterFormat({1, 1}, 1, 10, Patch().Set(Attr::Bold, true));
  sheet_->ApplyCharacterFormat({1, 1}, 5, 3, Patch().Set(Attr::FontColor, 3));
  sheet_->ApplyCharacterFormat({1, 1}, 12, 3, Patch().Set(Attr::FontName, "Verdana"));
  Put({2, 1}, "uniforme");
  sheet_->ApplyCharacterFormat({2, 1}, 1, 8, Patch().Set(Attr::Italic, true));
  ASSERT_GT(sheet_->CharacterFormats({1, 1}).size(), 1u);
  ExpectRoundTrip();
}

TEST_F(RoundTrip, Notes) {
  Put({11, 4}, 0.0, "=SUM(D5:D10)");
  sheet_->Ensure({11, 4}).note =
      "Cette annotation est utilisée comme repère pour vérifier que la structure du tableau "
      "n'a pas été modifiée : MERCI de ne pas la supprimer !";
  sheet_->Ensure({1, 7}).note = " Korvel :\nune note sur deux lignes ";
  sheet_->Ensure({65536, 256}).note = "au bout de la grille";
  ExpectRoundTrip();
}

TEST_F(RoundTrip, DefinedNames) {
  auto marseille = book_.AddSheet("marseille");
  book_.DefineName({"carton", "=paris!$B$5:$B$10", nullptr, false});
  book_.DefineName({"quantités", "=paris!$C$5:$C$10", nullptr, false});
  book_.DefineName({"local", "=marseille!$A$1", marseille.get(), false});
  book_.DefineName({"caché", "=0.196", nullptr, true});
  book_.DefineName({"Print_Area", "=paris!$A$1:$G$20", sheet_.get(), false});
  ExpectRoundTrip();
}

TEST_F(RoundTrip, RowHeightsAndColumnWidths) {
  sheet_->SetRowHeight(11, 11, 13.5);
  sheet_->SetRowHeight(20, 22, 30);
  sheet_->SetRowHeight(40, 40, 0);
  sheet_->SetRowHidden(41, true);
  sheet_->SetColumnWidth(1, 1, 20.5);
  sheet_->SetColumnWidth(3, 5, 3);
  sheet_->SetColumnHidden(6, true);
  auto other = book_.AddSheet("marseille");
  other->SetDefaultRowHeight(15);
  other->SetRowHeight(2, 2, 12.75);
  ExpectRoundTrip();
}

TEST_F(RoundTrip, Protection) {
  sheet_->protection = {true, true, true, std::nullopt};
  auto with_password = book_.AddSheet("secret");
  with_password->protection.contents = true;
  with_password->protection.password_hash = model::LegacyPasswordHash("Korvel");
  auto contents_only = book_.AddSheet("contenu");
  contents_only->protection.contents = true;
  ExpectRoundTrip();
}

TEST_F(RoundTrip, APasswordTravelsAsItsHash) {
  sheet_->protection.contents = true;
  sheet_->protection.password_hash = model::LegacyPasswordHash("Korvel");
  const auto package = WriteWorkbook(book_);
  char hash[16];
  std::snprintf(hash, sizeof hash, "password=\"%04X\"",
                static_cast<unsigned>(model::LegacyPasswordHash("Korvel")));
  EXPECT_NE(package.Find("xl/worksheets/sheet1.xml")->find(hash), std::string::npos);
  const auto back = ReadWorkbook(package, settings_);
  const auto& p = back->Sheets()[0]->protection;
  EXPECT_TRUE(p.contents);
  EXPECT_EQ(p.password_hash, model::LegacyPasswordHash("Korvel"));
  EXPECT_NE(model::LegacyPasswordHash("Korvel"), model::LegacyPasswordHash("korvel"));
}

TEST_F(RoundTrip, ShapesAndCheckBoxesInTheirOrder) {
  const std::int32_t states[] = {xlOff, xlOn, xlMixed, xlOff};
  for (int i = 0; i < 4; ++i) {
    auto& box = sheet_->AddShape(model::ShapeKind::CheckBox, "Case à cocher");
    box.text = "Réponse " + std::to_string(i + 1);
    box.value = states[i];
    box.left = 24;
    box.top = 40.5 + 19.5 * i;
    box.width = 150;
    box.height = 17.25;
  }
  auto& question = sheet_->AddShape(model::ShapeKind::TextBox, "Zone de texte");
  question.text = "Quelles sont les bonnes réponses ?\nCochez-les.";
  question.left = 12;
  question.top = 6;
  question.width = 300;
  question.height = 30;
  sheet_->AddShape(model::ShapeKind::Rectangle, "Rectangle");
  sheet_->AddShape(model::ShapeKind::Oval, "Ellipse");
  sheet_->AddShape(model::ShapeKind::Line, "Connecteur droit");
  // A box added after other shapes still comes back after them.
  sheet_->AddShape(model::ShapeKind::CheckBox, "Case à cocher").value = xlOn;
  sheet_->Ensure({3, 3}).note = "une note n'est pas une forme";
  const auto back = Reload();
  testing::ExpectSameWorkbook(book_, *back);
  EXPECT_GE(back->Sheets()[0]->next_shape_id, sheet_->next_shape_id);
}

TEST_F(RoundTrip, DocumentProperties) {
  auto& p = book_.properties;
  p.Set(model::DocumentProperties::kTitle, automation::Variant("Expédition"));
  p.Set(model::DocumentProperties::kAuthor, automation::Variant("Korvel"));
  p.Set(5, automation::Variant("deux\nlignes"));
  p.Set(model::DocumentProperties::kApplicationName, automation::Variant("Microsoft Excel"));
  p.Set(model::DocumentProperties::kCreationDate,
        automation::Variant(automation::DateValue{38049.5}));
  p.Set(model::DocumentProperties::kLastSaveTime,
        automation::Variant(automation::DateValue{38050.25}));
  p.Set(21, automation::Variant("Korvel Formation"));
  p.Set(17, automation::Variant(std::int32_t{0}));
  ExpectRoundTrip();
  // Never printed: still no last-print date.
  EXPECT_FALSE(Reload()->properties.Get(model::DocumentProperties::kLastPrintDate).has_value());
  p.Set(model::DocumentProperties::kLastPrintDate,
        automation::Variant(automation::DateValue{38051.0 + 10.0 / 24 + 30.0 / 1440}));
  ExpectRoundTrip();
}

TEST_F(RoundTrip, SheetsInOrderWithTheActiveSheetAndCell) {
  auto marseille = book_.AddSheet("marseille");
  auto hidden = book_.AddSheet("cachée");
  hidden->visible = false;
  book_.MoveSheet(*marseille, 0);
  book_.active_sheet = 1;
  sheet_->active_cell = {65536, 256};
  sheet_->selection = {Rect{65536, 256, 65536, 256}};
  marseille->active_cell = {3, 2};
  marseille->selection = {Rect{2, 1, 4, 3}, Rect{10, 5, 10, 5}};
  ExpectRoundTrip();
}

TEST_F(RoundTrip, MacroSheetWithItsMacros) {
  auto macros = book_.AddSheet("module1", std::nullopt, model::Sheet::Kind::MacroSheet);
  macros->SetContent({1, 1}, model::Value(), "=ARGUMENT(\"rep\",2)");
  macros->SetContent({2, 1}, model::Value(), "=DIRECTORY(rep)");
  macros->SetContent({3, 1}, model::Value(), "=RETURN(TRUE)");
  macros->SetContent({1, 2}, model::Value(), "=RETURN(DIRECTORY())");
  book_.DefineName({"ChangeRep", "=module1!$A$1", macros.get(), false});
  book_.DefineName({"GetRep", "=module1!$B$1", macros.get(), false});
  const auto package = WriteWorkbook(book_);
  EXPECT_TRUE(package.Contains("xl/macrosheets/sheet1.xml"));
  ExpectRoundTrip();
}

TEST_F(RoundTrip, Styles) {
  auto* currency = book_.FindStyle("Currency");
  ASSERT_NE(currency, nullptr);
  currency->include_number = true;
  currency->include_font = false;
  currency->include_alignment = false;
  currency->include_border = false;
  currency->include_patterns = false;
  currency->include_protection = false;
  model::Style own;
  own.name = "Titre";
  own.builtin = false;
  own.format.font.size = 14;
  own.format.font.bold = true;
  own.format.style_name = "Titre";
  own.include_number = false;
  book_.styles.push_back(own);
  sheet_->ApplyFormat(Rect::Cell({1, 1}), Patch::All(own.format));
  ExpectRoundTrip();
}

}  // namespace
}  // namespace tableur::file
