#include "host/course/looking.h"

#include <algorithm>

#include "engine/spreadsheet/learner.h"
#include "host/output/grid.h"
#include "host/output/lines.h"
#include "host/script/colours.h"
#include "host/script/commands.h"
#include "host/script/words.h"
#include "host/session/inspect.h"
#include "host/session/learner_actions.h"
#include "platform/api/files.h"
#include "platform/machine/machine.h"
#include "platform/runtime/failure.h"
#include "tableur/formula/reference.h"

namespace host::course {

namespace {

namespace formula = tableur::formula;
using automation::Variant;

std::string WithoutDollars(std::string address) {
  std::erase(address, '$');
  return address;
}

// A value as a person reads it: a text as it is (no escapes), the words of the texts for
// empty, mixed, true and false.
std::string Readable(const Variant& v, const texts::Catalogue& texts,
                     const automation::RegionalSettings& rs) {
  switch (v.Type()) {
    case automation::VarType::Empty:
      return texts.Ui("value_empty");
    case automation::VarType::Null:
      return texts.Ui("value_mixed");
    case automation::VarType::Boolean:
      return texts.Ui(v.AsBoolean() ? "value_true" : "value_false");
    case automation::VarType::String:
      return "\"" + v.AsString() + "\"";
    default:
      return output::RenderValue(v, rs);
  }
}

// The part of `range` right of or below the last cell a cut grid shows, as an example of
// what `show` may look at next.
std::string RestOf(const std::string& range, const std::string& last_shown) {
  const auto all = formula::ParseA1(range);
  const auto last = formula::ParseA1(last_shown);
  if (!all || !last) return range;
  const auto& end = all->area.last;
  const auto& cut = last->area.first;
  const std::int32_t column = cut.column < end.column ? cut.column + 1 : all->area.first.column;
  const std::int32_t row = cut.column < end.column ? all->area.first.row : cut.row + 1;
  return formula::ColumnLetters(column) + std::to_string(row) + ":" +
         formula::ColumnLetters(end.column) + std::to_string(end.row);
}

// What a number read from `property` means, in the words the commands take: "right" for
// an alignment, a palette colour's name for a colour index; empty when it means nothing more.
std::string Meaning(const std::string& property, const Variant& v, const texts::Catalogue& texts) {
  if (v.Type() != automation::VarType::Long && v.Type() != automation::VarType::Integer) return {};
  const std::int32_t n = v.AsLong();
  if (const auto keyword = script::FormatKeyword(property, n)) return std::string(*keyword);
  if (!property.ends_with("ColorIndex")) return {};
  if (n == spreadsheet::xlColorIndexNone) return texts.Ui("colour_none");
  if (n == spreadsheet::xlColorIndexAutomatic) return texts.Ui("colour_automatic");
  const bool french = texts.Language() == "fr";
  for (const auto& c : script::Palette()) {
    if (c.index == n) return std::string(french ? c.french : c.english);
  }
  return {};
}

// The name of a list nearest to a typed one: a slip is at most two letters off, accents and case
// aside; an exact name means there is nothing to suggest.
std::optional<std::string> NearestName(const std::string& typed,
                                       const std::vector<std::string>& names) {
  const std::string folded = script::Folded(typed);
  std::optional<std::string> best;
  std::size_t best_distance = 3;
  for (const auto& name : names) {
    if (name == typed) return std::nullopt;
    const std::size_t d = script::EditDistance(folded, script::Folded(name));
    if (d < best_distance) {
      best = name;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace

void ShowSheet(session::Session& session, const script::ShowCommand& c,
               const output::Presenter& presenter) {
  const auto& learner = session.Learner();
  const auto app = learner.Inspect();
  std::string reference;
  std::optional<std::string> whole;
  if (c.range) {
    reference = c.range->ToString();
  } else {
    const auto shown = output::AreaToShow(app->ActiveSheet());
    reference = shown.area;
    whole = shown.whole;
  }
  const auto range = learner.Range(reference);
  const bool one_cell = range->Count() == 1;
  const auto& style = presenter.Style();
  const auto grid = output::RenderGrid(range, {.attributes = style.attributes,
                                               .colour = style.colour,
                                               .formulas = c.formulas,
                                               .max_text = one_cell ? 0u : 24u,
                                               .max_width = style.width});
  presenter.Ui("show_heading", {{"workbook", app->ActiveWorkbook()->Name()},
                                {"sheet", range->Worksheet()->Name()},
                                {"cell", WithoutDollars(app->ActiveCell()->Address())}});
  presenter.Paragraph(grid.text.substr(0, grid.text.size() - (grid.text.ends_with('\n') ? 1 : 0)));
  if (one_cell) {
    if (range->HasFormula() == Variant(true)) {
      presenter.Ui("show_formula", {{"formula", output::FormulaAsTyped(range)}});
    }
    if (const std::string note = range->NoteText(); !note.empty()) {
      presenter.Ui("show_note", {{"note", note}});
    }
  }
  // One cell shows its comment whole, under it.
  if (grid.notes && !one_cell) presenter.Ui("show_notes_legend");
  if (grid.cut_text) presenter.Ui("show_cut_text");
  const std::string area = WithoutDollars(range->Address());
  if (grid.cut_at) {
    presenter.Ui("show_cut_area", {{"last", *grid.cut_at}, {"rest", RestOf(area, *grid.cut_at)}});
  } else if (whole) {
    presenter.Ui("show_more_data", {{"area", area}, {"whole", *whole}});
  }
}

void ShowShapes(session::Session& session, const output::Presenter& presenter,
                const texts::Catalogue& texts) {
  const auto& learner = session.Learner();
  const std::string sheet = learner.Inspect()->ActiveSheet()->Name();
  const auto shapes = learner.Shapes();
  if (shapes.empty()) {
    presenter.Ui("shapes_none", {{"sheet", sheet}});
    return;
  }
  static const char* const kKinds[] = {"shape_rectangle", "shape_oval", "shape_line",
                                       "shape_text_box", "shape_check_box"};
  std::vector<std::vector<std::string>> rows = {
      {texts.Ui("shapes_column_name"), texts.Ui("shapes_column_kind"),
       texts.Ui("shapes_column_state"), texts.Ui("shapes_column_caption")}};
  for (const auto& s : shapes) {
    std::string state;
    if (s.state) {
      state = texts.Ui(*s.state == spreadsheet::xlOn    ? "check_box_on"
                       : *s.state == spreadsheet::xlOff ? "check_box_off"
                                                        : "check_box_mixed");
    }
    std::string caption = s.caption;
    std::replace(caption.begin(), caption.end(), '\n', ' ');
    rows.push_back(
        {"\"" + s.name + "\"", texts.Ui(kKinds[static_cast<int>(s.kind)]), state, caption});
  }
  presenter.Ui("shapes_heading", {{"sheet", sheet}});
  presenter.Table(rows);
}

void SuggestShapeName(session::Session& session, const script::CheckboxCommand& c,
                      const output::Presenter& presenter) {
  std::vector<std::string> names;
  for (const auto& shape : session.Learner().Shapes())
    names.push_back(shape.name);
  if (const auto best = NearestName(c.name, names)) presenter.Ui("shape_near", {{"name", *best}});
}

void ShowValue(session::Session& session, const script::GetCommand& c,
               const output::Presenter& presenter, const texts::Catalogue& texts) {
  const Variant v = session::ReadProperty(session, c.target, c.property);
  const std::string meaning = Meaning(c.property, v, texts);
  presenter.Paragraph(c.target.text + " " + c.property + " = " +
                      Readable(v, texts, session.Regional()) +
                      (meaning.empty() ? "" : " (" + meaning + ")"));
}

void SuggestFileName(session::Session& session, const script::OpenCommand& c,
                     const output::Presenter& presenter) {
  std::string path;
  std::vector<std::string> files;
  const bool listed = automation::Succeeds([&] {
    path = session::MachinePath(session, c.path);
    const std::size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos) return;
    files = session.Machine().Files().ListEntries(path.substr(0, slash + 1) + "*.*",
                                                  platform::vbNormal);
    path.erase(0, slash + 1);
  });
  if (!listed) return;
  if (const auto best = NearestName(path, files)) presenter.Ui("file_near", {{"name", *best}});
}

}  // namespace host::course
