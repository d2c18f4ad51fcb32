#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/fichier.h"
#include "platform/machine/machine.h"
#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "questions/factory.h"
#include "questions/question.h"
#include "questions/question0122.h"
#include "tests/support/failure.h"

namespace {

using automation::AutomationError;
using automation::VbFalse;
using data::Fichier;
using questions::CreeQuestion;
using questions::Question;
namespace errc = automation::errc;

// The contract needs no application: a machine for the regional settings is enough.
class QuestionContract : public ::testing::Test {
 protected:
  QuestionContract() {
    platform::MachineOptions options;
    options.drive_c = std::filesystem::temp_directory_path();
    machine_ = platform::Machine::Create(std::move(options));
  }

  platform::System& system() { return *machine_; }

  std::unique_ptr<platform::Machine> machine_;
  automation::Ref<spreadsheet::Application> no_application_;
};

using test_support::Caught;

std::vector<Fichier> Files(Question& q) {
  std::vector<Fichier> files;
  auto list = q.FichiersDeTravail();
  for (std::int32_t i = 1; i <= list->count(); ++i)
    files.push_back(list->Item(i));
  return files;
}

TEST_F(QuestionContract, EachNumberCreatesItsClassWithItsWorkingFiles) {
  const std::string expedition(questions::kExpedition);
  for (std::int32_t n = 101; n <= 122; ++n) {
    SCOPED_TRACE(n);
    auto q = CreeQuestion(n, system());
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Classe(), "Question0" + std::to_string(n));
    std::vector<Fichier> expected;
    const std::string source = "052807" + std::to_string(n).substr(1) + ".xls";
    if (n == 101) expected = {{source, "Réponses.xls", VbFalse}};
    if (n >= 103 && n <= 120) expected = {{source, expedition, VbFalse}};
    if (n == 122) {
      expected = {{"", "application.xls", VbFalse}, {"", "essai\\application.xls", VbFalse}};
    }
    EXPECT_EQ(Files(*q), expected);
  }
}

TEST_F(QuestionContract, NumbersOutsideTheCourseCreateNothing) {
  for (std::int32_t n : {0, 100, 123, -101})
    EXPECT_FALSE(CreeQuestion(n, system())) << n;
}

TEST_F(QuestionContract, AFreshQuestionHasNoCodeNoNuanceAndNoComplement) {
  auto q = CreeQuestion(104, system());
  EXPECT_EQ(q->CauseErreur(), "");
  EXPECT_EQ(q->BravoNuance(), VbFalse);
  EXPECT_FALSE(q->ComplementInfo());
  EXPECT_EQ(q->PathDossierParDefaut(), "");
}

TEST_F(QuestionContract, AQuestionWithoutFilesStillHandsOutAList) {
  for (std::int32_t n : {102, 121}) {
    auto q = CreeQuestion(n, system());
    auto list = q->FichiersDeTravail();
    ASSERT_TRUE(list) << n;
    EXPECT_EQ(list->count(), 0) << n;
    // The same list from then on.
    EXPECT_TRUE(list.Is(q->FichiersDeTravail())) << n;
  }
}

TEST_F(QuestionContract, TheOnePublicClassCanBeCreatedDirectly) {
  auto q = std::make_shared<questions::Question0122>(system());
  EXPECT_EQ(q->Classe(), "Question0122");
  EXPECT_EQ(q->FichiersDeTravail()->count(), 2);
}

TEST_F(QuestionContract, StandardPrepareReportsWithItsClassAndKeepsWhatItSet) {
  struct Case {
    std::int32_t number;
    std::string classe;
  };
  // Step 120 reports its Prepare under the plain class name.
  for (const Case& c :
       {Case{104, "Question0104"}, Case{101, "Question0101"}, Case{120, "Question"}}) {
    auto q = CreeQuestion(c.number, system());
    const AutomationError e =
        Caught([&] { q->Prepare(no_application_, "C:\\Formation\\Exercices\\", "C:\\Modèles\\"); });
    EXPECT_EQ(e.Number(), errc::ObjectVariableNotSet) << c.number;
    EXPECT_EQ(e.Source().rfind("DLL D52807 - CLASSE " + c.classe + "\n\r - SERVICE Prepare", 0), 0u)
        << e.Source();
    EXPECT_EQ(q->PathDossierParDefaut(), "C:\\Formation\\Exercices\\") << c.number;
  }
}

TEST_F(QuestionContract, Step103StartsOneFolderAboveTheWorkingFolder) {
  struct Case {
    std::string dossier;
    std::string parent;
  };
  const Case cases[] = {
      {"C:\\Formation\\Exos\\", "C:\\Formation\\"},
      {"C:\\a\\b\\", "C:\\a\\"},
      {"C:\\", ""},
      {"Exos\\", ""},
  };
  for (const Case& c : cases) {
    auto q = CreeQuestion(103, system());
    q->Prepare(no_application_, c.dossier, std::nullopt);
    EXPECT_EQ(q->PathDossierParDefaut(), c.parent) << c.dossier;
  }
}

