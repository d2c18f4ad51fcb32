// The program's command line as a shell user meets it: exit statuses, messages, help.

#include <gtest/gtest.h>

#include "tests/host/program.h"

namespace {

using host_test::RunProgram;

TEST(CommandLine, UsageErrorsExitWithTwoAndSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;  // on standard error
  };
  const Case cases[] = {
      {{}, "d52807: il manque la commande : course, play, demo"},
      {{"bogus"}, "d52807: commande « bogus » inconnue ; les commandes sont : course, play, demo"},
      {{"--lang", "en", "bogus"},
       "d52807: unknown command \"bogus\"; the commands are: course, play, demo"},
      {{"--lang=en", "course", "--step", "99"},
       "bad --step \"99\": a step number from 101 to 122 expected"},
      {{"course", "--step", "abc"}, "« abc » ne convient pas pour --step"},
      {{"--locale", "de-DE", "demo"},
       "« de-DE » ne convient pas pour --locale : fr-FR ou en-US attendu"},
      {{"--date", "2004-02-30", "demo"}, "une date AAAA-MM-JJ attendu"},
      {{"course", "--bogus"}, "option « --bogus » inconnue"},
      {{"play"}, "il manque le fichier de scénario"},
      {{"course", "--step"}, "ligne de commande incorrecte"},
  };
  for (const auto& c : cases) {
    const auto r = RunProgram(c.arguments);
    std::string line;
    for (const auto& a : c.arguments)
      line += a + " ";
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << line << "\n" << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << line << "\n" << r.err;
    EXPECT_TRUE(r.out.empty()) << line;
  }
}

// Each command's --help shows its usage and an example, in the language asked for.
TEST(CommandLine, HelpOfEachCommandGivesAnExample) {
  struct Case {
    std::vector<std::string> arguments;
    std::string usage, example;
  };
  const Case cases[] = {
      {{"--help"}, "Utilisation : d52807 [OPTIONS] COMMANDE", "  d52807 course"},
      {{"--lang", "en", "-h"}, "Usage: d52807 [OPTIONS] COMMAND", "Exit status:"},
      {{"course", "--help"},
       "Utilisation : d52807 [OPTIONS] course [--step N]",
       "  d52807 course --step 106"},
      {{"--lang", "en", "play", "--help"},
       "Usage: d52807 [OPTIONS] play FILE...",
       "  d52807 play content/scenarios/106-1-right.scn"},
      {{"demo", "--help"},
       "Utilisation : d52807 [OPTIONS] demo [--verbose]",
       "  d52807 --locale en-US --lang en demo"},
  };
  for (const auto& c : cases) {
    const auto r = RunProgram(c.arguments);
    EXPECT_EQ(r.status, 0) << c.usage;
    EXPECT_NE(r.out.find(c.usage), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.example), std::string::npos) << r.out;
  }
}

// Off a terminal: no colour, and the texts wrap only when COLUMNS asks for a width.
TEST(CommandLine, WrapsToTheWidthAskedAtWordBoundaries) {
  const std::string input = "help\nquit\n";
  const auto plain = RunProgram({"course", "--step", "102"}, {{"COLUMNS", ""}}, input);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);
  EXPECT_NE(plain.out.find("Le volet Office a été masqué. Affichez-le à nouveau (menu Affichage > "
                           "Volet Office, ou Ctrl+F1)."),
            std::string::npos);

  const auto narrow = RunProgram({"course", "--step", "102"}, {{"COLUMNS", "40"}}, input);
  EXPECT_EQ(narrow.status, 0);
  std::size_t longest = 0;
  std::size_t start = 0;
  bool in_table = false;
  while (start < narrow.out.size()) {
    const auto end = std::min(narrow.out.find('\n', start), narrow.out.size());
    const std::string line = narrow.out.substr(start, end - start);
    // The summary's table keeps its columns whole.
    in_table = in_table || line.starts_with("Étape  Exercice");
    std::size_t columns = 0;
    for (const char ch : line)
      columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    if (!in_table) longest = std::max(longest, columns);
    start = end + 1;
  }
  EXPECT_LE(longest, 40u);
  // Words stay whole: the task's sentence breaks only between words.
  EXPECT_NE(narrow.out.find(
                "Le volet Office a été masqué.\nAffichez-le à nouveau (menu Affichage >\nVolet "
                "Office, ou Ctrl+F1)."),
            std::string::npos)
      << narrow.out;
}

}  // namespace
