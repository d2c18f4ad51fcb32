#pragma once

// The styles part: fonts, fills, borders, number formats and the cell formats built on them,
// and the workbook's named styles.

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "tableur/model/workbook.h"

namespace tableur::file {

// Collects the distinct formats of a workbook as it is written and numbers them.
class StylesWriter {
 public:
  explicit StylesWriter(const model::Workbook& workbook);

  // The number of the cell format `format` in the part, added when new.
  std::uint32_t CellFormat(const model::Format& format);
  std::string Xml() const;

 private:
  struct Xf {
    std::uint32_t number_format = 0;
    std::uint32_t font = 0;
    std::uint32_t fill = 0;
    std::uint32_t border = 0;
    std::uint32_t style = 0;
    const model::Format* format = nullptr;
    // For a cell format, the groups that differ from its style; for a style, its groups.
    bool apply[6] = {};
  };
  Xf MakeXf(const model::Format& format, std::uint32_t style);
  std::uint32_t NumberFormat(const std::string& code);
  std::uint32_t Font(const model::FontFormat& font);
  std::uint32_t Fill(const model::InteriorFormat& fill);
  std::uint32_t Border(const model::Format& format);

  std::vector<model::Style> styles_;
  std::vector<Xf> style_xfs_;
  std::vector<Xf> cell_xfs_;
  std::vector<std::unique_ptr<model::Format>> formats_;  // stable addresses for the xfs
  std::unordered_map<std::string, std::uint32_t> cell_xf_index_;
  std::vector<std::pair<std::uint32_t, std::string>> number_formats_;  // custom ones
  std::vector<model::FontFormat> fonts_;
  std::vector<model::InteriorFormat> fills_;
  std::vector<std::array<model::EdgeFormat, model::kEdgeCount>> borders_;
};

// What a styles part says.
struct StylesRead {
  std::vector<model::Format> cell_formats;
  std::vector<model::Style> styles;  // the named styles, with their formats and groups

  // The cell format of number `index`; an index the part does not define reads as the first.
  const model::Format& CellFormat(std::uint32_t index) const;
};

// Reads a styles part; `normal` stands for every format when the package has none.
StylesRead ReadStyles(const std::string* part, std::string_view part_name,
                      const model::Format& normal);

// A font's properties as the text runs of a shared string spell them ("rPr"), and back. A run
// states what it changes; what it leaves out comes from `base`.
void WriteRunFont(pugi::xml_node rpr, const model::FontFormat& font);
model::FontFormat ReadRunFont(const pugi::xml_node& rpr, const model::FontFormat& base);

}  // namespace tableur::file
