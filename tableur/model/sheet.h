#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tableur/model/cell.h"
#include "tableur/model/format_store.h"
#include "tableur/model/shape.h"
#include "tableur/model/types.h"

namespace tableur::model {

inline constexpr double kDefaultRowHeight = 12.75;
inline constexpr double kDefaultColumnWidth = 8.43;

struct Protection {
  bool contents = false;
  bool drawing_objects = false;
  bool scenarios = false;
  // Protected with a password when set. Only the legacy 16-bit hash is kept, as files keep
  // it: any password of that hash unprotects the sheet, as in the application.
  std::optional<std::uint16_t> password_hash;
  bool On() const { return contents || drawing_objects || scenarios; }
  friend bool operator==(const Protection&, const Protection&) = default;
};

// One row of the grid: its cells, its own format and height.
struct Row {
  std::map<std::int32_t, Cell> cells;
  Layer format;
  std::optional<double> height;  // points; none: the sheet's default
  bool hidden = false;
};

struct Column {
  Layer format;
  std::optional<double> width;  // characters; none: the default
  bool hidden = false;
};

// A sheet of a workbook: a sparse grid of 65536 rows by 256 columns, with its formats, row
// heights, notes, shapes, protection, selection and active cell.
//
// Formats are layered: the whole sheet, each column, each row and each cell may carry
// attributes, and a cell shows, attribute by attribute, the newest of those that reach it
// (see FormatStore). Formatting whole columns or the whole sheet touches no cell, and reading
// a range visits only the stored cells and rows inside it.
// Sheets, names and styles are found by name without regard to letter case: both sides are
// compared in this folded form.
std::string FoldName(std::string_view name);

class Sheet {
 public:
  enum class Kind : std::uint8_t { Worksheet, MacroSheet };

  Sheet(std::shared_ptr<FormatStore> formats, std::string name, Kind kind = Kind::Worksheet,
        std::uint32_t id = 0);

  // A copy of the sheet, its layers read from `formats` (a copy of this sheet's store).
  std::shared_ptr<Sheet> CopyOnto(std::shared_ptr<FormatStore> formats) const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  // How many sheets were renamed so far in the process: what indexes of sheets by name check
  // to know whether they still hold.
  static std::uint64_t Renames();
  // The name as lookups compare it, letter case folded once for all.
  const std::string& FoldedName() const { return folded_name_; }
  Kind kind() const { return kind_; }
  // Unique among the sheets a workbook ever had; formulas know sheets by it.
  std::uint32_t id() const { return id_; }
  FormatStore& Formats() const { return *formats_; }
  const std::shared_ptr<FormatStore>& SharedFormats() const { return formats_; }

  // --- Cells -----------------------------------------------------------------------------
  const Cell* Find(CellRef ref) const;
  Cell* FindMutable(CellRef ref);
  // The cell's record, created empty when there is none.
  Cell& Ensure(CellRef ref);
  // Every stored cell inside `rect`, row by row, left to right.
  void ForEachCell(const Rect& rect, const std::function<void(CellRef, const Cell&)>& fn) const;
  void ForEachCellMutable(const Rect& rect, const std::function<void(CellRef, Cell&)>& fn);
  // The smallest rectangle holding every cell with a value, a formula or a note; none when
  // there is no such cell.
  std::optional<Rect> UsedRect() const;
  // A constant (Empty clears it) or a formula with its last result; the text's character
  // formats go, the cell's format and note stay.
  void SetContent(CellRef ref, Value value, std::string formula = {});
  std::size_t StoredCellCount() const;

  // Edit > Clear: the contents (values, formulas, character formats), the formats, the notes,
  // or all three.
  void ClearContents(const Rect& rect);
  void ClearFormats(const Rect& rect);
  void ClearNotes(const Rect& rect);
  void ClearAll(const Rect& rect);

  // --- Formats ---------------------------------------------------------------------------
  // Sets the patch's attributes on every cell of `rect`: the sheet's own format for the whole
  // sheet, column formats for whole columns, row formats for whole rows, cell formats
  // otherwise. Character formats of the texts inside give way to the new font attributes.
  void ApplyFormat(const Rect& rect, const Patch& patch);
  // The same, in one operation, for some cells (a paste of cells that shared a format).
  void ApplyFormatAt(const std::vector<CellRef>& cells, const Patch& patch);
  Format EffectiveFormat(CellRef ref) const;
  AttrValue EffectiveAttr(CellRef ref, Attr a) const;
  // Calls `fn` with the format of every distinct combination of formats inside `rect` (not
  // once per cell); with `characters`, with the format of each character run of the texts as
  // well. Stops as soon as `fn` returns false.
  void VisitFormats(const Rect& rect, bool characters,
                    const std::function<bool(const Format&)>& fn) const;

