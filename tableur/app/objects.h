#pragma once

#include <memory>

#include "engine/spreadsheet/spreadsheet.h"
#include "tableur/app/app.h"
#include "tableur/app/references.h"

// The automation objects of the stand-in application: thin views of the App and its model,
// which fail once what they show is gone.
namespace tableur::app {

// What every automation object holds: the application, and whether it is the learner's view
// (which answers while a dialog is open or a cell is being edited).
struct Handle {
  std::shared_ptr<App> app;
  bool inspect = false;

  // Each member starts here.
  App& Check() const {
    app->CheckCall(inspect);
    return *app;
  }
};

// A workbook or sheet that an object refers to; one closed or deleted since fails with the
// automation error of a disconnected object.
std::shared_ptr<Book> Alive(const App& app, const std::weak_ptr<Book>& book);
std::shared_ptr<model::Sheet> Alive(const App& app, const std::weak_ptr<Book>& book,
                                    const std::weak_ptr<model::Sheet>& sheet);

// The 1-based position a collection's item is asked by (a number of any type, rounded as the
// language rounds); none when it is asked by name.
std::optional<std::int32_t> ItemPosition(const automation::Variant& index);

automation::Ref<spreadsheet::Application> MakeApplication(const Handle& h);
automation::Ref<spreadsheet::Workbooks> MakeWorkbooks(const Handle& h);
automation::Ref<spreadsheet::Workbook> MakeWorkbook(const Handle& h,
                                                    const std::shared_ptr<Book>& book);
automation::Ref<spreadsheet::Worksheet> MakeWorksheet(const Handle& h,
                                                      const std::shared_ptr<Book>& book,
                                                      const std::shared_ptr<model::Sheet>& sheet);
automation::Ref<spreadsheet::Sheets> MakeSheets(const Handle& h, const std::shared_ptr<Book>& book,
                                                bool worksheets_only);
automation::Ref<spreadsheet::Range> MakeRange(const Handle& h, const Target& target);
automation::Ref<spreadsheet::Window> MakeWindow(const Handle& h, const std::shared_ptr<Book>& book);
automation::Ref<spreadsheet::Windows> MakeWindows(const Handle& h);
automation::Ref<spreadsheet::CommandBars> MakeCommandBars(const Handle& h);
// The selected shape's object: a form control answers "Value" by name.
automation::ObjectRef MakeDrawingObject(const Handle& h, const std::shared_ptr<Book>& book,
                                        const std::shared_ptr<model::Sheet>& sheet,
                                        std::int32_t shape_id);

// The App behind an application object of the stand-in; null for any other object.
std::shared_ptr<App> AppOf(const automation::ObjectRef& application);

}  // namespace tableur::app
