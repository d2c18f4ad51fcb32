// "Réponses", the answer form of step 101: a question about the application's window and four
// check boxes, of which the first and the last are the right answers.

#include "content/workbooks/compose.h"
#include "content/workbooks/workbooks.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/convert.h"

namespace content {

std::shared_ptr<tableur::model::Workbook> AnswerForm(const automation::RegionalSettings& settings) {
  using tableur::model::Attr;
  using tableur::model::Patch;
  using tableur::model::ShapeKind;

  auto book = std::make_shared<tableur::model::Workbook>(settings);
  auto sheet = book->AddSheet("Réponses");
  Put(*sheet, "A1", "Exercice : la fenêtre du tableur");
  Format(*sheet, "A1", Patch().Set(Attr::Bold, true).Set(Attr::FontSize, 12.0));

  // The boxes come first, so that their numbers, and so their names, run from 1 to 4.
  const char* answers[] = {
      "La barre de formule",
      "La règle horizontale",
      "Le volet de navigation",
      "Les onglets de feuilles",
  };
  for (int i = 0; i < 4; ++i) {
    auto& box = sheet->AddShape(ShapeKind::CheckBox, "Case à cocher");
    box.text = answers[i];
    box.value = spreadsheet::xlOff;
    box.left = 24;
    box.top = 84 + 24.0 * i;
    box.width = 220;
    box.height = 17.25;
  }
  auto& question = sheet->AddShape(ShapeKind::TextBox, "Zone de texte");
  question.text =
      "Parmi ces éléments, lesquels font partie de la fenêtre du tableur ?\n"
      "Cochez les bonnes réponses.";
  question.left = 12;
  question.top = 30;
  question.width = 360;
  question.height = 42;

  // Protected as Protect does without arguments: no password, the learner can only tick.
  sheet->protection.contents = true;
  sheet->protection.drawing_objects = true;
  sheet->protection.scenarios = true;

  book->properties.Set(tableur::model::DocumentProperties::kTitle, automation::Variant("Réponses"));
  book->properties.Set(tableur::model::DocumentProperties::kAuthor, automation::Variant("Korvel"));
  book->properties.Set(
      tableur::model::DocumentProperties::kCreationDate,
      automation::Variant(automation::DateValue{automation::DateSerial(2004, 3, 1)}));
  return book;
}

}  // namespace content
