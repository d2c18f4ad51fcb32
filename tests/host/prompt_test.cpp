// The course at its prompt as a person at a terminal lives it: typed through a
// pseudo-terminal, so that the line editor reads every key.

#include <gtest/gtest.h>

#include <csignal>

#include "tests/host/program.h"

namespace {

using host_test::Environment;
using host_test::TemporaryFolder;
using host_test::Terminal;

const char* const kSentence =
    "Toute anomalie devra être signalée au transporteur dans les 10 jours ouvrables suivant "
    "cette réception.";

// Steps 101, 103 and 106 done by typing, accents included, with a mistake at 106 that the
// retry mends; with and without a UTF-8 locale in the environment.
TEST(Prompt, PlaysStepsByTypingAccentedText) {
  for (const std::string lang : {"C", "C.UTF-8"}) {
    SCOPED_TRACE("LANG=" + lang);
    TemporaryFolder tmp;
    Terminal t({"course"}, Environment(tmp, lang));
    ASSERT_TRUE(t.WaitFor("101> ")) << t.Screen();
    t.Type("formes");
    ASSERT_TRUE(
        t.WaitFor("\"Case à cocher 4\"  case à cocher  non cochée  Les onglets de feuilles"))
        << t.Screen();
    t.Type("cocher \"Case à cocher 1\" on");
    t.Type("COCHER \"Case à cocher 4\" on");
    t.Type("corriger");
    ASSERT_TRUE(t.WaitFor("[réussi] Bravo, ce sont les bonnes réponses !")) << t.Screen();

    t.Type("étape 103");
    ASSERT_TRUE(t.WaitFor("103> ")) << t.Screen();
    t.Type("ouvrir C:\\Formation\\Exercices\\Expédition.xls");
    t.Type("corriger");
    ASSERT_TRUE(t.WaitFor("[réussi] Bravo, le classeur Expédition.xls est ouvert.")) << t.Screen();

    t.Type("etape 106");
    ASSERT_TRUE(t.WaitFor("106> ")) << t.Screen();
    t.Type("taper A14 \"Toute anomalie devra etre signalee au transporteur.\"");
    t.Type("corriger");
    ASSERT_TRUE(t.WaitFor("[à reprendre] Vous avez tapé")) << t.Screen();
    t.Type("suivant");
    ASSERT_TRUE(t.WaitFor("(o/N) ")) << t.Screen();
    t.Type("non");
    ASSERT_TRUE(t.WaitFor("On reste à l'étape 106.")) << t.Screen();
    t.Type(std::string("taper A14 \"") + kSentence + "\"");
    t.Type("lire A14 Value");
    ASSERT_TRUE(t.WaitFor("A14 Value = \"Toute anomalie devra être signalée")) << t.Screen();
    t.Type("corriger");
    ASSERT_TRUE(t.WaitFor("[réussi, avec une remarque] Bravo, la phrase est juste !"))
        << t.Screen();

    t.Type("quitter");
    ASSERT_TRUE(t.WaitFor("Bilan du cours :")) << t.Screen();
    EXPECT_TRUE(t.WaitFor("101    Répondre par des cases à cocher")) << t.Screen();
    EXPECT_TRUE(
        t.WaitFor("106    Saisir une phrase                              réussi, avec une "
                  "remarque"))
        << t.Screen();
    EXPECT_EQ(t.Wait(), 0);
    EXPECT_TRUE(tmp.Empty());
  }
}

// Ctrl-C drops the line being typed; twice in a row it ends the course as `quit` does.
TEST(Prompt, CtrlCDropsTheLineAndTwiceEndsTheCourse) {
  TemporaryFolder tmp;
  Terminal t({"course", "--step", "106"}, Environment(tmp));
  ASSERT_TRUE(t.WaitFor("106> ")) << t.Screen();
  t.Press("taper A1 perdu");
  t.Press("\x03");
  ASSERT_TRUE(t.WaitFor("Ligne annulée.")) << t.Screen();
  t.Type("lire A1 Value");
  ASSERT_TRUE(t.WaitFor("A1 Value = \"Expédition de la semaine\"")) << t.Screen();
  t.Press("\x03");
  ASSERT_TRUE(t.WaitFor("Ligne annulée.")) << t.Screen();
  t.Press("\x03");
  ASSERT_TRUE(t.WaitFor("Bilan du cours :")) << t.Screen();
  EXPECT_TRUE(t.WaitFor("Le cours est interrompu.")) << t.Screen();
  EXPECT_EQ(t.Wait(), 128 + SIGINT);
  EXPECT_TRUE(tmp.Empty());
}

// A signal that asks the program to end ends the course cleanly: the summary, and the
// temporary drive removed.
TEST(Prompt, TerminationSignalsEndTheCourseCleanly) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TemporaryFolder tmp;
    Terminal t({"--lang", "en", "course"}, Environment(tmp));
    ASSERT_TRUE(t.WaitFor("101> ")) << t.Screen();
    t.Signal(signal);
    ASSERT_TRUE(t.WaitFor("Summary of the course:")) << t.Screen();
    EXPECT_TRUE(t.WaitFor("The course was interrupted.")) << t.Screen();
    EXPECT_EQ(t.Wait(), 128 + signal);
    EXPECT_TRUE(tmp.Empty());
  }
}

// Colour on a terminal, unless NO_COLOR says otherwise; lines wrapped to its width.
TEST(Prompt, ColoursAndWidthFollowTheTerminal) {
  struct Case {
    std::string no_color;
    bool coloured;
  };
  for (const auto& c : {Case{"", true}, Case{"1", false}}) {
    SCOPED_TRACE("NO_COLOR=" + c.no_color);
    TemporaryFolder tmp;
    auto env = Environment(tmp);
    env["NO_COLOR"] = c.no_color;
    Terminal t({"course", "--step", "102"}, env, 50);
    ASSERT_TRUE(t.WaitFor("102> ")) << t.Screen();
    t.Type("volet show");
    t.Type("corriger");
    ASSERT_TRUE(t.WaitFor("Bravo, le volet Office est affiché.")) << t.Screen();
    EXPECT_EQ(t.Screen().find("\x1b[32mréussi\x1b[0m") != std::string::npos, c.coloured);
    t.Type("quitter");
    EXPECT_EQ(t.Wait(), 0);
    // Every line of the texts fits in 50 columns (the tables are not wrapped).
    const std::string& s = t.Screen();
    const auto task = s.find("Ce qu'il faut faire :");
    const auto prompt = s.find("102> ", task);
    ASSERT_NE(prompt, std::string::npos) << s;
    for (std::size_t at = task; at < prompt;) {
      const auto end = s.find("\r\n", at);
      std::size_t columns = 0;
      for (std::size_t i = at; i < end; ++i)
        columns += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
      EXPECT_LE(columns, 50u) << s.substr(at, end - at);
      at = end + 2;
    }
  }
}

}  // namespace
