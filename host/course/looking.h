#pragma once

#include "host/output/presenter.h"
#include "host/script/commands.h"
#include "host/session/session.h"

// What the learner looks at from the course's prompt, in the host's language: the sheet as a
// grid, its drawn objects, a property's value. Each fails as the application does (with an
// automation::AutomationError) when there is nothing to look at.
namespace host::course {

void ShowSheet(session::Session& session, const script::ShowCommand& c,
               const output::Presenter& presenter);
void ShowShapes(session::Session& session, const output::Presenter& presenter,
                const texts::Catalogue& texts);
void ShowValue(session::Session& session, const script::GetCommand& c,
               const output::Presenter& presenter, const texts::Catalogue& texts);
// After a check box that the application did not find: the name on the active sheet that the
// learner most likely meant ("Case a cocher 1" for "Case à cocher 1"), when one is near.
void SuggestShapeName(session::Session& session, const script::CheckboxCommand& c,
                      const output::Presenter& presenter);

// After a workbook that the application did not find: the file of that folder that the learner
// most likely meant ("Expédition.xls" for "Expedition.xls"), when one is near.
void SuggestFileName(session::Session& session, const script::OpenCommand& c,
                     const output::Presenter& presenter);

}  // namespace host::course
