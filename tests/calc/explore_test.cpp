#include "tests/calc/office_fixture.h"
#include <iostream>
#include "calc/objects.h"
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/table/TableBorder2.hpp>

namespace calc_test {
namespace {
class Explore : public OfficeTest {};
TEST_F(Explore, Widths) {
  office().OpenCourseFile("05280715.xls");
  office().OpenCourseFile("05280717.xls");
  for (auto [book, ref] : {std::pair{"05280715.xls", "marseille!A3"}, {"05280715.xls","marseille!D11"}, {"05280715.xls","marseille!B3"}}) {
    auto app = calc::InstanceOf(office().app());
    auto d = app->Find(book);
    auto t = calc::Resolve(*app, d, calc::ActiveSheetOf(*d), ref);
    css::uno::Reference<css::beans::XPropertySet> p(calc::Cells(t.sheet, t.area), css::uno::UNO_QUERY);
    css::table::TableBorder2 b; p->getPropertyValue("TableBorder2") >>= b;
    std::cerr << ref << " top " << b.TopLine.LineWidth << "/" << b.TopLine.OuterLineWidth << " style " << b.TopLine.LineStyle << " bottom " << b.BottomLine.LineWidth << " style " << b.BottomLine.LineStyle << " left " << b.LeftLine.LineWidth << "\n";
  }
}
}
}
