#pragma once

#include <cstdint>
#include <string>

#include "engine/spreadsheet/constants.h"

namespace tableur::model {

enum class ShapeKind : std::uint8_t { Rectangle, Oval, Line, TextBox, CheckBox };

// A drawn object of a sheet: an auto shape, a line, a text box or a form check box.
struct Shape {
  std::int32_t id = 0;  // unique in its sheet, numbers the default names
  std::string name;     // "Case à cocher 1", "Rectangle 2"
  ShapeKind kind = ShapeKind::Rectangle;
  std::string text;  // the caption of a check box, the text of a text box
  // A check box's state: xlOn, xlOff or xlMixed.
  std::int32_t value = spreadsheet::xlOff;
  // Position and size in points.
  double left = 0;
  double top = 0;
  double width = 72;
  double height = 18;

  friend bool operator==(const Shape&, const Shape&) = default;
};

// The platform's shape type of a kind (msoFormControl for a check box).
std::int32_t ShapeType(ShapeKind kind);

}  // namespace tableur::model
