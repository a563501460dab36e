#pragma once
// The behaviour states of a computer-controlled climber and the interface each state object answers. Idle and
// Wander (values below Climb) are the free states, in which a climber may start a climb or a talk.

#include <cstdint>
#include <utility>

#include "engine/content/field_codec.h"

namespace game {

enum class NPCStateType : uint8_t { Idle = 0, Wander = 1, Climb = 2, Talk = 3, Celebrate = 4, Descend = 5 };

inline constexpr int kNPCStateCount = 6;

inline bool IsFreeState(NPCStateType type) {
  return static_cast<uint8_t>(type) < static_cast<uint8_t>(NPCStateType::Climb);
}

inline const char* NPCStateName(NPCStateType type) {
  static constexpr const char* kNames[kNPCStateCount] = {"Idle", "Wander", "Climb", "Talk", "Celebrate", "Descend"};
  auto i = static_cast<size_t>(type);
  return i < kNPCStateCount ? kNames[i] : "?";
}

/// One state of a climber's machine: entered and left by the machine's ChangeState, updated once a frame while
/// current. A state holds its machine by reference; the machine owns the states.
class INPCState {
 public:
  virtual ~INPCState() = default;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
  virtual void Update() = 0;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::NPCStateType> {
  static constexpr std::pair<game::NPCStateType, const char*> values[] = {
      {game::NPCStateType::Idle, "Idle"},           {game::NPCStateType::Wander, "Wander"},
      {game::NPCStateType::Climb, "Climb"},         {game::NPCStateType::Talk, "Talk"},
      {game::NPCStateType::Celebrate, "Celebrate"}, {game::NPCStateType::Descend, "Descend"}};
};
}  // namespace engine
