#include "calc/formula_text.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/AddressConvention.hpp>
#include <com/sun/star/sheet/FormulaLanguage.hpp>
#include <com/sun/star/sheet/FormulaMapGroup.hpp>
#include <com/sun/star/sheet/XCellAddressable.hpp>
#include <com/sun/star/sheet/XFormulaOpCodeMapper.hpp>
#include <com/sun/star/sheet/XFormulaTokens.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <stdexcept>

#include "calc/strings.h"

namespace calc {

namespace {

namespace uno = css::uno;
namespace sheet = css::sheet;

css::table::CellAddress AddressOf(const uno::Reference<css::table::XCell>& cell) {
  uno::Reference<sheet::XCellAddressable> a(cell, uno::UNO_QUERY_THROW);
  return a->getCellAddress();
}

}  // namespace

FormulaText::FormulaText(const uno::Reference<css::frame::XModel>& document, Style style) {
  uno::Reference<css::lang::XMultiServiceFactory> factory(document, uno::UNO_QUERY_THROW);
  parser_.set(factory->createInstance("com.sun.star.sheet.FormulaParser"), uno::UNO_QUERY_THROW);
  uno::Reference<sheet::XFormulaOpCodeMapper> mapper(
      factory->createInstance("com.sun.star.sheet.FormulaOpCodeMapper"), uno::UNO_QUERY_THROW);
  uno::Reference<css::beans::XPropertySet> props(parser_, uno::UNO_QUERY_THROW);
  props->setPropertyValue("CompileEnglish", uno::Any(true));
  props->setPropertyValue("FormulaConvention",
                          uno::Any(style == Style::A1 ? sheet::AddressConvention::XL_A1
                                                      : sheet::AddressConvention::XL_R1C1));
  props->setPropertyValue("OpCodeMap", uno::Any(mapper->getAvailableMappings(
                                           sheet::FormulaLanguage::XL_ENGLISH,
                                           sheet::FormulaMapGroup::ALL_EXCEPT_SPECIAL)));
}

std::string FormulaText::Read(const uno::Reference<css::table::XCell>& cell) const {
  if (cell->getType() != css::table::CellContentType::CellContentType_FORMULA) {
    // The office writes constants in English notation already.
    return Utf8(cell->getFormula());
  }
  uno::Reference<sheet::XFormulaTokens> tokens(cell, uno::UNO_QUERY_THROW);
  return "=" + Utf8(parser_->printFormula(tokens->getTokens(), AddressOf(cell)));
}

void FormulaText::Write(const uno::Reference<css::table::XCell>& cell,
                        const std::string& text) const {
  if (text.empty() || text.front() != '=') {
    cell->setFormula(Utf16(text));
    return;
  }
  const auto parsed = parser_->parseFormula(Utf16(text.substr(1)), AddressOf(cell));
  uno::Reference<sheet::XFormulaTokens> tokens(cell, uno::UNO_QUERY_THROW);
  tokens->setTokens(parsed);
  // A formula the parser could not read comes back as a bad-name error of the whole text.
  if (cell->getError() == 501 || cell->getError() == 509 || cell->getError() == 510) {
    throw std::invalid_argument(text);
  }
}

}  // namespace calc
