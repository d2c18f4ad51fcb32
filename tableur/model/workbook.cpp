#include "tableur/model/workbook.h"

#include <algorithm>

#include "platform/runtime/text.h"

namespace tableur::model {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return FoldName(a) == FoldName(b);
}

// Locales that write the currency symbol before the amount.
bool SymbolFirst(const automation::RegionalSettings& rs) {
  switch (rs.lcid) {
    case 1033:  // United States
    case 2057:  // United Kingdom
    case 3081:  // Australia
    case 4105:  // Canada
    case 5129:  // New Zealand
    case 6153:  // Ireland
      return true;
    default:
      return false;
  }
}

Style NumberStyle(std::string name, std::string code) {
  Style s;
  s.name = std::move(name);
  s.format.number_format = std::move(code);
  s.format.style_name = s.name;
  s.include_font = s.include_alignment = s.include_border = s.include_patterns =
      s.include_protection = false;
  return s;
}

}  // namespace

std::vector<Style> BuiltinStyles(const automation::RegionalSettings& rs) {
  std::vector<Style> styles;
  Style normal;
  normal.name = "Normal";
  styles.push_back(normal);

  const std::string symbol = "\"" + rs.currency_symbol + "\"";
  if (SymbolFirst(rs)) {
    styles.push_back(NumberStyle("Comma", "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"));
    styles.push_back(NumberStyle("Comma [0]", "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"));
    styles.push_back(NumberStyle("Currency", "_(" + symbol + "* #,##0.00_);_(" + symbol +
                                                 "* \\(#,##0.00\\);_(" + symbol +
                                                 "* \"-\"??_);_(@_)"));
    styles.push_back(NumberStyle(
        "Currency [0]",
        "_(" + symbol + "* #,##0_);_(" + symbol + "* \\(#,##0\\);_(" + symbol + "* \"-\"_);_(@_)"));
  } else {
    const std::string pad = "_" + rs.currency_symbol;
    styles.push_back(NumberStyle("Comma", "_-* #,##0.00 " + pad + "_-;-* #,##0.00 " + pad +
                                              "_-;_-* \"-\"?? " + pad + "_-;_-@_-"));
    styles.push_back(NumberStyle("Comma [0]", "_-* #,##0 " + pad + "_-;-* #,##0 " + pad +
                                                  "_-;_-* \"-\" " + pad + "_-;_-@_-"));
    styles.push_back(NumberStyle("Currency", "_-* #,##0.00 " + symbol + "_-;-* #,##0.00 " + symbol +
                                                 "_-;_-* \"-\"?? " + symbol + "_-;_-@_-"));
    styles.push_back(NumberStyle("Currency [0]", "_-* #,##0 " + symbol + "_-;-* #,##0 " + symbol +
                                                     "_-;_-* \"-\" " + symbol + "_-;_-@_-"));
  }
  styles.push_back(NumberStyle("Percent", "0%"));
  return styles;
}

// --- Document properties -----------------------------------------------------------------

namespace {
constexpr std::string_view kPropertyNames[DocumentProperties::kCount] = {
    "Title",
    "Subject",
    "Author",
    "Keywords",
    "Comments",
    "Template",
    "Last author",
    "Revision number",
    "Application name",
    "Last print date",
    "Creation date",
    "Last save time",
    "Total editing time",
    "Number of pages",
    "Number of words",
    "Number of characters",
    "Security",
    "Category",
    "Format",
    "Manager",
    "Company",
    "Number of bytes",
    "Number of lines",
    "Number of paragraphs",
    "Number of slides",
    "Number of notes",
    "Number of hidden Slides",
    "Number of multimedia clips",
    "Hyperlink base",
    "Number of characters (with spaces)",
};
}  // namespace

std::string_view DocumentProperties::NameOf(std::int32_t index) {
  return index >= 1 && index <= kCount ? kPropertyNames[index - 1] : std::string_view();
}

std::int32_t DocumentProperties::IndexOf(std::string_view name) {
  for (std::int32_t i = 0; i < kCount; ++i) {
    if (SameName(kPropertyNames[i], name)) return i + 1;
  }
  return 0;
}

const std::optional<automation::Variant>& DocumentProperties::Get(std::int32_t index) const {
  static const std::optional<automation::Variant> none;
  return index >= 1 && index <= kCount ? values_[static_cast<std::size_t>(index - 1)] : none;
}

void DocumentProperties::Set(std::int32_t index, std::optional<automation::Variant> value) {
  if (index >= 1 && index <= kCount)
    values_[static_cast<std::size_t>(index - 1)] = std::move(value);
}

// --- Workbook ----------------------------------------------------------------------------

Workbook::Workbook(const automation::RegionalSettings& rs)
    : styles(BuiltinStyles(rs)), formats_(std::make_shared<FormatStore>()) {}

