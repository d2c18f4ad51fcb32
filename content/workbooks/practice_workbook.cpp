// "Expédition", the practice workbook of steps 103 to 120: a week's shipping table for the
// Paris agency on the first sheet, the Marseille agency's on the second.
//
// The course fills the table step by step (105 the date, a label and a number, 106 a
// sentence, 107 clears a cell, 108 to 110 the formulas), so each step's copy holds the data
// work of the steps before it and none of its own. The formatting steps (111 to 117) each
// start from the table as it was laid out, with only what their own exercise needs.

#include <functional>

#include "content/workbooks/compose.h"
#include "content/workbooks/delivered.h"
#include "content/workbooks/workbooks.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/convert.h"

namespace content {
namespace {

using tableur::model::Attr;
using tableur::model::Edge;
using tableur::model::Patch;
using tableur::model::Sheet;
using namespace spreadsheet;

struct Article {
  const char* name;
  double cartons;
  double per_carton;
};

// Rows 5 to 10. The last one's cartons (B10) are step 105's number.
constexpr Article kParis[] = {
    {"Assiettes", 10, 24}, {"Bols", 8, 36},    {"Couverts", 15, 50},
    {"Plats", 6, 12},      {"Tasses", 20, 48}, {"Verres", 12, 30},
};
constexpr Article kMarseille[] = {
    {"Assiettes", 4, 24}, {"Bols", 6, 36},    {"Couverts", 9, 50},
    {"Plats", 3, 12},     {"Tasses", 10, 48}, {"Verres", 5, 30},
};

constexpr const char* kSentence =
    "Toute anomalie devra être signalée au transporteur dans les 10 jours ouvrables suivant "
    "cette réception.";

std::string Row(const char* column, int row) {
  return column + std::to_string(row);
}

Patch AllEdges(std::int32_t style, std::int32_t weight) {
  Patch p;
  for (auto edge : {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right}) {
    Merge(p, EdgeLine(edge, style, weight, xlColorIndexAutomatic));
  }
  return p;
}

// The headers of row 4 and the articles of rows 5 to 10, with the cartons and the products
// of the rows that have them yet; returns the total of the products.
double ShippingTable(Sheet& s, const Article (&articles)[6], bool total_header,
                     const std::function<bool(int)>& has_cartons,
                     const std::function<bool(int)>& has_product) {
  Put(s, "A4", "Article");
  Put(s, "B4", "Cartons");
  Put(s, "C4", "Quantité par carton");
  if (total_header) Put(s, "D4", "total");
  double total = 0;
  for (int i = 0; i < 6; ++i) {
    const int row = 5 + i;
    const auto& a = articles[i];
    Put(s, Row("A", row), a.name);
    if (has_cartons(row)) Put(s, Row("B", row), a.cartons);
    Put(s, Row("C", row), a.per_carton);
    if (has_product(row)) {
      Put(s, Row("D", row), a.cartons * a.per_carton, "=" + Row("B", row) + "*" + Row("C", row));
      total += a.cartons * a.per_carton;
    }
  }
  return total;
}

void Paris(Sheet& s, int step) {
  // The title stays plain Arial 14 in the automatic colour, without fill or borders: steps
  // 113, 114, 116 and 117 each start from it so.
  Put(s, "A1", "Expédition de la semaine");
  Format(s, "A1", Patch().Set(Attr::FontSize, 14.0));

  // Step 107 clears this cell, contents and formats.
  if (step <= 107) {
    Put(s, "A2", "Document provisoire");
    Patch provisional = AllEdges(xlContinuous, xlThin);
    provisional.Set(Attr::Bold, true).Set(Attr::NumberFormat, "@");
    Merge(provisional, SolidFill(6, xlColorIndexAutomatic));
    Format(s, "A2", provisional);
  }

  Put(s, "B3", "Date :");
  if (step > 105) {
    Put(s, "C3", automation::DateSerial(2004, 3, 3));
    Format(s, "C3", Patch().Set(Attr::NumberFormat, "d-mmm"));
  }
  // Step 105 types the last header and the last number of cartons; step 108 writes the
  // first two products, 109 fills them down to row 10.
  const double total = ShippingTable(
      s, kParis, step > 105, [&](int row) { return row < 10 || step > 105; },
      [&](int row) { return (row <= 6 && step > 108) || step > 109; });
  Format(s, "B5:B10", Patch().Set(Attr::NumberFormat, "0"));
  // Step 111 starts with its columns in the general format; the others show whole products.
  if (step != 111) Format(s, "D5:D10", Patch().Set(Attr::NumberFormat, "0"));

  Put(s, "A11", "Total");
  if (step > 110) Put(s, "D11", total, "=SUM(D5:D10)");
  s.Ensure(Cell("D11")).note = kMarkerNote;

  // Step 112 right-aligns A5:A10 and must leave A4 and A11 as they are: aligned left.
  Format(s, "A4:A11", Patch().Set(Attr::HorizontalAlignment, xlLeft));

  if (step > 106) Put(s, "A14", kSentence);
}

void Marseille(Sheet& s, int step) {
  Put(s, "A1", "Agence de Marseille");
  Format(s, "A1", Patch().Set(Attr::FontSize, 14.0));

  // What step 115 checks to keep: A3 centred vertically under a medium line, in a solid fill.
  Put(s, "A3", "Semaine 10");
  Patch a3 = EdgeLine(Edge::Top, xlContinuous, xlMedium, xlColorIndexAutomatic);
  a3.Set(Attr::VerticalAlignment, xlCenter);
  Merge(a3, SolidFill(13, 17));
  Format(s, "A3", a3);

  // What step 115 has the learner clear: E3's formats, all of them.
  Put(s, "E3", "Urgent");
  if (step <= 115) {
    Patch e3 = AllEdges(xlContinuous, xlThin);
    e3.Set(Attr::NumberFormat, "@")
        .Set(Attr::HorizontalAlignment, xlCenter)
        .Set(Attr::WrapText, true)
        .Set(Attr::Bold, true)
        .Set(Attr::FontSize, 12.0)
        .Set(Attr::FontColor, 3);
    Merge(e3, SolidFill(6, xlColorIndexAutomatic));
    Format(s, "E3", e3);
  }

  const double total = ShippingTable(
      s, kMarseille, true, [](int) { return true; }, [](int) { return true; });
  Put(s, "A11", "Total");
  // And D11: a thin line above, a medium one below, in a row 13.5 points high.
  Put(s, "D11", total, "=SUM(D5:D10)");
  Patch d11 = EdgeLine(Edge::Top, xlContinuous, xlThin, xlColorIndexAutomatic);
  Merge(d11, EdgeLine(Edge::Bottom, xlContinuous, xlMedium, xlColorIndexAutomatic));
  Format(s, "D11", d11);
  s.SetRowHeight(11, 11, 13.5);
}

}  // namespace

std::shared_ptr<tableur::model::Workbook> PracticeWorkbook(
    int step, const automation::RegionalSettings& settings) {
  auto book = std::make_shared<tableur::model::Workbook>(settings);
  auto paris = book->AddSheet("paris");
  auto marseille = book->AddSheet("marseille");
  Paris(*paris, step);
  Marseille(*marseille, step);
  book->DefineName({"carton", "=paris!$B$5:$B$10", nullptr, false});
  book->DefineName({"quantités", "=paris!$C$5:$C$10", nullptr, false});
  book->active_sheet = 0;

  // Never printed: the last-print date stays unset (step 119 asks the learner to print).
  auto& p = book->properties;
  p.Set(tableur::model::DocumentProperties::kTitle, automation::Variant("Expédition"));
  p.Set(tableur::model::DocumentProperties::kAuthor, automation::Variant("Korvel"));
  p.Set(tableur::model::DocumentProperties::kCreationDate,
        automation::Variant(automation::DateValue{automation::DateSerial(2004, 3, 1)}));
  return book;
}

}  // namespace content
