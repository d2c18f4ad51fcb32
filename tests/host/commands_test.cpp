#include <gtest/gtest.h>

#include <optional>

#include "engine/spreadsheet/constants.h"
#include "host/script/lexer.h"
#include "host/script/script.h"
#include "host/texts/catalogue.h"

namespace hs = host::script;
namespace ht = host::texts;
namespace ss = spreadsheet;

namespace {

hs::Command Parse(const std::string& line) {
  return hs::ReadCommandLine(line);
}

// The message a line is refused with; none, and a failure of the test, when it reads.
std::optional<ht::Message> Refusal(const std::string& line) {
  try {
    Parse(line);
  } catch (const hs::SyntaxError& e) {
    return e.Message();
  }
  ADD_FAILURE() << "no error for: " << line;
  return std::nullopt;
}

template <class T>
T As(const std::string& line) {
  const auto c = Parse(line);
  EXPECT_TRUE(std::holds_alternative<T>(c)) << line;
  return std::holds_alternative<T>(c) ? std::get<T>(c) : T{};
}

TEST(ParseCommand, ExpectOutcomeKeepsComplementsInOrder) {
  const auto e = As<hs::ExpectOutcome>(
      "expect general=False cause=\"B\" bravo=True complements=2 complement=\" 150\" "
      "complement=x");
  EXPECT_EQ(e.general, false);
  EXPECT_EQ(e.cause, "B");
  EXPECT_EQ(e.bravo, true);
  EXPECT_EQ(e.complements, 2);
  EXPECT_EQ(e.complement, (std::vector<std::string>{" 150", "x"}));
  const auto empty_cause = As<hs::ExpectOutcome>("expect cause=");
  EXPECT_EQ(empty_cause.cause, "");
  EXPECT_FALSE(empty_cause.general);
}

TEST(ParseCommand, ExpectFailureAndValue) {
  const auto f = As<hs::ExpectFailure>("expect failure number=9 source=\"DLL D52807\"");
  EXPECT_EQ(f.number, 9);
  EXPECT_EQ(f.source_prefix, "DLL D52807");
  EXPECT_FALSE(As<hs::ExpectFailure>("expect failure").number);

  using K = hs::ExpectedValue::Kind;
  struct Case {
    std::string line;
    K kind;
  };
  const Case cases[] = {{"expect value A1 Value text=\"a b\"", K::Text},
                        {"expect value A1 Value number=12.5", K::Number},
                        {"expect value A1 Font.Bold bool=True", K::Boolean},
                        {"expect value A1:B2 Font.Name null", K::Null},
                        {"expect value A1 Value empty", K::Empty},
                        {"expect value A1 Value error=2007", K::Error},
                        {"expect value paris!C3 Value date=2004-03-03", K::Date}};
  for (const auto& c : cases)
    EXPECT_EQ(As<hs::ExpectValue>(c.line).expected.kind, c.kind) << c.line;
  const auto d = As<hs::ExpectValue>("expect value C3 Value date=2004-03-03");
  EXPECT_DOUBLE_EQ(d.expected.number, 38049);
  const auto t = As<hs::ExpectValue>("expect value toolbar=\"Task Pane\" Visible bool=False");
  EXPECT_EQ(t.target.kind, hs::Target::Kind::Toolbar);
  EXPECT_EQ(t.target.name, "Task Pane");
}

TEST(ParseCommand, LearnerCommandsCarryTypedArguments) {
  const auto font = As<hs::FontCommand>("format A1 font name=Verdana size=16 bold=on color=3");
  EXPECT_EQ(font.font.name, "Verdana");
  EXPECT_EQ(font.font.size, 16);
  EXPECT_EQ(font.font.bold, true);
  EXPECT_EQ(font.font.color, 3);
  EXPECT_FALSE(font.font.italic);

  const auto border = As<hs::BorderCommand>("format A1:G1 border outline,inside weight=thick");
  EXPECT_EQ(border.edges.size(), 6u);
  EXPECT_EQ(border.weight, ss::xlThick);
  const auto none = As<hs::BorderCommand>("format A1 border none");
  EXPECT_EQ(none.style, ss::xlLineStyleNone);
  EXPECT_EQ(none.edges.size(), 8u);

  const auto align = As<hs::AlignCommand>("format A5:A10 align horizontal=right orientation=45");
  EXPECT_EQ(align.horizontal, ss::xlRight);
  EXPECT_EQ(align.orientation, 45);
  EXPECT_EQ(As<hs::AlignCommand>("format A1 align orientation=up").orientation, ss::xlUpward);

  const auto chars = As<hs::CharactersFontCommand>("chars A1 1 5 font color=auto");
  EXPECT_EQ(chars.start, 1);
  EXPECT_EQ(chars.length, 5);
  EXPECT_EQ(chars.font.color, ss::xlColorIndexAutomatic);

  EXPECT_EQ(As<hs::FillCommand>("format A1 fill color=none").color, ss::xlColorIndexNone);
  EXPECT_TRUE(As<hs::NumberFormatCommand>("format C5 number-local \"# ##0\"").local);
  EXPECT_EQ(As<hs::CheckboxCommand>("checkbox \"Case à cocher 1\" on").state, ss::xlOn);
  EXPECT_EQ(As<hs::SheetCommand>("sheet 2").position, 2);
  EXPECT_FALSE(As<hs::SheetCommand>("sheet marseille").position);

  const auto close = As<hs::CloseCommand>("close discard");
  EXPECT_FALSE(close.workbook);
  EXPECT_EQ(close.save, false);
  const auto named = As<hs::CloseCommand>("close Expédition.xls");
  EXPECT_EQ(named.workbook, "Expédition.xls");
  EXPECT_FALSE(named.save);

  const auto attrib = As<hs::FileCommand>("file attrib %WORK%x.xls -r");
  EXPECT_EQ(attrib.attribute, 1);
  EXPECT_FALSE(attrib.set);
  EXPECT_FALSE(As<hs::NoteCommand>("note D11 delete").text);
  EXPECT_EQ(As<hs::KeyCommand>("key ESC").keys, "{ESC}");
}

// Each bad line's message, worded in English; every one has its French wording too.
TEST(ParseCommand, SaysWhatIsWrongInEitherLanguage) {
  const auto en = ht::Catalogue::LoadLanguage(D52807_TEXTS_DIR, "en");
  const auto fr = ht::Catalogue::LoadLanguage(D52807_TEXTS_DIR, "fr");
  struct Case {
    std::string line;
    std::string message_part;
  };
  const Case cases[] = {
      {"frobnicate", "unknown command \"frobnicate\" (\"help\" lists the commands)"},
      {"quti", "unknown command \"quti\"; did you mean \"quit\"?"},
      {"corigger", "did you mean \"corriger\"?"},
      {"shwo A1", "did you mean \"show\"?"},
      {"font A1 name=Verdana", "formatting goes through \"format\": \"format RANGE font ...\""},
      {"Bordures A1:G4 all", "\"format RANGE border ...\""},
      {"step", "missing argument: step N"},
      {"step 104 105", "too many arguments"},
      {"step abc", "\"abc\" is no step number: a number from 101 to 122 expected"},
      {"type A1", "missing argument: type CELL TEXT"},
      {"type A1:B2 x", "one cell expected"},
      {"type A1 \"unclosed", "the double quote opened at character 9 is not closed"},
      {"select A0", "\"A0\" is no cell or range reference"},
      {"expect general=Yes", "bad general \"Yes\": True|False expected"},
      {"expect colour=red", "unknown option \"colour=red\""},
      {"expect cause=A cause=B", "cause= given twice"},
      {"expect value A1 Colour text=x", "unknown property \"Colour\""},
      {"expect value A1 Value maybe", "bad expected value"},
      {"expect value A1 Value date=2004-02-30", "no such day"},
      {"format A1 font size=big", "bad font size \"big\""},
      {"format A1 font bold=yes", "bad bold \"yes\": on|off expected"},
      {"format A1 border sideways", "bad edges \"sideways\""},
      {"format A1 fill color=57", "from 1 to 56"},
      {"format A1 font color=mauve", "unknown colour \"mauve\""},
      {"format A1 paint", "bad format kind \"paint\""},
      {"clear A1 everything", "bad clear kind"},
      {"get A1", "missing argument: get TARGET PROPERTY"},
      {"get workbook Colour", "unknown property"},
      {"close a b c", "too many arguments"},
      {"close Expédition.xls later", "bad answer \"later\""},
      {"window explode", "bad window action"},
      {"row-height 0 12", "bad row"},
      {"key CTRL+X", "unknown key \"CTRL+X\""},
      {"help frobnicate", "no help on \"frobnicate\""},
      {"sheets rename a", "missing argument"},
      {"name forget x", "expected: name define NAME REFERS-TO"},
  };
  for (const auto& c : cases) {
    const auto refused = Refusal(c.line);
    if (!refused) continue;
    const std::string english = en.Say(*refused);
    EXPECT_NE(english.find(c.message_part), std::string::npos) << c.line << " -> " << english;
    const std::string french = fr.Say(*refused);
    EXPECT_NE(french, refused->Raw()) << c.line << ": no French text";
    EXPECT_EQ(french.find('{'), std::string::npos) << french;
  }
}

// Too many words where a command takes one text: the message shows the line with the text
// quoted, and that line reads as the command the learner meant.
TEST(ParseCommand, ShowsTheLineWithItsTextQuoted) {
  const auto en = ht::Catalogue::LoadLanguage(D52807_TEXTS_DIR, "en");
  struct Case {
    std::string line;
    std::string quoted;
  };
  const Case cases[] = {
      {"taper A14 Toute anomalie devra", "taper A14 \"Toute anomalie devra\""},
      {"cocher Case à cocher 3 on", "cocher \"Case à cocher 3\" on"},
      {"fermer Mon classeur.xls non", "fermer \"Mon classeur.xls\" non"},
      {"ouvrir C:\\Formation\\Mon dossier\\a.xls", "ouvrir \"C:\\Formation\\Mon dossier\\a.xls\""},
      {"format C5:C10 number-local # ##0", "format C5:C10 number-local \"# ##0\""},
      {"type A1 \"say \\\"hi\" there", "type A1 \"say \\\"hi there\""},
      {"save-as C:\\Mon dossier\\ x", "save-as \"C:\\Mon dossier\\ x\""},
  };
  const auto joined = [](const std::vector<std::string>& words) {
    std::string j;
    for (const auto& word : words)
      j += (j.empty() ? "" : " ") + word;
    return j;
  };
  for (const auto& c : cases) {
    const auto refused = Refusal(c.line);
    if (!refused) continue;
    const std::string said = en.Say(*refused);
    EXPECT_NE(said.find("between double quotes, thus: " + c.quoted), std::string::npos)
        << c.line << " -> " << said;
    // The quoted word holds the very words typed, and fewer words remain.
    EXPECT_EQ(joined(hs::SplitWords(c.quoted)), joined(hs::SplitWords(c.line))) << c.quoted;
    EXPECT_LT(hs::SplitWords(c.quoted).size(), hs::SplitWords(c.line).size()) << c.quoted;
    EXPECT_NO_THROW(Parse(c.quoted)) << c.quoted;
  }
  const auto typed = As<hs::TypeCommand>("type A1 \"say \\\"hi there\"");
  EXPECT_EQ(typed.text, "say \"hi there");
  // A command whose words are not one text keeps the plain message.
  EXPECT_EQ(Refusal("step 104 105").value_or(ht::Message("")).key, "too_many_arguments");
}

// The French names, letter case and accents ignored, and `next!`.
TEST(ParseCommand, ReadsCommandsInEitherLanguage) {
  struct Case {
    std::string line;
    std::size_t index;  // in the Command variant
  };
  const Case cases[] = {
      {"corriger", hs::Command(hs::CorrectCommand{}).index()},
      {"CORRECT", hs::Command(hs::CorrectCommand{}).index()},
      {"Suivant", hs::Command(hs::NextCommand{}).index()},
      {"aide", hs::Command(hs::HelpCommand{}).index()},
      {"quitter", hs::Command(hs::QuitCommand{}).index()},
      {"indice", hs::Command(hs::HintCommand{}).index()},
      {"progression", hs::Command(hs::ProgressCommand{}).index()},
      {"étape 104", hs::Command(hs::StepCommand{}).index()},
      {"ETAPE 104", hs::Command(hs::StepCommand{}).index()},
      {"taper A1 x", hs::Command(hs::TypeCommand{}).index()},
      {"sélectionner A1", hs::Command(hs::SelectCommand{}).index()},
      {"enregistrer-sous x.xls", hs::Command(hs::SaveAsCommand{}).index()},
      {"formes", hs::Command(hs::ShapesCommand{}).index()},
      {"check \"Case à cocher 1\" on", hs::Command(hs::CheckboxCommand{}).index()},
      {"tick \"Case à cocher 1\" on", hs::Command(hs::CheckboxCommand{}).index()},
      {"voir --formules A1:D10", hs::Command(hs::ShowCommand{}).index()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Parse(c.line).index(), c.index) << c.line;
  EXPECT_FALSE(As<hs::NextCommand>("next").force);
  EXPECT_TRUE(As<hs::NextCommand>("suivant!").force);
  EXPECT_TRUE(As<hs::ShowCommand>("show --formulas").formulas);
  EXPECT_EQ(As<hs::HelpCommand>("aide TAPER").topic, "type");
  EXPECT_EQ(As<hs::HelpCommand>("help couleurs").topic, "colours");
  EXPECT_EQ(As<hs::HelpCommand>("help tout").topic, "all");
}

TEST(ParseCommand, TakesTheWordsALearnerTries) {
  struct Colour {
    std::string line;
    std::int32_t index;
  };
  const Colour colours[] = {{"format A1 font color=rouge", 3},
                            {"format A1 font color=Red", 3},
                            {"format A1 font color=\"Dark Red\"", 9},
                            {"format A1 font color=rouge-foncé", 9},
                            {"format A1 font color=\"gris 25%\"", 15},
                            {"format A1 font color=grey-25", 15},
                            {"format A1 font color=12", 12},
                            {"format A1 font color=automatique", ss::xlColorIndexAutomatic}};
  for (const auto& c : colours)
    EXPECT_EQ(As<hs::FontCommand>(c.line).font.color, c.index) << c.line;
  EXPECT_EQ(As<hs::FillCommand>("format A1 fill color=aucune").color, ss::xlColorIndexNone);

  using K = hs::Target::Kind;
  struct Target {
    std::string line;
    K kind;
    std::string property;
  };
  const Target targets[] = {{"get app Visible", K::Application, "Visible"},
                            {"get Application currentfolder", K::Application, "CurrentFolder"},
                            {"get ActiveWorkbook FullName", K::Workbook, "FullName"},
                            {"get workbook saved", K::Workbook, "Saved"},
                            {"get ActiveSheet Name", K::Sheet, "Name"},
                            {"get ActiveCell Address", K::ActiveCell, "Address"},
                            {"get a1 value", K::Range, "Value"},
                            {"get A1 font.bold", K::Range, "Font.Bold"},
                            {"get A1 borders(9).linestyle", K::Range, "Borders(9).LineStyle"}};
  for (const auto& t : targets) {
    const auto g = As<hs::GetCommand>(t.line);
    EXPECT_EQ(g.target.kind, t.kind) << t.line;
    EXPECT_EQ(g.property, t.property) << t.line;
  }

  struct Key {
    std::string line;
    std::string keys;
  };
  const Key keys[] = {{"key ESC", "{ESC}"},           {"touche échap", "{ESC}"},
                      {"key Ctrl+Right", "^{RIGHT}"}, {"touche CTRL+DROITE", "^{RIGHT}"},
                      {"key ctrl-down", "^{DOWN}"},   {"key CTRL+F1", "^{F1}"},
                      {"key CTRL+B", "^b"},           {"key enter", "{ENTER}"},
                      {"touche Ctrl+→", "^{RIGHT}"},  {"touche ctrl+↓", "^{DOWN}"},
                      {"touche ←", "{LEFT}"},         {"touche \"flèche haut\"", "{UP}"}};
  for (const auto& k : keys)
    EXPECT_EQ(As<hs::KeyCommand>(k.line).keys, k.keys) << k.line;
}

// The number a keyword of the command on `line` sets; -1 for another command.
std::int32_t KeywordValue(const std::string& line) {
  const auto c = Parse(line);
  if (const auto* x = std::get_if<hs::CheckboxCommand>(&c)) return x->state;
  if (const auto* x = std::get_if<hs::TaskPaneCommand>(&c)) return x->show;
  if (const auto* x = std::get_if<hs::ClearCommand>(&c)) return static_cast<std::int32_t>(x->what);
  if (const auto* x = std::get_if<hs::FillSeriesCommand>(&c)) return x->down;
  if (const auto* x = std::get_if<hs::AlignCommand>(&c)) return x->horizontal.value_or(0);
  if (const auto* x = std::get_if<hs::FontCommand>(&c)) return x->font.bold.value_or(false);
  if (const auto* x = std::get_if<hs::BorderCommand>(&c)) {
    return x->weight ? *x->weight : x->style.value_or(0);
  }
  if (const auto* x = std::get_if<hs::CloseCommand>(&c)) return x->save.value_or(false);
  return -1;
}

// The keywords of the commands take the French word a learner types, in any letter case.
TEST(ParseCommand, TakesFrenchWordsForKeywords) {
  using W = hs::ClearCommand::What;
  struct Case {
    std::string line;
    std::int32_t value;
  };
  const Case cases[] = {
      {"cocher \"Case à cocher 1\" oui", ss::xlOn},
      {"cocher X Non", ss::xlOff},
      {"cocher X ON", ss::xlOn},
      {"volet masquer", false},
      {"volet afficher", true},
      {"effacer A2 tout", static_cast<std::int32_t>(W::All)},
      {"effacer A2 contenu", static_cast<std::int32_t>(W::Contents)},
      {"recopier bas D6:D10", true},
      {"recopier droite A1:C1", false},
      {"format A4 align horizontal=gauche", ss::xlLeft},
      {"format A4 align horizontal=Droite", ss::xlRight},
      {"format A1 font bold=oui", true},
      {"format A1:G1 border contour weight=épais", ss::xlThick},
      {"format A1:G1 border aucune", ss::xlLineStyleNone},
      {"fermer enregistrer", true},
      {"fermer x.xls abandonner", false},
      {"cocher X mixte", ss::xlMixed},
      {"fermer oui", true},
      {"fermer x.xls non", false},
      {"close yes", true},
      {"close x.xls No", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeywordValue(c.line), c.value) << c.line;
  EXPECT_EQ(*As<hs::AlignCommand>("format A4 align vertical=bas").vertical, ss::xlBottom);
  // The kinds of `format` and the names of its options, as Format > Cellule says them.
  const auto font = As<hs::FontCommand>(
      "format A1 police nom=Verdana taille=16 Gras=oui "
      "italique=oui souligné=double couleur=rouge");
  EXPECT_EQ(font.font.name, "Verdana");
  EXPECT_EQ(font.font.size, 16);
  EXPECT_EQ(font.font.bold, true);
  EXPECT_EQ(font.font.italic, true);
  EXPECT_EQ(font.font.underline, ss::xlUnderlineStyleDouble);
  EXPECT_EQ(font.font.color, 3);
  EXPECT_EQ(As<hs::FontCommand>("format A1 Font bold=on").font.bold, true);
  const auto number = As<hs::NumberFormatCommand>("format C3 nombre jj/mm");
  EXPECT_TRUE(number.local);
  EXPECT_EQ(number.code, "jj/mm");
  EXPECT_EQ(*As<hs::AlignCommand>("format A5 alignement horizontale=droite").horizontal,
            ss::xlRight);
  EXPECT_EQ(*As<hs::BorderCommand>("format A1:G1 bordures contour épaisseur=épais").weight,
            ss::xlThick);
  EXPECT_EQ(*As<hs::FillCommand>("format A1:G1 remplissage couleur=jaune").color, 6);
  EXPECT_EQ(*As<hs::ProtectionCommand>("format A1 protection verrouillée=non").locked, false);
  EXPECT_EQ(As<hs::CharactersFontCommand>("caractères A1 1 5 police couleur=bleu").font.color, 5);
  // A key given twice, once in each language, is still given twice.
  EXPECT_THROW(Parse("format A1 font gras=oui bold=off"), hs::SyntaxError);
  EXPECT_THROW(Parse("format A1 nombres 0"), hs::SyntaxError);
  EXPECT_EQ(As<hs::BorderCommand>("format A1:G1 border contour").edges.size(), 4u);
  // A French word stands only for the keywords of its meaning.
  EXPECT_THROW(Parse("volet tout"), hs::SyntaxError);
  EXPECT_THROW(Parse("recopier haut A1:A3"), hs::SyntaxError);
  EXPECT_THROW(Parse("format A1:G1 border left,aucune"), hs::SyntaxError);
}

// The commands a hint quotes, in the texts' own quotes.
std::vector<std::string> QuotedCommands(std::string text) {
  std::vector<std::string> quoted;
  const auto take = [&](const std::string& open, const std::string& close) {
    for (auto start = text.find(open); start != std::string::npos; start = text.find(open)) {
      const auto end = text.find(close, start + open.size());
      if (end == std::string::npos) break;
      quoted.push_back(text.substr(start + open.size(), end - start - open.size()));
      text.erase(start, end + close.size() - start);
    }
  };
  take("« ", " »");
  take("\u201c", "\u201d");
  take("\"", "\"");
  std::vector<std::string> commands;
  for (const auto& q : quoted) {
    const auto words = hs::SplitWords(q);
    // A dialog's question ("Save changes?") is no command.
    if (!words.empty() && hs::FindCommand(words.front()) && !q.ends_with('?')) {
      commands.push_back(q);
    }
  }
  return commands;
}

// Every command a hint shows works as written, its capitals standing for what the learner
// puts there.
TEST(ParseCommand, EveryHintShowsCommandsThatRead) {
  const std::map<std::string, std::string> placeholders = {
      {"CELLULE", "A1"},   {"CELL", "A1"},    {"PLAGE", "A1:B2"}, {"RANGE", "A1:B2"},
      {"CHEMIN", "x.xls"}, {"PATH", "x.xls"}, {"NOM", "x"},       {"NAME", "x"},
      {"CODE", "0"},       {"TEXTE", "x"},    {"TEXT", "x"}};
  for (const char* lang : {"fr", "en"}) {
    const auto texts = ht::Catalogue::LoadLanguage(D52807_TEXTS_DIR, lang);
    std::size_t seen = 0;
    for (const auto step : texts.Steps()) {
      for (const auto& command : QuotedCommands(texts.Hint(step))) {
        auto words = hs::SplitWords(command);
        for (auto& w : words) {
          if (const auto it = placeholders.find(w); it != placeholders.end()) w = it->second;
        }
        ++seen;
        try {
          (void)hs::ParseCommand(words);
        } catch (const hs::SyntaxError& e) {
          ADD_FAILURE() << lang << " " << step << ": " << command << " -> "
                        << texts.Say(e.Message());
        }
      }
    }
    // The extraction found the hints' commands at all.
    EXPECT_GT(seen, 22u) << lang;
  }
}

// `get` shows beside a number the keyword that `format` takes for it.
TEST(FormatKeyword, NamesTheNumbersGetReads) {
  struct Case {
    std::string property;
    std::int32_t value;
    std::optional<std::string_view> keyword;
  };
  const Case cases[] = {
      {"HorizontalAlignment", ss::xlRight, "right"},
      {"HorizontalAlignment", ss::xlLeft, "left"},
      {"VerticalAlignment", ss::xlBottom, "bottom"},
      {"Font.Underline", ss::xlUnderlineStyleDouble, "double"},
      {"Characters(1,5).Font.Underline", ss::xlUnderlineStyleSingle, "single"},
      {"Borders(9).LineStyle", ss::xlContinuous, "continuous"},
      {"Borders(9).Weight", ss::xlThick, "thick"},
      {"Interior.Pattern", ss::xlSolid, "solid"},
      {"HorizontalAlignment", 12345, std::nullopt},
      {"Font.Size", 10, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hs::FormatKeyword(c.property, c.value), c.keyword) << c.property << " " << c.value;
}

// `help` shows every command from the texts: each language has its syntax, summary and an
// example that reads as that very command.
TEST(ParseCommand, EveryCommandHasItsHelpInBothLanguages) {
  for (const char* lang : {"fr", "en"}) {
    const auto texts = ht::Catalogue::LoadLanguage(D52807_TEXTS_DIR, lang);
    for (const auto& u : hs::Usages()) {
      const auto* c = texts.Command(u.name);
      ASSERT_NE(c, nullptr) << lang << " " << u.name;
      EXPECT_FALSE(c->summary.empty()) << lang << " " << u.name;
      const auto syntax = hs::SplitWords(c->syntax);
      ASSERT_FALSE(syntax.empty());
      EXPECT_EQ(hs::FindCommand(syntax.front()), &u) << lang << " " << c->syntax;
      const auto example = hs::SplitWords(c->example);
      EXPECT_EQ(hs::FindCommand(example.front()), &u) << lang << " " << c->example;
      EXPECT_NO_THROW(hs::ParseCommand(example)) << lang << " " << c->example;
    }
  }
}

}  // namespace
