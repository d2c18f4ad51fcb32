#include "tableur/model/shape.h"

namespace tableur::model {

std::int32_t ShapeType(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::CheckBox:
      return spreadsheet::msoFormControl;
    case ShapeKind::Line:
      return spreadsheet::msoLine;
    case ShapeKind::TextBox:
      return spreadsheet::msoTextBox;
    case ShapeKind::Rectangle:
    case ShapeKind::Oval:
      return spreadsheet::msoAutoShape;
  }
  return spreadsheet::msoAutoShape;
}

}  // namespace tableur::model
