#include "host/session/keys.h"

#include <algorithm>

#include "engine/spreadsheet/constants.h"
#include "engine/spreadsheet/learner.h"
#include "host/session/session.h"
#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "tableur/formula/reference.h"

namespace host::session {

namespace {

namespace formula = tableur::formula;
using automation::Variant;

constexpr std::int32_t kRows = 65536;
constexpr std::int32_t kColumns = 256;

std::string Cell(std::int32_t row, std::int32_t column) {
  return formula::ColumnLetters(column) + std::to_string(row);
}

// Which cells of a row or a column of the active sheet hold a value.
std::vector<bool> Filled(spreadsheet::Learner& learner, const std::string& line) {
  const Variant values = learner.Range(line)->Value();
  std::vector<bool> filled;
  if (!values.IsArray()) return {!values.IsEmpty()};
  const auto& a = values.AsArray();
  for (std::int32_t r = 1; r <= a.Rows(); ++r) {
    for (std::int32_t c = 1; c <= a.Columns(); ++c)
      filled.push_back(!a.At(r, c).IsEmpty());
  }
  return filled;
}

std::string SelectionAddress(spreadsheet::Learner& learner) {
  const Variant address = learner.Inspect()->Selection()->GetProperty("Address");
  return address.IsString() ? address.AsString() : std::string();
}

}  // namespace

std::int32_t EndOfBlock(const std::vector<bool>& filled, std::int32_t from, int step) {
  const auto n = static_cast<std::int32_t>(filled.size());
  auto at = [&](std::int32_t i) { return filled[static_cast<std::size_t>(i - 1)]; };
  auto inside = [&](std::int32_t i) { return i >= 1 && i <= n; };
  std::int32_t next = from + step;
  if (!inside(from) || !inside(next)) return from;
  if (at(from) && at(next)) {
    while (inside(next + step) && at(next + step))
      next += step;
    return next;
  }
  while (inside(next) && !at(next))
    next += step;
  return std::clamp(next, 1, n);
}

void PressKey(Session& session, const std::string& keys) {
  auto& learner = session.Learner();
  const auto app = learner.Inspect();
  const bool french = session.OfficeLanguage() == 1036;
  if (keys == "{ESC}") {
    learner.PressKey(keys);
    return;
  }
  if (keys == "{F2}") {
    learner.BeginEdit();
    return;
  }
  if (keys == "{ENTER}" && learner.EditMode()) {
    learner.EndEdit();
    return;
  }
  if (keys == "^{F1}") {
    learner.TaskPane(!app->CommandBars()->Item(Variant("Task Pane"))->Visible());
    return;
  }
  if (keys == (french ? "^b" : "^d")) {
    learner.FillDown(SelectionAddress(learner));
    return;
  }
  if (keys == (french ? "^d" : "^r")) {
    learner.FillRight(SelectionAddress(learner));
    return;
  }
  const auto active = app->ActiveCell();
  std::int32_t row = active->Row();
  std::int32_t column = active->Column();
  const bool ctrl = keys.starts_with("^");
  const std::string key = ctrl ? keys.substr(1) : keys;
  if (key == "{HOME}") {
    row = ctrl ? 1 : row;
    column = 1;
  } else if (key == "{DOWN}" || key == "{ENTER}" || key == "{UP}") {
    const int step = key == "{UP}" ? -1 : 1;
    row = ctrl ? EndOfBlock(Filled(learner, Cell(1, column) + ":" + Cell(kRows, column)), row, step)
               : std::clamp(row + step, 1, kRows);
  } else if (key == "{RIGHT}" || key == "{TAB}" || key == "{LEFT}") {
    const int step = key == "{LEFT}" ? -1 : 1;
    column =
        ctrl ? EndOfBlock(Filled(learner, Cell(row, 1) + ":" + Cell(row, kColumns)), column, step)
             : std::clamp(column + step, 1, kColumns);
  } else {
    automation::RaiseRuntime(automation::errc::InvalidProcedureCall, "d52807");
  }
  learner.Select(Cell(row, column));
}

}  // namespace host::session
