#include "engine/object/object_cast.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

struct Base {
  virtual ~Base() = default;
  int base = 1;
};
struct Clickable {  // an interface beside the base: its part sits at another offset in each class
  virtual ~Clickable() = default;
  int clicks = 2;
};
struct Plain : Base {};
struct Button : Base, Clickable {};
struct Padded : Base {
  double padding[3] = {};
};
struct PaddedButton : Padded, Clickable {};

TEST(ObjectCastTest, AgreesWithDynamicCastForEveryClassAndKeepsAgreeingOnceRemembered) {
  Plain plain;
  Button button;
  PaddedButton padded;
  Base* objects[] = {&plain, &button, &padded};
  for (int round = 0; round < 3; ++round)  // the first round works each answer out, the others look it up
    for (Base* object : objects) {
      SCOPED_TRACE(typeid(*object).name());
      EXPECT_EQ(ObjectCast<Clickable>(object), dynamic_cast<Clickable*>(object));
      EXPECT_EQ(ObjectCast<Button>(object), dynamic_cast<Button*>(object));
      EXPECT_EQ(ObjectCast<Padded>(object), dynamic_cast<Padded*>(object));
      EXPECT_EQ(ObjectCast<Base>(object), object);
      const Base* constant = object;
      EXPECT_EQ(ObjectCast<const Clickable>(constant), dynamic_cast<const Clickable*>(constant));
    }
  // A second object of a class met before gets its own part, not the first one's.
  PaddedButton other;
  EXPECT_EQ(ObjectCast<Clickable>(static_cast<Base*>(&other)), static_cast<Clickable*>(&other));
  EXPECT_EQ(ObjectCast<Clickable>(static_cast<Base*>(&other))->clicks, 2);
  EXPECT_EQ(ObjectCast<Clickable>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace engine::test
