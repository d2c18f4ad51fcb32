#include "engine/component.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "data/complement_info.h"
#include "data/fichiers_de_travail.h"
#include "platform/api/learning_client.h"
#include "platform/runtime/error_numbers.h"
#include "questions/question0122.h"
#include "tests/engine/module_fixture.h"

namespace engine_test {
namespace {

using automation::ObjectRef;
using automation::QueryInterface;

class Component : public ModuleTest {
 protected:
  Component() { engine::RegisterComponent(machine()); }

  ObjectRef Create(std::string_view name) { return machine().Objects().CreateObject(name); }
};

TEST_F(Component, EachClassNameCreatesANewObjectOfItsKind) {
  EXPECT_TRUE(QueryInterface<platform::AbstractModule>(Create(engine::kClasseModule)));
  EXPECT_TRUE(QueryInterface<questions::Question0122>(Create(engine::kClasseQuestion0122)));
  const auto files =
      QueryInterface<data::FichiersDeTravail>(Create(engine::kClasseFichiersDeTravail));
  ASSERT_TRUE(files);
  EXPECT_EQ(files->count(), 0);
  // The complement list is handed out as the host's complement interface.
  const auto complements =
      QueryInterface<platform::ComplementInterface>(Create(engine::kClasseComplementInfo));
  ASSERT_TRUE(complements);
  EXPECT_EQ(complements->count(), 0);

  for (auto name : {engine::kClasseModule, engine::kClasseQuestion0122,
                    engine::kClasseFichiersDeTravail, engine::kClasseComplementInfo}) {
    EXPECT_FALSE(Create(name).Is(Create(name))) << name;
  }
}

TEST_F(Component, OtherQuestionsAreNotCreatable) {
  EXPECT_EQ(Failure([&] { Create("D52807.Question0104"); }).Number(),
            automation::errc::CannotCreateObject);
}

TEST_F(Component, AModuleCreatedByNameRunsAStep) {
  const auto module = QueryInterface<platform::AbstractModule>(Create(engine::kClasseModule));
  ASSERT_TRUE(module);
  ObjectRef application;
  std::int32_t handle = 0;
  module->InitQuestion(102, kWork, application, handle);
  ASSERT_TRUE(application);
  module->TestePoint();
  EXPECT_EQ(module->ErreurGenerale(), automation::VbFalse);
  EXPECT_EQ(module->CauseErreur(), "A");
  module->Quitter(application, handle);
  EXPECT_TRUE(application.IsNothing());
}

}  // namespace
}  // namespace engine_test
