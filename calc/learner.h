#pragma once

#include <memory>

#include "engine/spreadsheet/learner.h"
#include "platform/runtime/object.h"

namespace calc {

class Instance;

// The person at LibreOffice Calc: each action done on the office's document as the menus
// and the keyboard do it. LibreOffice keeps answering while one of its dialogs is open, so
// the dialogs here are windows of the machine only, which do not stop the person either;
// it has no assistant, whose balloon cannot be shown.
class Learner final : public spreadsheet::Learner {
 public:
  // The application behind an automation object of the backend; another object fails with
  // error 13.
  explicit Learner(const automation::ObjectRef& application);

  // --- Sheets, cells and selection -------------------------------------------------------
  void ActivateSheet(const std::string& name) override;
  void ActivateSheet(std::int32_t position) override;
  void Select(const std::string& reference,
              const std::optional<std::string>& active_cell = std::nullopt) override;
  void Type(const std::string& cell, const std::string& text) override;

  // --- Formats ---------------------------------------------------------------------------
  void FormatNumber(const std::string& reference, const std::string& code) override;
  void FormatNumberLocal(const std::string& reference, const std::string& code) override;
  void FormatFont(const std::string& reference, const spreadsheet::FontChange& change) override;
  void FormatCharacters(const std::string& cell, std::int32_t start, std::int32_t length,
                        const spreadsheet::FontChange& change) override;
  void FormatAlignment(const std::string& reference,
                       const spreadsheet::AlignmentChange& change) override;
  void FormatBorders(const std::string& reference, std::uint32_t edges,
                     const spreadsheet::BorderChange& change) override;
  void FormatFill(const std::string& reference, const spreadsheet::FillChange& change) override;
  void FormatProtection(const std::string& reference, std::optional<bool> locked,
                        std::optional<bool> hidden) override;
  void ApplyStyle(const std::string& reference, const std::string& style) override;
  void SetRowHeight(const std::string& rows, double points) override;
  void Clear(const std::string& reference, spreadsheet::ClearKind kind) override;
  void FillDown(const std::string& reference) override;
  void FillRight(const std::string& reference) override;
  void Copy(const std::string& from, const std::string& to) override;

  // --- Notes, names, shapes --------------------------------------------------------------
  void WriteNote(const std::string& cell, const std::string& text) override;
  void DeleteNote(const std::string& cell) override;
  void DefineName(const std::string& name, const std::string& refers_to) override;
  void DeleteName(const std::string& name) override;
  void ClickCheckBox(const std::string& name, std::int32_t state) override;
  std::string AddShape(spreadsheet::ShapeKind kind,
                       const std::optional<std::string>& name = std::nullopt) override;
  void DeleteShape(const std::string& name) override;

  // --- Sheets of the active workbook -----------------------------------------------------
  std::string AddSheet(const std::optional<std::string>& name = std::nullopt) override;
  void DeleteSheet(const std::string& name) override;
  void RenameSheet(const std::string& old_name, const std::string& new_name) override;
  void MoveSheet(const std::string& name, std::int32_t position) override;
  void Protect(const std::optional<std::string>& password = std::nullopt) override;
  void Unprotect(const std::optional<std::string>& password = std::nullopt) override;

  // --- Workbooks -------------------------------------------------------------------------
  std::string NewWorkbook(const std::optional<std::string>& template_path = std::nullopt) override;
  void Open(const std::string& path) override;
  void Save() override;
  void SaveAs(const std::string& path) override;
  bool Close(const std::optional<std::string>& name = std::nullopt,
             std::optional<spreadsheet::SaveAnswer> answer = std::nullopt) override;
  void ActivateWorkbook(const std::string& name) override;
  void Print() override;
  void MakeFolder(const std::string& path) override;

  // --- The application's window ----------------------------------------------------------
  void Toolbar(const std::string& name, spreadsheet::ToolbarAction action) override;
  void TaskPane(bool show) override;
  std::int32_t OpenDialog(const std::string& title) override;
  std::int32_t ShowBalloon() override;
  void BeginEdit() override;
  void EndEdit() override;
  void PressKey(const std::string& key) override;
  void Window(spreadsheet::WindowAction action) override;
  bool Quit(std::optional<spreadsheet::SaveAnswer> answer = std::nullopt) override;

  // --- Looking at the application --------------------------------------------------------
  automation::Ref<spreadsheet::Application> Inspect() const override;
  automation::Ref<spreadsheet::Range> Range(const std::string& reference) const override;
  std::string CurrentFolder() const override;
  std::string ResolvePath(const std::string& path) const override;
  bool EditMode() const override;
  std::int32_t OpenDialogCount() const override;
  std::vector<spreadsheet::ShapeView> Shapes() const override;

 private:
  std::shared_ptr<Instance> app_;
};

}  // namespace calc