TEST_F(QuestionContract, Step102PrepareIgnoresAMissingTaskPaneAndItsTestReportsEverything) {
  auto q = CreeQuestion(102, system());
  q->Prepare(no_application_, "C:\\Formation\\Exercices\\", std::nullopt);
  EXPECT_EQ(q->PathDossierParDefaut(), "C:\\Formation\\Exercices\\");
  // No application to ask: reported, never "AA".
  const AutomationError e = Caught([&] { q->TestePoint(); });
  EXPECT_EQ(e.Number(), errc::ObjectVariableNotSet);
  EXPECT_EQ(e.Source().rfind("DLL D52807 - CLASSE Question0102\n\r - SERVICE TestePoint", 0), 0u);
  EXPECT_EQ(q->CauseErreur(), "");
}

// A question whose checks do what the case asks, to show the standard test frame.
class Probe final : public Question {
 public:
  Probe(platform::System& system, std::function<void(Probe&)> checks)
      : Question(system, "Question0199"), checks_(std::move(checks)) {}

  void Write(std::string code) { EcritCode(std::move(code)); }
  void Nuance() { BravoNuance_ = true; }
  void AddComplement(const std::string& text) { ComplementCourant_->add(text); }

 private:
  void Controle() override { checks_(*this); }

  std::function<void(Probe&)> checks_;
};

TEST_F(QuestionContract, TheStandardHandlerTurnsConversionFailuresIntoAA) {
  for (std::int32_t number : {errc::TypeMismatch, errc::InvalidProcedureCall, errc::Overflow}) {
    auto q = std::make_shared<Probe>(system(), [number](Probe& p) {
      p.AddComplement("vu");
      automation::RaiseRuntime(number);
    });
    q->TestePoint();
    EXPECT_EQ(q->CauseErreur(), "AA") << number;
    // What the test did before the failure stays.
    EXPECT_EQ(q->ComplementInfo()->count(), 1) << number;
  }
}

TEST_F(QuestionContract, TheStandardHandlerReportsOtherFailuresAndLeavesNoCode) {
  int run = 0;
  auto q = std::make_shared<Probe>(system(), [&run](Probe& p) {
    if (++run == 1) {
      p.Write("B");
      return;
    }
    throw AutomationError(errc::SubscriptOutOfRange, "Microsoft Office Excel", "no such sheet");
  });
  q->TestePoint();
  const AutomationError e = Caught([&] { q->TestePoint(); });
  EXPECT_EQ(e.Number(), errc::SubscriptOutOfRange);
  EXPECT_EQ(e.Source(),
            "DLL D52807 - CLASSE Question0199\n\r - SERVICE TestePoint - OBJET Microsoft Office "
            "Excel");
  EXPECT_EQ(e.Description(), "no such sheet");
  // The earlier test's code does not stand for this one.
  EXPECT_EQ(q->CauseErreur(), "");
}

TEST_F(QuestionContract, EachTestStartsWithANewComplementListNoCodeAndNoNuance) {
  int run = 0;
  auto q = std::make_shared<Probe>(system(), [&run](Probe& p) {
    if (++run == 1) {
      p.Write("F");
      p.Nuance();
      p.AddComplement("=B5+C5");
    }
  });
  q->TestePoint();
  auto first = q->ComplementInfo();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->count(), 1);
  EXPECT_EQ(q->CauseErreur(), "F");
  EXPECT_EQ(q->BravoNuance(), automation::VbTrue);

  // The second test finds nothing wrong: nothing of the first one's verdict is left.
  q->TestePoint();
  EXPECT_FALSE(q->ComplementInfo().Is(first));
  EXPECT_EQ(q->ComplementInfo()->count(), 0);
  EXPECT_EQ(q->CauseErreur(), "");
  EXPECT_EQ(q->BravoNuance(), VbFalse);
}

TEST_F(QuestionContract, AnAAIsGoneOnceTheNextTestRunsThrough) {
  int run = 0;
  auto q = std::make_shared<Probe>(system(), [&run](Probe&) {
    if (++run == 1) automation::RaiseRuntime(errc::TypeMismatch);
  });
  q->TestePoint();
  EXPECT_EQ(q->CauseErreur(), "AA");
  q->TestePoint();
  EXPECT_EQ(q->CauseErreur(), "");
}

TEST_F(QuestionContract, FermerDropsTheListsButNotTheOutcome) {
  auto q = std::make_shared<Probe>(system(), [](Probe& p) { p.Write("C"); });
  q->TestePoint();
  auto files = q->FichiersDeTravail();
  q->Fermer();
  EXPECT_FALSE(q->ComplementInfo());
  EXPECT_EQ(q->CauseErreur(), "C");
  // A new, empty list on the next use.
  EXPECT_FALSE(q->FichiersDeTravail().Is(files));
}

}  // namespace
