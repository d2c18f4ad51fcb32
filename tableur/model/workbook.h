#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/regional_settings.h"
#include "platform/runtime/variant.h"
#include "tableur/model/format.h"
#include "tableur/model/format_store.h"
#include "tableur/model/sheet.h"

namespace tableur::model {

// A name of the workbook ("carton" for "=paris!$B$5:$B$10").
struct DefinedName {
  std::string name;
  // What it stands for, in English notation with its "=".
  std::string refers_to;
  // The sheet a local name belongs to; null for a name of the whole workbook.
  const Sheet* scope = nullptr;
  bool hidden = false;
  // The name folded (FoldName): names enter a workbook through Workbook::DefineName, which
  // sets it.
  std::string folded = {};
  friend bool operator==(const DefinedName&, const DefinedName&) = default;
};

// A cell style: its format and the groups of attributes that applying it sets.
struct Style {
  std::string name;
  bool builtin = true;
  Format format;
  bool include_number = true;
  bool include_font = true;
  bool include_alignment = true;
  bool include_border = true;
  bool include_patterns = true;
  bool include_protection = true;
  friend bool operator==(const Style&, const Style&) = default;
};

// The built-in styles of a new workbook: "Normal", "Comma", "Comma [0]", "Currency",
// "Currency [0]", "Percent". The currency formats follow the regional settings (symbol,
// its place), written in English notation.
std::vector<Style> BuiltinStyles(const automation::RegionalSettings& rs);

// The built-in document properties, numbered as the application numbers them (1 "Title" to
// 30 "Number of characters (with spaces)"; 10 "Last print date").
class DocumentProperties {
 public:
  static constexpr std::int32_t kCount = 30;
  static constexpr std::int32_t kTitle = 1;
  static constexpr std::int32_t kAuthor = 3;
  static constexpr std::int32_t kLastAuthor = 7;
  static constexpr std::int32_t kApplicationName = 9;
  static constexpr std::int32_t kLastPrintDate = 10;
  static constexpr std::int32_t kCreationDate = 11;
  static constexpr std::int32_t kLastSaveTime = 12;

  // The property's name ("Last print date"); index 1 to kCount.
  static std::string_view NameOf(std::int32_t index);
  // 0 when no property bears that name (letter case ignored).
  static std::int32_t IndexOf(std::string_view name);

  // No value: the property was never set (a workbook never printed has no last-print date).
  const std::optional<automation::Variant>& Get(std::int32_t index) const;
  void Set(std::int32_t index, std::optional<automation::Variant> value);

  friend bool operator==(const DocumentProperties&, const DocumentProperties&) = default;

 private:
  std::array<std::optional<automation::Variant>, kCount> values_{};
};

// Everything a workbook file holds: sheets in tab order, names, styles, document properties,
// which sheet is active. Sheets share the workbook's formats.
class Workbook {
 public:
  explicit Workbook(const automation::RegionalSettings& rs);
  // A workbook of its own with everything this one holds: its formats, sheets and names are
  // copies, which change apart from these.
  std::shared_ptr<Workbook> Copy() const;

  FormatStore& Formats() { return *formats_; }
  const std::shared_ptr<FormatStore>& SharedFormats() const { return formats_; }

  // --- Sheets ----------------------------------------------------------------------------
  const std::vector<std::shared_ptr<Sheet>>& Sheets() const { return sheets_; }
  std::int32_t SheetCount() const { return static_cast<std::int32_t>(sheets_.size()); }
  // Inserts a sheet at 0-based `position` (the end when none).
  std::shared_ptr<Sheet> AddSheet(std::string name, std::optional<std::size_t> position = {},
                                  Sheet::Kind kind = Sheet::Kind::Worksheet);
  // Removes a sheet and the names local to it.
  void RemoveSheet(const Sheet& sheet);
  void MoveSheet(const Sheet& sheet, std::size_t position);
  // Letter case ignored.
  std::shared_ptr<Sheet> FindSheet(std::string_view name) const;
  std::shared_ptr<Sheet> FindSheet(std::uint32_t id) const;
  std::optional<std::size_t> IndexOf(const Sheet& sheet) const;

  std::size_t active_sheet = 0;
  std::shared_ptr<Sheet> ActiveSheet() const;

  // --- Names, styles, properties ---------------------------------------------------------
  std::vector<DefinedName> names;
  // A workbook name, or a name local to `scope` (letter case ignored); local names win.
  const DefinedName* FindName(std::string_view name, const Sheet* scope = nullptr) const;
  // Adds the name or replaces the one of the same name and scope.
  void DefineName(DefinedName name);
  bool DeleteName(std::string_view name, const Sheet* scope = nullptr);

  std::vector<Style> styles;
  Style* FindStyle(std::string_view name);  // letter case ignored
  // Keeps the workbook's default cell format in step with its "Normal" style.
  void StyleChanged(const Style& style);

  DocumentProperties properties;

 private:
  // Sheets by id and by folded name, so that a lookup costs the same among thousands of sheets.
  // Built at the first lookup and kept up as sheets come and go; built again once any sheet
  // was renamed. A name several sheets share maps to none: those lookups scan in tab order.
  struct SheetIndex {
    std::uint64_t renames = 0;
    std::unordered_map<std::uint32_t, std::shared_ptr<Sheet>> by_id;
    std::unordered_map<std::string, std::shared_ptr<Sheet>> by_name;
    void Insert(const std::shared_ptr<Sheet>& sheet);
  };
  const SheetIndex& Index() const;

  std::shared_ptr<FormatStore> formats_;
  std::vector<std::shared_ptr<Sheet>> sheets_;
  std::uint32_t next_sheet_id_ = 1;
  mutable std::optional<SheetIndex> index_;
};

}  // namespace tableur::model
