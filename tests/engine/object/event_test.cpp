/*
 * Checks which listeners an event still calls when, in the middle of a raise, one listener
 * destroys another's owner and unsubscribes a third.
 */
#include "engine/object/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {
namespace {

using EventTest = EngineTest;

TEST_F(EventTest, ARaiseSkipsListenersWhoseOwnerDiedButCallsRemovedLivingOnes) {
  Event<> event;
  std::vector<std::string> calls;
  SceneObject& killer = Active().CreateObject("killer");
  SceneObject* victim = &Active().CreateObject("victim");
  SceneObject& leaver = Active().CreateObject("leaver");
  // Captured by reference because the killer's listener is added first, before the leaver's token
  // exists; it is filled in below, ahead of the raise.
  uint64_t leaverToken = 0;
  event.Add(killer, [&] {
    calls.push_back("killer");
    runtime->DestroyImmediate(*victim);  // its listener comes later in this very raise
    event.Remove(leaverToken);           // removed, but alive: still called in this raise
  });
  event.Add(*victim, [&] { calls.push_back("victim"); });
  leaverToken = event.Add(leaver, [&] { calls.push_back("leaver"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"killer", "leaver"}));
  calls.clear();
  runtime->DestroyImmediate(killer);  // never unsubscribed
  event.Raise();
  // Nobody is left: the victim and killer are destroyed, and the leaver's removal counts from this
  // raise on.
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine::test
