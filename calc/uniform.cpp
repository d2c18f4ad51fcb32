#include "calc/uniform.h"

#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XUniqueCellFormatRangesSupplier.hpp>

namespace calc {

namespace uno = css::uno;
using automation::Variant;

std::optional<Variant> UniformByGroups(const uno::Reference<css::table::XCellRange>& cells,
                                       const PropertyMap& map) {
  uno::Reference<css::sheet::XUniqueCellFormatRangesSupplier> supplier(cells, uno::UNO_QUERY_THROW);
  auto groups = supplier->getUniqueCellFormatRanges();
  std::optional<Variant> common;
  for (sal_Int32 i = 0, n = groups->getCount(); i < n; ++i) {
    uno::Reference<css::beans::XPropertySet> group(groups->getByIndex(i), uno::UNO_QUERY_THROW);
    Variant v = map(group);
    if (!common) {
      common = std::move(v);
    } else if (!(v == *common)) {
      return std::nullopt;
    }
  }
  if (!common) common = map(uno::Reference<css::beans::XPropertySet>(cells, uno::UNO_QUERY_THROW));
  return common;
}

std::optional<Variant> Uniform(const uno::Reference<css::table::XCellRange>& cells,
                               std::initializer_list<const char*> properties,
                               const PropertyMap& map) {
  uno::Reference<css::beans::XPropertyState> state(cells, uno::UNO_QUERY_THROW);
  bool ambiguous = false;
  for (const char* name : properties) {
    ambiguous = ambiguous || state->getPropertyState(rtl::OUString::createFromAscii(name)) ==
                                 css::beans::PropertyState_AMBIGUOUS_VALUE;
  }
  if (!ambiguous) return map(uno::Reference<css::beans::XPropertySet>(cells, uno::UNO_QUERY_THROW));
  return UniformByGroups(cells, map);
}

}  // namespace calc
