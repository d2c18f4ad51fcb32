#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <functional>
#include <initializer_list>
#include <optional>

#include "platform/runtime/variant.h"

namespace calc {

// What cells answer for some of their properties: the value once mapped into the interface's
// terms, where every cell gives the same; none where two differ. The office calls a property
// ambiguous as soon as its values differ in any part (a font's character set, a line's inner
// width, the office's own "standard" for "bottom"), so ambiguous cells are looked at group by
// group of cells formatted alike.
using PropertyMap =
    std::function<automation::Variant(const css::uno::Reference<css::beans::XPropertySet>& props)>;

std::optional<automation::Variant> Uniform(const css::uno::Reference<css::table::XCellRange>& cells,
                                           std::initializer_list<const char*> properties,
                                           const PropertyMap& map);

// The same, group by group always: for the lines of cells, which the office reads as the frame
// around the cells when it reads them at once.
std::optional<automation::Variant> UniformByGroups(
    const css::uno::Reference<css::table::XCellRange>& cells, const PropertyMap& map);

}  // namespace calc
