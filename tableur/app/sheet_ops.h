#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tableur/app/app.h"

// Changes to the sheets, shapes and names of a workbook, shared by the automation objects and
// the learner. Each fails with 1004 and changes nothing when the application refuses it.
namespace tableur::app {

void RenameSheet(App& app, const std::shared_ptr<Book>& book,
                 const std::shared_ptr<model::Sheet>& sheet, const std::string& name);
// Inserts a worksheet before the active one and activates it; a default name when none.
std::shared_ptr<model::Sheet> AddSheet(App& app, Book& book,
                                       const std::optional<std::string>& name);
void DeleteSheet(App& app, Book& book, const std::shared_ptr<model::Sheet>& sheet);
// 1-based position.
void MoveSheet(App& app, Book& book, const std::shared_ptr<model::Sheet>& sheet,
               std::int32_t position);

void ProtectSheet(App& app, Book& book, model::Sheet& sheet,
                  const std::optional<std::string>& password);
// A wrong (or missing) password fails.
void UnprotectSheet(App& app, Book& book, model::Sheet& sheet,
                    const std::optional<std::string>& password);

// Draws a shape; refused on a sheet that protects its drawing objects.
model::Shape& AddShape(App& app, Book& book, model::Sheet& sheet, model::ShapeKind kind,
                       const std::optional<std::string>& name);
void DeleteShape(App& app, Book& book, model::Sheet& sheet, const std::string& name);
// A click on a form check box, which a protected sheet allows.
void ClickCheckBox(App& app, Book& book, model::Sheet& sheet, const std::string& name,
                   std::int32_t state);

// A workbook-level name; `refers_to` typed in the application's language (or in English).
void DefineName(App& app, Book& book, const model::Sheet& sheet, const std::string& name,
                const std::string& refers_to, bool english = false);
void DeleteName(App& app, Book& book, const std::string& name);

}  // namespace tableur::app