  // Font attributes on characters [start, start + length) of a text cell (1-based; clipped to
  // the text). A cell that holds no text takes them on the whole cell.
  void ApplyCharacterFormat(CellRef ref, std::int32_t start, std::int32_t length,
                            const Patch& font_patch);
  struct CharacterRun {
    std::int32_t start = 1;  // 1-based
    std::int32_t length = 0;
    Format format;
    friend bool operator==(const CharacterRun&, const CharacterRun&) = default;
  };
  // The resolved formats of the cell's characters, adjacent equal runs merged; one run over
  // the whole text when its characters share one format.
  std::vector<CharacterRun> CharacterFormats(CellRef ref) const;
  // Gives the text's characters these formats anew (a paste of a text with its character
  // formats); runs that do not cover the text exactly are ignored.
  void SetCharacterFormats(CellRef ref, const std::vector<CharacterRun>& runs);
  // As VisitFormats, for the characters [start, start + length) of one cell.
  void VisitCharacterFormats(CellRef ref, std::int32_t start, std::int32_t length,
                             const std::function<bool(const Format&)>& fn) const;

  // For loaders: formats as a file states them, applied columns first, then rows, then cells,
  // then character runs, so that each level wins over the one before as it does on load.
  void LoadColumnFormat(std::int32_t column, const Format& f);
  void LoadRowFormat(std::int32_t row, const Format& f);
  void LoadCellFormat(CellRef ref, const Format& f);
  // The cell's record, made empty when there is none, as Ensure does; quicker for cells given
  // row by row, left to right, as files give them.
  Cell& LoadCell(CellRef ref);
  // Runs covering the cell's text (lengths in characters), each with its font.
  void LoadCharacterFormats(CellRef ref, const std::vector<CharacterRun>& runs);
  // For savers: the format of a whole row or column, or none when it carries none of its own
  // (a row formatted after its columns wins over them at their crossing; cells at a crossing
  // whose column was formatted last need a record of their own: see CrossingsNeedingRecords).
  std::optional<Format> RowFormat(std::int32_t row) const;
  std::optional<Format> ColumnFormat(std::int32_t column) const;
  // Cells without a record where a formatted row crosses a formatted column and the column's
  // format shows: a file that gives rows precedence needs a cell record there.
  std::vector<CellRef> CrossingsNeedingRecords() const;

  // --- Rows and columns ------------------------------------------------------------------
  double RowHeight(std::int32_t row) const;
  void SetRowHeight(std::int32_t first, std::int32_t last, double points);
  // The height shared by rows first..last, none when they differ.
  std::optional<double> UniformRowHeight(std::int32_t first, std::int32_t last) const;
  double DefaultRowHeight() const { return default_row_height_; }
  void SetDefaultRowHeight(double points) { default_row_height_ = points; }
  double ColumnWidth(std::int32_t column) const;
  void SetColumnWidth(std::int32_t first, std::int32_t last, double width);
  void SetRowHidden(std::int32_t row, bool hidden);
  void SetColumnHidden(std::int32_t column, bool hidden);
  const std::map<std::int32_t, Row>& Rows() const { return rows_; }
  const Column& ColumnAt(std::int32_t column) const { return columns_[column - 1]; }
  const Layer& SheetFormat() const { return sheet_format_; }

  // --- Drawing, protection, selection ----------------------------------------------------
  std::vector<Shape> shapes;
  std::int32_t next_shape_id = 1;
  Shape* FindShape(std::string_view name);  // letter case ignored
  Shape& AddShape(ShapeKind kind, std::string name_prefix);

  Protection protection;

  CellRef active_cell{1, 1};
  std::vector<Rect> selection{Rect{1, 1, 1, 1}};
  // The id of the selected shape, when a shape is the selection.
  std::optional<std::int32_t> selected_shape;
  bool visible = true;

 private:
  void PruneBlank(const Rect& rect);
  const Layer* RowLayer(std::int32_t row) const;
  const Layer& CellLayer(const Cell* cell) const;

  std::shared_ptr<FormatStore> formats_;
  std::string name_;
  std::string folded_name_;
  Kind kind_;
  std::uint32_t id_;
  std::map<std::int32_t, Row> rows_;
  std::array<Column, kColumnCount> columns_{};
  Layer sheet_format_;
  double default_row_height_ = kDefaultRowHeight;
};

}  // namespace tableur::model
