#include "host/course/progress.h"

namespace host::course {

namespace {

const char* StatusKey(Status s) {
  switch (s) {
    case Status::Passed:
      return "status_passed";
    case Status::PassedWithRemark:
      return "status_remark";
    case Status::ToDoAgain:
      return "status_again";
    case Status::NotTried:
      break;
  }
  return "status_not_tried";
}

}  // namespace

void Progress::Record(std::int32_t step, texts::Verdict verdict) {
  switch (verdict) {
    case texts::Verdict::Success:
      status_[step] = Status::Passed;
      break;
    case texts::Verdict::Nuance:
      status_[step] = Status::PassedWithRemark;
      break;
    case texts::Verdict::Mistake:
    case texts::Verdict::GeneralError:
    case texts::Verdict::Unknown:
      status_[step] = Status::ToDoAgain;
      break;
  }
}

Status Progress::Of(std::int32_t step) const {
  const auto it = status_.find(step);
  return it == status_.end() ? Status::NotTried : it->second;
}

std::vector<std::vector<std::string>> Progress::Table(const texts::Catalogue& texts) const {
  std::vector<std::vector<std::string>> rows = {{texts.Ui("progress_column_step"),
                                                 texts.Ui("progress_column_title"),
                                                 texts.Ui("progress_column_status")}};
  for (const std::int32_t step : texts.Steps()) {
    rows.push_back({std::to_string(step), texts.Step(step)->title, texts.Ui(StatusKey(Of(step)))});
  }
  return rows;
}

std::string Progress::Totals(const texts::Catalogue& texts) const {
  std::map<Status, int> count;
  const auto steps = texts.Steps();
  for (const std::int32_t step : steps)
    ++count[Of(step)];
  return texts.Ui(
      "progress_totals",
      {{"passed", std::to_string(count[Status::Passed] + count[Status::PassedWithRemark])},
       {"remark", std::to_string(count[Status::PassedWithRemark])},
       {"again", std::to_string(count[Status::ToDoAgain])},
       {"not_tried", std::to_string(count[Status::NotTried])},
       {"total", std::to_string(steps.size())}});
}

}  // namespace host::course
