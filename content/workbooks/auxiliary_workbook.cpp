// "X52807.xls", the auxiliary workbook beside the module: the module runs its two macros to
// set and read the application's current folder, which only code inside the application can
// reach. They are macros of the Excel 4 macro language, on the macro sheet "module1":
//
//   ChangeRep (A1:A4)            GetRep (B1:B2)
//   ChangeRep                    GetRep
//   =ARGUMENT("rep",2)           =RETURN(DIRECTORY())
//   =DIRECTORY(rep)
//   =RETURN()
//
// A macro runs from the cell its name refers to down its column; the label above the first
// formula is a constant, which running skips.

#include "content/workbooks/compose.h"
#include "content/workbooks/workbooks.h"

namespace content {

std::shared_ptr<tableur::model::Workbook> AuxiliaryWorkbook(
    const automation::RegionalSettings& settings) {
  auto book = std::make_shared<tableur::model::Workbook>(settings);
  auto module = book->AddSheet("module1", std::nullopt, tableur::model::Sheet::Kind::MacroSheet);

  Put(*module, "A1", "ChangeRep");
  Put(*module, "A2", {}, "=ARGUMENT(\"rep\",2)");
  Put(*module, "A3", {}, "=DIRECTORY(rep)");
  Put(*module, "A4", {}, "=RETURN()");
  Put(*module, "B1", "GetRep");
  Put(*module, "B2", {}, "=RETURN(DIRECTORY())");

  // Names of the macro sheet, so that "module1.ChangeRep" finds them.
  book->DefineName({"ChangeRep", "=module1!$A$1", module.get(), false});
  book->DefineName({"GetRep", "=module1!$B$1", module.get(), false});
  return book;
}

}  // namespace content
