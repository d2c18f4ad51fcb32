#include "tableur/app/command_bars.h"

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/text.h"

namespace tableur::app {

namespace {

using Kind = CommandBarState::Kind;

struct BarSpec {
  const char* name;
  const char* name_local;
  Kind kind;
  bool visible;
  std::int32_t position;
};

constexpr std::int32_t kTop = spreadsheet::msoBarTop;
constexpr std::int32_t kRight = spreadsheet::msoBarRight;
constexpr std::int32_t kBottom = spreadsheet::msoBarBottom;
constexpr std::int32_t kFloat = spreadsheet::msoBarFloating;
constexpr std::int32_t kPopup = 5;  // msoBarPopup

constexpr BarSpec kBars[] = {
    {"Worksheet Menu Bar", "Barre de menus Feuille de calcul", Kind::MenuBar, true, kTop},
    {"Chart Menu Bar", "Barre de menus Graphique", Kind::MenuBar, false, kTop},
    {"Standard", "Standard", Kind::Toolbar, true, kTop},
    {"Formatting", "Mise en forme", Kind::Toolbar, true, kTop},
    {"PivotTable", "Tableau croisé dynamique", Kind::Toolbar, false, kFloat},
    {"Chart", "Graphique", Kind::Toolbar, false, kFloat},
    {"Reviewing", "Révision", Kind::Toolbar, false, kTop},
    {"Forms", "Formulaires", Kind::Toolbar, false, kFloat},
    {"Stop Recording", "Arrêt de l'enregistrement", Kind::Toolbar, false, kFloat},
    {"External Data", "Données externes", Kind::Toolbar, false, kFloat},
    {"Formula Auditing", "Audit de formules", Kind::Toolbar, false, kFloat},
    {"Full Screen", "Plein écran", Kind::Toolbar, false, kFloat},
    {"Circular Reference", "Référence circulaire", Kind::Toolbar, false, kFloat},
    {"Visual Basic", "Visual Basic", Kind::Toolbar, false, kFloat},
    {"Web", "Web", Kind::Toolbar, false, kTop},
    {"Control Toolbox", "Boîte à outils Contrôles", Kind::Toolbar, false, kFloat},
    {"Exit Design Mode", "Quitter le mode Création", Kind::Toolbar, false, kFloat},
    {"Refresh", "Actualiser", Kind::Toolbar, false, kFloat},
    {"Watch Window", "Fenêtre Espions", Kind::Toolbar, false, kFloat},
    {"PivotTable Field List", "Liste de champs de tableau croisé dynamique", Kind::Toolbar, false,
     kFloat},
    {"Borders", "Bordures", Kind::Toolbar, false, kFloat},
    {"Protection", "Protection", Kind::Toolbar, false, kFloat},
    {"Text To Speech", "Synthèse vocale", Kind::Toolbar, false, kFloat},
    {"List", "Liste", Kind::Toolbar, false, kFloat},
    {"XML", "XML", Kind::Toolbar, false, kFloat},
    {"Compare Side by Side", "Comparer en côte à côte", Kind::Toolbar, false, kFloat},
    {"Query and Pivot", "Requête et tableau croisé", Kind::Popup, false, kPopup},
    {"PivotChart Menu", "Menu Graphique croisé dynamique", Kind::Popup, false, kPopup},
    {"Workbook tabs", "Onglets de classeur", Kind::Popup, false, kPopup},
    {"Cell", "Cellule", Kind::Popup, false, kPopup},
    {"Column", "Colonne", Kind::Popup, false, kPopup},
    {"Row", "Ligne", Kind::Popup, false, kPopup},
    {"Cell", "Cellule", Kind::Popup, false, kPopup},
    {"Column", "Colonne", Kind::Popup, false, kPopup},
    {"Row", "Ligne", Kind::Popup, false, kPopup},
    {"Ply", "Groupe de travail", Kind::Popup, false, kPopup},
    {"XLM Cell", "Cellule XLM", Kind::Popup, false, kPopup},
    {"Document", "Document", Kind::Popup, false, kPopup},
    {"Desktop", "Bureau", Kind::Popup, false, kPopup},
    {"Nondefault Drag and Drop", "Glisser-déplacer non standard", Kind::Popup, false, kPopup},
    {"AutoFill", "Recopie incrémentée", Kind::Popup, false, kPopup},
    {"Button", "Bouton", Kind::Popup, false, kPopup},
    {"Dialog", "Boîte de dialogue", Kind::Popup, false, kPopup},
    {"Series", "Série", Kind::Popup, false, kPopup},
    {"Plot Area", "Zone de traçage", Kind::Popup, false, kPopup},
    {"Floor and Walls", "Plancher et parois", Kind::Popup, false, kPopup},
    {"Trendline", "Courbe de tendance", Kind::Popup, false, kPopup},
    {"Chart", "Graphique", Kind::Popup, false, kPopup},
    {"Format Data Series", "Format de série de données", Kind::Popup, false, kPopup},
    {"Format Axis", "Format de l'axe", Kind::Popup, false, kPopup},
    {"Format Legend Entry", "Format de l'entrée de légende", Kind::Popup, false, kPopup},
    {"Formula Bar", "Barre de formule", Kind::Popup, false, kPopup},
    {"PivotTable Context Menu", "Menu contextuel Tableau croisé dynamique", Kind::Popup, false,
     kPopup},
    {"Query", "Requête", Kind::Popup, false, kPopup},
    {"Query Layout", "Disposition de la requête", Kind::Popup, false, kPopup},
    {"AutoCalculate", "Calcul automatique", Kind::Popup, false, kPopup},
    {"Object/Plot", "Objet/Traçage", Kind::Popup, false, kPopup},
    {"Title Bar (Charting)", "Barre de titre (graphique)", Kind::Popup, false, kPopup},
    {"Layout", "Disposition", Kind::Popup, false, kPopup},
    {"Pivot Chart Popup", "Menu Graphique croisé", Kind::Popup, false, kPopup},
    {"Phonetic Information", "Informations phonétiques", Kind::Popup, false, kPopup},
    {"Auto Sum", "Somme automatique", Kind::Popup, false, kPopup},
    {"Paste Special Dropdown", "Collage spécial", Kind::Popup, false, kPopup},
    {"Find Format", "Rechercher le format", Kind::Popup, false, kPopup},
    {"Replace Format", "Remplacer le format", Kind::Popup, false, kPopup},
    {"List Range Popup", "Menu Plage de liste", Kind::Popup, false, kPopup},
    {"List Range Layout Popup", "Menu Disposition de plage de liste", Kind::Popup, false, kPopup},
    {"XML Range Popup", "Menu Plage XML", Kind::Popup, false, kPopup},
    {"List Range Layout Popup", "Menu Disposition de plage de liste", Kind::Popup, false, kPopup},
    {"Shapes", "Formes", Kind::Popup, false, kPopup},
    {"Inactive Chart", "Graphique inactif", Kind::Popup, false, kPopup},
    {"Excel Control", "Contrôle Excel", Kind::Popup, false, kPopup},
    {"Curve", "Courbe", Kind::Popup, false, kPopup},
    {"Curve Node", "Nœud de courbe", Kind::Popup, false, kPopup},
    {"Curve Segment", "Segment de courbe", Kind::Popup, false, kPopup},
    {"Pictures Context Menu", "Menu contextuel Images", Kind::Popup, false, kPopup},
    {"OLE Object", "Objet OLE", Kind::Popup, false, kPopup},
    {"ActiveX Control", "Contrôle ActiveX", Kind::Popup, false, kPopup},
    {"WordArt Context Menu", "Menu contextuel WordArt", Kind::Popup, false, kPopup},
    {"Rotate Mode", "Mode Rotation", Kind::Popup, false, kPopup},
    {"Connector", "Connecteur", Kind::Popup, false, kPopup},
    {"Script Anchor Popup", "Menu Ancre de script", Kind::Popup, false, kPopup},
    {"Canvas Popup", "Menu Zone de dessin", Kind::Popup, false, kPopup},
    {"Organization Chart Popup", "Menu Organigramme", Kind::Popup, false, kPopup},
    {"Diagram", "Diagramme", Kind::Popup, false, kPopup},
    {"Layout", "Disposition", Kind::Popup, false, kPopup},
    {"Select", "Sélectionner", Kind::Popup, false, kPopup},
    {"Task Pane", "Volet Office", Kind::Toolbar, false, kRight},
    {"Research", "Rechercher", Kind::Toolbar, false, kFloat},
    {"Drawing", "Dessin", Kind::Toolbar, false, kBottom},
    {"WordArt", "WordArt", Kind::Toolbar, false, kFloat},
    {"Picture", "Image", Kind::Toolbar, false, kFloat},
    {"Shadow Settings", "Paramètres d'ombre", Kind::Toolbar, false, kFloat},
    {"3-D Settings", "Paramètres 3D", Kind::Toolbar, false, kFloat},
    {"Drawing Canvas", "Zone de dessin", Kind::Toolbar, false, kFloat},
    {"Organization Chart", "Organigramme", Kind::Toolbar, false, kFloat},
    {"Diagram", "Diagramme", Kind::Toolbar, false, kFloat},
    {"Ink Drawing and Writing", "Écriture et dessin manuscrits", Kind::Toolbar, false, kFloat},
    {"Ink Annotations", "Annotations manuscrites", Kind::Toolbar, false, kFloat},
    {"Chart Type", "Type de graphique", Kind::Toolbar, false, kFloat},
    {"Fill Color", "Couleur de remplissage", Kind::Toolbar, false, kFloat},
    {"Font Color", "Couleur de police", Kind::Toolbar, false, kFloat},
    {"Borders", "Bordures", Kind::Toolbar, false, kFloat},
    {"Draw Border", "Traçage des bordures", Kind::Toolbar, false, kFloat},
    {"AutoShapes", "Formes automatiques", Kind::Toolbar, false, kFloat},
    {"Lines", "Lignes", Kind::Toolbar, false, kFloat},
    {"Connectors", "Connecteurs", Kind::Toolbar, false, kFloat},
    {"Basic Shapes", "Formes de base", Kind::Toolbar, false, kFloat},
    {"Block Arrows", "Flèches pleines", Kind::Toolbar, false, kFloat},
    {"Flowchart", "Organigrammes", Kind::Toolbar, false, kFloat},
    {"Stars & Banners", "Étoiles et bannières", Kind::Toolbar, false, kFloat},
    {"Callouts", "Bulles et légendes", Kind::Toolbar, false, kFloat},
    {"Action Buttons", "Boutons d'action", Kind::Toolbar, false, kFloat},
    {"Align or Distribute", "Aligner ou répartir", Kind::Toolbar, false, kFloat},
    {"Nudge", "Déplacement", Kind::Toolbar, false, kFloat},
    {"Order", "Ordre", Kind::Toolbar, false, kFloat},
    {"Rotate or Flip", "Faire pivoter ou retourner", Kind::Toolbar, false, kFloat},
    {"Text Orientation", "Orientation du texte", Kind::Toolbar, false, kFloat},
    {"Shadow", "Ombre", Kind::Toolbar, false, kFloat},
    {"3-D", "3D", Kind::Toolbar, false, kFloat},
    {"Symbol", "Symbole", Kind::Toolbar, false, kFloat},
    {"Envelope", "Enveloppe", Kind::Toolbar, false, kFloat},
    {"Online Meeting", "Réunion en ligne", Kind::Toolbar, false, kFloat},
};

}  // namespace

std::vector<CommandBarState> DefaultCommandBars() {
  // Made once: every instance starts from the same bars, names folded.
  static const std::vector<CommandBarState> kDefault = [] {
    std::vector<CommandBarState> bars;
    for (const BarSpec& b : kBars) {
      bars.push_back({b.name, b.name_local, b.kind, b.visible, true, b.position,
                      automation::text::LCase(b.name), automation::text::LCase(b.name_local)});
    }
    return bars;
  }();
  return kDefault;
}

std::int32_t FindCommandBar(const std::vector<CommandBarState>& bars, std::string_view name) {
  const std::string wanted = automation::text::LCase(name);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (bars[i].key == wanted || bars[i].key_local == wanted) {
      return static_cast<std::int32_t>(i + 1);
    }
  }
  return 0;
}

}  // namespace tableur::app
