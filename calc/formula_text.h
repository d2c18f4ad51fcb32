#pragma once

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/sheet/XFormulaParser.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <string>

namespace calc {

// Formulas in the interface's English notation ("=SUM(D5:D10)", "=SUM(R[-6]C:R[-1]C)"),
// read from and written to the office's cells through its formula parser.
class FormulaText {
 public:
  enum class Style { A1, R1C1 };

  FormulaText(const css::uno::Reference<css::frame::XModel>& document, Style style);

  // The formula of a cell; its constant, in English notation, when it has none; "" empty.
  std::string Read(const css::uno::Reference<css::table::XCell>& cell) const;
  // A text starting with "=" is a formula, another a constant read in English notation
  // ("12.5", "TRUE", "3/3/2004"). A formula that does not parse fails with
  // std::invalid_argument.
  void Write(const css::uno::Reference<css::table::XCell>& cell, const std::string& text) const;

 private:
  css::uno::Reference<css::sheet::XFormulaParser> parser_;
};

}  // namespace calc
