#include "engine/object/object_cast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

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

// A class holding a base twice: a cast to it finds the one above the part it starts from.
struct Mid : Base {};
struct Left : Mid {};
struct Right : Mid {};
struct Twice : Left, Right {};
template <int N>
struct Many : Base, Clickable {
  int tag = N;
};

TEST(ObjectCastTest, AClassHoldingABaseTwiceIsCastFromEachOfItsParts) {
  Twice twice;
  Base* left = static_cast<Left*>(&twice);
  Base* right = static_cast<Right*>(&twice);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ObjectCast<Mid>(left), static_cast<Mid*>(static_cast<Left*>(&twice)));
    EXPECT_EQ(ObjectCast<Mid>(right), static_cast<Mid*>(static_cast<Right*>(&twice)));
    EXPECT_EQ(ObjectCast<Twice>(right), &twice);
  }
}

template <int From, int... N>
void AddMany(std::vector<std::unique_ptr<Base>>& out, std::integer_sequence<int, N...>) {
  (out.push_back(std::make_unique<Many<From + N>>()), ...);
}

TEST(ObjectCastTest, MoreClassesThanItsTableHoldsAreStillCastRight) {
  std::vector<std::unique_ptr<Base>> objects;
  AddMany<0>(objects, std::make_integer_sequence<int, 150>());
  AddMany<150>(objects, std::make_integer_sequence<int, 150>());
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < objects.size(); ++i) {
      Clickable* cast = ObjectCast<Clickable>(objects[i].get());
      ASSERT_EQ(cast, dynamic_cast<Clickable*>(objects[i].get())) << "class " << i;
      EXPECT_EQ(cast->clicks, 2);
    }
}

}  // namespace
}  // namespace engine::test