std::shared_ptr<Workbook> Workbook::Copy() const {
  auto copy = std::make_shared<Workbook>(*this);
  copy->index_.reset();  // it points at these sheets
  copy->formats_ = std::make_shared<FormatStore>(*formats_);
  for (auto& sheet : copy->sheets_)
    sheet = sheet->CopyOnto(copy->formats_);
  for (auto& name : copy->names) {
    if (name.scope) name.scope = copy->sheets_[*IndexOf(*name.scope)].get();
  }
  return copy;
}

std::shared_ptr<Sheet> Workbook::AddSheet(std::string name, std::optional<std::size_t> position,
                                          Sheet::Kind kind) {
  auto sheet = std::make_shared<Sheet>(formats_, std::move(name), kind, next_sheet_id_++);
  std::size_t at = std::min(position.value_or(sheets_.size()), sheets_.size());
  sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(at), sheet);
  if (sheets_.size() > 1 && at <= active_sheet) ++active_sheet;
  if (index_) index_->Insert(sheet);
  return sheet;
}

void Workbook::RemoveSheet(const Sheet& sheet) {
  auto index = IndexOf(sheet);
  if (!index) return;
  std::erase_if(names, [&](const DefinedName& n) { return n.scope == &sheet; });
  if (index_) {
    index_->by_id.erase(sheet.id());
    // A name shared by several sheets stays unindexed: its lookups scan.
    if (auto it = index_->by_name.find(sheet.FoldedName());
        it != index_->by_name.end() && it->second.get() == &sheet) {
      index_->by_name.erase(it);
    }
  }
  sheets_.erase(sheets_.begin() + static_cast<std::ptrdiff_t>(*index));
  if (active_sheet > *index || active_sheet >= sheets_.size()) {
    active_sheet = active_sheet > 0 ? active_sheet - 1 : 0;
  }
}

void Workbook::MoveSheet(const Sheet& sheet, std::size_t position) {
  auto index = IndexOf(sheet);
  if (!index) return;
  auto active = ActiveSheet();
  auto moved = sheets_[*index];
  sheets_.erase(sheets_.begin() + static_cast<std::ptrdiff_t>(*index));
  std::size_t at = std::min(position, sheets_.size());
  sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(at), moved);
  if (active) active_sheet = *IndexOf(*active);
}

void Workbook::SheetIndex::Insert(const std::shared_ptr<Sheet>& sheet) {
  by_id.emplace(sheet->id(), sheet);
  if (auto [it, fresh] = by_name.try_emplace(sheet->FoldedName(), sheet); !fresh) {
    it->second = nullptr;
  }
}

const Workbook::SheetIndex& Workbook::Index() const {
  if (!index_ || index_->renames != Sheet::Renames()) {
    SheetIndex index;
    index.renames = Sheet::Renames();
    for (const auto& s : sheets_)
      index.Insert(s);
    index_ = std::move(index);
  }
  return *index_;
}

std::shared_ptr<Sheet> Workbook::FindSheet(std::string_view name) const {
  const std::string folded = FoldName(name);
  const SheetIndex& index = Index();
  const auto it = index.by_name.find(folded);
  if (it == index.by_name.end()) return nullptr;
  if (it->second) return it->second;
  for (const auto& s : sheets_) {
    if (s->FoldedName() == folded) return s;
  }
  return nullptr;
}

std::shared_ptr<Sheet> Workbook::FindSheet(std::uint32_t id) const {
  const SheetIndex& index = Index();
  const auto it = index.by_id.find(id);
  return it == index.by_id.end() ? nullptr : it->second;
}

std::optional<std::size_t> Workbook::IndexOf(const Sheet& sheet) const {
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    if (sheets_[i].get() == &sheet) return i;
  }
  return std::nullopt;
}

std::shared_ptr<Sheet> Workbook::ActiveSheet() const {
  return active_sheet < sheets_.size() ? sheets_[active_sheet] : nullptr;
}

const DefinedName* Workbook::FindName(std::string_view name, const Sheet* scope) const {
  const std::string folded = FoldName(name);
  const DefinedName* global = nullptr;
  for (const auto& n : names) {
    if (n.folded != folded) continue;
    if (scope && n.scope == scope) return &n;
    if (!n.scope) global = &n;
  }
  return global;
}

void Workbook::DefineName(DefinedName name) {
  name.folded = FoldName(name.name);
  for (auto& n : names) {
    if (n.scope == name.scope && n.folded == name.folded) {
      n = std::move(name);
      return;
    }
  }
  names.push_back(std::move(name));
}

bool Workbook::DeleteName(std::string_view name, const Sheet* scope) {
  const std::string folded = FoldName(name);
  return std::erase_if(names, [&](const DefinedName& n) {
           return n.scope == scope && n.folded == folded;
         }) > 0;
}

Style* Workbook::FindStyle(std::string_view name) {
  for (auto& s : styles) {
    if (SameName(s.name, name)) return &s;
  }
  return nullptr;
}

void Workbook::StyleChanged(const Style& style) {
  if (SameName(style.name, "Normal")) formats_->SetDefaults(style.format);
}

}  // namespace tableur::model
