#include "platform/runtime/variant.h"

#include <gtest/gtest.h>

#include "platform/runtime/automation_error.h"

using automation::Variant;
using automation::VarType;

namespace {

TEST(Variant, TypesFollowTheStoredValue) {
  EXPECT_EQ(Variant().Type(), VarType::Empty);
  EXPECT_EQ(Variant(automation::Null).Type(), VarType::Null);
  EXPECT_EQ(Variant(true).Type(), VarType::Boolean);
  EXPECT_EQ(Variant(std::int16_t{3}).Type(), VarType::Integer);
  EXPECT_EQ(Variant(3).Type(), VarType::Long);
  EXPECT_EQ(Variant(3.0f).Type(), VarType::Single);
  EXPECT_EQ(Variant(3.0).Type(), VarType::Double);
  EXPECT_EQ(Variant(automation::DateValue{1}).Type(), VarType::Date);
  EXPECT_EQ(Variant("x").Type(), VarType::String);
  EXPECT_EQ(Variant(automation::CellError::Div0).Type(), VarType::Error);
}

TEST(Variant, WrongAccessorFailsWithTypeMismatch) {
  try {
    (void)Variant(3).AsString();
    FAIL();
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.Number(), 13);
  }
}

TEST(Variant, ArrayIsOneBasedAndBounded) {
  automation::VariantArray a(2, 3);
  a.At(2, 3) = Variant("x");
  EXPECT_EQ(a.At(2, 3), Variant("x"));
  EXPECT_TRUE(a.At(1, 1).IsEmpty());
  try {
    (void)a.At(3, 1);
    FAIL();
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.Number(), 9);
  }
}

TEST(Ref, NullReferenceFailsWithError91) {
  struct Thing : automation::Object {
    int n = 4;
  };
  automation::Ref<Thing> r;
  try {
    (void)r->n;
    FAIL();
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.Number(), 91);
  }
  automation::Ref<Thing> s(std::make_shared<Thing>());
  automation::ObjectRef o = s;
  EXPECT_TRUE(o.Is(s));
  EXPECT_FALSE(o.Is(automation::Ref<Thing>(std::make_shared<Thing>())));
}

}  // namespace
