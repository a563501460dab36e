/*
 * Feeds made-up key and pointer events into the Input module and checks what scripts and tests
 * read back. Key and Pointer only inject events; a frame has to run before per-frame answers such
 * as presses, axes and touch phases follow. Each test therefore alternates injecting, running
 * frames and reading.
 */
#include "engine/input/input.h"

#include "engine/scene/behaviour.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The base SetUp has to come first because it creates the runtime. The runtime takes ownership
    // of the module, so this pointer is good only until TearDown.
    input = &runtime->AddModule(std::make_unique<Input>());
  }
  void Key(const char* key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    input->Inject(e);
  }
  void Pointer(InputEvent::Type type, int id, glm::vec2 at) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = at;
    input->Inject(e);
  }
  Input* input = nullptr;
};

/// Reads the key in its update and late update: both readers must get the same answer.
class KeyReader : public Behaviour {
 public:
  // Holds one entry per frame, with the bool stored as 0 or 1.
  std::vector<int> updates, lates;

 protected:
  void OnUpdate() override { updates.push_back(Input::Find()->GetKeyDown("Space")); }
  void OnLateUpdate() override { lates.push_back(Input::Find()->GetKeyDown("Space")); }
};
VANTER_TYPE(engine::test::KeyReader, "Test.KeyReader", engine::Behaviour);

TEST_F(InputTest, KeyDownIsTheSameAnswerToEveryReaderForOneFrame) {
  auto& a = Active().CreateObject("A").AddComponent<KeyReader>();
  auto& b = Active().CreateObject("B").AddComponent<KeyReader>();
  // A frame without events supplies the leading 0 in the expected list; the two later frames add
  // the 1 and the closing 0.
  Frames(1);
  Key("Space", true);
  Key("Space", false);  // pressed and released between two frames still counts as one press
  Frames(2);
  EXPECT_EQ(a.updates, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(a.lates, a.updates);
  EXPECT_EQ(b.updates, a.updates);
  EXPECT_FALSE(input->GetKey("Space"));
}

TEST_F(InputTest, AxesFollowKeysAndAreExactlyZeroOnRelease) {
  struct Case {
    std::vector<const char*> keys;
    float horizontal, vertical, horizontalArrow;
  };
  // Two keys for the same direction do not add up, so A with Left gives -1, and opposite keys
  // cancel to 0. The arrow axis ignores letters: D moves Horizontal but leaves HorizontalArrow at
  // 0.
  const Case cases[] = {
      {{"D"}, 1, 0, 0},      {{"A", "Left"}, -1, 0, -1}, {{"W", "Up"}, 0, 1, 0},
      {{"A", "D"}, 0, 0, 0}, {{"Right", "S"}, 1, -1, 1},
  };
  for (const Case& c : cases) {
    for (const char* k : c.keys) Key(k, true);
    Frames(1);
    EXPECT_EQ(input->GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(input->GetAxis("Vertical"), c.vertical);
    EXPECT_EQ(input->GetAxis("HorizontalArrow"), c.horizontalArrow);
    for (const char* k : c.keys) Key(k, false);
    // One frame after release is enough for an exact zero, with no glide back, which also gives
    // the next case a clean start.
    Frames(1);
    for (const char* axis :
         {"Horizontal", "Vertical", "HorizontalArrow", "VerticalArrow", "Mouse X", "Mouse ScrollWheel"})
      EXPECT_EQ(input->GetAxis(axis), 0.0f) << axis;
  }
  EXPECT_EQ(input->GetAxis("No Such Axis"), 0.0f);
}

TEST_F(InputTest, MouseIsFingerZeroBesideRealTouches) {
  // Pointer 0 appears as a touch and also drives mouse button 0.
  Pointer(InputEvent::Type::PointerDown, 0, {10, 20});
  Pointer(InputEvent::Type::PointerDown, 3, {100, 50});
  Frames(1);
  ASSERT_EQ(input->TouchCount(), 2);
  EXPECT_EQ(input->Touches()[0].phase, Touch::Phase::Began);
  EXPECT_TRUE(input->GetMouseButton(0));
  Pointer(InputEvent::Type::PointerMove, 3, {110, 40});
  Frames(1);
  const Touch& finger = input->Touches()[1];
  EXPECT_EQ(finger.fingerId, 3);
  EXPECT_EQ(finger.phase, Touch::Phase::Moved);
  // From (100, 50) to (110, 40) is a step of (10, -10).
  EXPECT_EQ(finger.deltaPosition, glm::vec2(10, -10));
  // The other pointer had no event in this frame, so its phase falls from Began to Stationary.
  EXPECT_EQ(input->Touches()[0].phase, Touch::Phase::Stationary);
  Pointer(InputEvent::Type::PointerUp, 0, {10, 20});
  Frames(1);
  EXPECT_EQ(input->Touches()[0].phase, Touch::Phase::Ended);
  Frames(1);
  EXPECT_EQ(input->TouchCount(), 1) << "an ended touch leaves the list a frame later";
}

}  // namespace engine::test
