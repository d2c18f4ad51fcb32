#pragma once

#include <memory>
#include <string_view>

#include "tableur/app/app.h"
#include "tableur/model/sheet.h"

namespace tableur::app {

// A range of an open workbook.
struct Target {
  std::shared_ptr<Book> book;
  std::shared_ptr<model::Sheet> sheet;
  model::Rect rect;
};

// The range a reference names: an A1 address ("A1", "A1:G1", "A:A", "1:1", "paris!A1") or a
// defined name. Without a sheet it means `sheet`; with `other_sheets` false a range of another
// sheet is refused. A reference that names nothing fails with 1004 ("Method 'Range' of object
// `object` failed").
Target ResolveReference(const App& app, const std::shared_ptr<Book>& book,
                        const std::shared_ptr<model::Sheet>& sheet, std::string_view text,
                        bool other_sheets, std::string_view object);

// The range's address as Range.Address prints it ("$A$1:$G$1", "$A:$A").
std::string AddressOf(const model::Rect& rect);

}  // namespace tableur::app
