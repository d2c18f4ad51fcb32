#pragma once

// The course's workbooks, composed through the stand-in's workbook model.

#include <memory>

#include "platform/runtime/regional_settings.h"
#include "tableur/model/workbook.h"

namespace content {

// "Expédition" as step `step` (103 to 120) starts from it: the work of the steps before done,
// its own and the later ones not.
std::shared_ptr<tableur::model::Workbook> PracticeWorkbook(
    int step, const automation::RegionalSettings& settings);

// The answer form of step 101: the sheet "Réponses", protected, with its question and four
// clear check boxes.
std::shared_ptr<tableur::model::Workbook> AnswerForm(const automation::RegionalSettings& settings);

// The auxiliary workbook: a macro sheet "module1" whose macros ChangeRep and GetRep set and
// return the application's current folder.
std::shared_ptr<tableur::model::Workbook> AuxiliaryWorkbook(
    const automation::RegionalSettings& settings);

}  // namespace content
