#include "host/session/inspect.h"

#include <charconv>

#include "engine/spreadsheet/learner.h"
#include "engine/spreadsheet/spreadsheet.h"
#include "host/session/session.h"

namespace host::session {

namespace {

namespace ss = spreadsheet;
using automation::Variant;

// The integers inside "Name(a,b)." of a property path.
std::vector<std::int32_t> Arguments(const std::string& property) {
  std::vector<std::int32_t> args;
  const auto open = property.find('(');
  const auto close = property.find(')');
  std::size_t i = open + 1;
  while (i < close) {
    std::int32_t n = 0;
    const auto [p, ec] = std::from_chars(property.data() + i, property.data() + close, n);
    (void)ec;
    args.push_back(n);
    i = static_cast<std::size_t>(p - property.data()) + 1;
  }
  return args;
}

std::string After(const std::string& property) {
  return property.substr(property.find(").") + 2);
}

Variant ReadFont(const automation::Ref<ss::Font>& f, const std::string& p) {
  if (p == "Name") return f->Name();
  if (p == "Size") return f->Size();
  if (p == "Bold") return f->Bold();
  if (p == "Italic") return f->Italic();
  if (p == "Underline") return f->Underline();
  if (p == "ColorIndex") return f->ColorIndex();
  if (p == "FontStyle") return f->FontStyle();
  if (p == "Strikethrough") return f->Strikethrough();
  if (p == "Superscript") return f->Superscript();
  return f->Subscript();
}

Variant ReadRange(const automation::Ref<ss::Range>& r, const std::string& p) {
  if (p == "Value") return r->Value();
  if (p == "Text") return r->Text();
  if (p == "Formula") return r->Formula();
  if (p == "FormulaR1C1") return r->FormulaR1C1();
  if (p == "HasFormula") return r->HasFormula();
  if (p == "NumberFormat") return r->NumberFormat();
  if (p == "NumberFormatLocal") return r->NumberFormatLocal();
  if (p == "NoteText") return r->NoteText();
  if (p == "Address") return r->Address();
  if (p == "Row") return r->Row();
  if (p == "Column") return r->Column();
  if (p == "Count") return r->Count();
  if (p == "RowHeight") return r->RowHeight();
  if (p == "Locked") return r->Locked();
  if (p == "FormulaHidden") return r->FormulaHidden();
  if (p == "HorizontalAlignment") return r->HorizontalAlignment();
  if (p == "VerticalAlignment") return r->VerticalAlignment();
  if (p == "WrapText") return r->WrapText();
  if (p == "Orientation") return r->Orientation();
  if (p == "Interior.ColorIndex") return r->Interior()->ColorIndex();
  if (p == "Interior.Pattern") return r->Interior()->Pattern();
  if (p == "Interior.PatternColorIndex") return r->Interior()->PatternColorIndex();
  if (p.starts_with("Font.")) return ReadFont(r->Font(), p.substr(5));
  if (p.starts_with("Borders(")) {
    const auto border = r->Borders()->Item(Arguments(p).at(0));
    const std::string member = After(p);
    if (member == "LineStyle") return border->LineStyle();
    if (member == "Weight") return border->Weight();
    return border->ColorIndex();
  }
  // Characters(start,length).Caption or .Font.X
  const auto args = Arguments(p);
  const auto chars = r->Characters(args.at(0), args.at(1));
  const std::string member = After(p);
  if (member == "Caption") return chars->Caption();
  return ReadFont(chars->Font(), member.substr(5));
}

Variant ReadWorkbook(const automation::Ref<ss::Workbook>& w, const std::string& p) {
  if (p == "Name") return w->Name();
  if (p == "FullName") return w->FullName();
  if (p == "Path") return w->Path();
  if (p == "Saved") return w->Saved();
  if (p == "Sheets.Count") return w->Sheets()->Count();
  return w->ActiveSheet()->Name();
}

Variant ReadApplication(Session& session, const std::string& p) {
  const auto& learner = session.Learner();
  const auto a = learner.Inspect();
  if (p == "Workbooks.Count") return a->Workbooks()->Count();
  if (p == "ActiveWorkbook.Name") return a->ActiveWorkbook()->Name();
  if (p == "ActiveSheet.Name") return a->ActiveSheet()->Name();
  if (p == "ActiveCell.Address") return a->ActiveCell()->Address();
  if (p == "DisplayCommentIndicator") return a->DisplayCommentIndicator();
  if (p == "ShowToolTips") return a->ShowToolTips();
  if (p == "ActiveWindow.WindowState") return a->ActiveWindow()->WindowState();
  if (p == "CurrentFolder") return learner.CurrentFolder();
  if (p == "TemplatesPath") return a->TemplatesPath();
  if (p == "ActivePrinter") return a->ActivePrinter();
  if (p == "Visible") return a->Visible();
  return a->Selection()->GetProperty("Address");
}

}  // namespace

Variant ReadProperty(Session& session, const script::Target& target, const std::string& property) {
  using K = script::Target::Kind;
  switch (target.kind) {
    case K::Range:
      return ReadRange(session.Learner().Range(target.range.ToString()), property);
    case K::ActiveCell:
      return ReadRange(session.Learner().Inspect()->ActiveCell(), property);
    case K::Sheet: {
      const auto sheet = session.Learner().Inspect()->ActiveSheet();
      if (property == "Name") return sheet->Name();
      if (property == "Index") return sheet->Index();
      if (property == "ProtectContents") return sheet->ProtectContents();
      return sheet->Shapes()->Count();
    }
    case K::Toolbar: {
      const auto bar = session.Learner().Inspect()->CommandBars()->Item(target.name);
      if (property == "Visible") return bar->Visible();
      if (property == "Enabled") return bar->Enabled();
      if (property == "Position") return bar->Position();
      return bar->Name();
    }
    case K::Workbook: {
      const auto a = session.Learner().Inspect();
      return ReadWorkbook(
          target.name.empty() ? a->ActiveWorkbook() : a->Workbooks()->Item(target.name), property);
    }
    case K::Application:
      return ReadApplication(session, property);
  }
  return {};
}

}  // namespace host::session
