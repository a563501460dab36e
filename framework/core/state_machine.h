#pragma once
// A small owner-driven state machine keyed by a label. Changing state runs the old state's stop, the new
// state's start, then OnStateChanged(old, new). The owner pumps Update and FixedUpdate. An unknown label
// throws std::out_of_range after the old state's stop has run, and the current state stays.

#include <fmt/format.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/object/event.h"

namespace ostrel {

/// An object that serves as one state.
class IStateMachine {
 public:
  virtual ~IStateMachine() = default;
  virtual void Init() = 0;
  virtual void OnStart() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnFixedUpdate() = 0;
  virtual void OnStop() = 0;
  virtual void OnDestroy() = 0;
};

template <class TLabel>
class StateMachine {
 public:
  using Callback = std::function<void()>;

  struct State {
    State(TLabel lable, Callback onStart, Callback onUpdate, Callback onFixedUpdate, Callback onStop,
          Callback onDestroy)
        : lable(lable),
          onStart(std::move(onStart)),
          onStop(std::move(onStop)),
          onUpdate(std::move(onUpdate)),
          onFixedUpdate(std::move(onFixedUpdate)),
          onDestroy(std::move(onDestroy)) {}
    const TLabel lable;
    const Callback onStart;
    const Callback onStop;
    const Callback onUpdate;
    const Callback onFixedUpdate;
    const Callback onDestroy;
  };

  StateMachine() = default;
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;
  ~StateMachine() {
    try {
      Dispose();
    } catch (...) {
    }
  }

  void AddState(TLabel lable, Callback onStart, Callback onUpdate, Callback onFixedUpdate, Callback onStop,
                Callback onDestroy) {
    auto state = std::make_shared<State>(lable, std::move(onStart), std::move(onUpdate), std::move(onFixedUpdate),
                                         std::move(onStop), std::move(onDestroy));
    for (auto& entry : stateDictionary)
      if (entry.first == lable) {
        entry.second = std::move(state);
        return;
      }
    stateDictionary.emplace_back(lable, std::move(state));
  }
  void AddState(TLabel label) { AddState(label, {}, {}, {}, {}, {}); }
  void AddState(TLabel label, Callback onStart) { AddState(label, std::move(onStart), {}, {}, {}, {}); }
  void AddState(TLabel label, Callback onStart, Callback onUpdate, Callback onFixedUpdate) {
    AddState(label, std::move(onStart), std::move(onUpdate), std::move(onFixedUpdate), {}, {});
  }
  /// The object's Init runs at once, whether or not the state is ever entered.
  void AddState(TLabel lable, IStateMachine* stateMachine) {
    stateMachine->Init();
    AddState(
        lable, [stateMachine] { stateMachine->OnStart(); }, [stateMachine] { stateMachine->OnUpdate(); },
        [stateMachine] { stateMachine->OnFixedUpdate(); }, [stateMachine] { stateMachine->OnStop(); },
        [stateMachine] { stateMachine->OnDestroy(); });
  }
  /// A state that runs a nested machine, entering `subMachineStartState` each time it starts.
  template <class TSubStateLabel>
  void AddState(TLabel label, StateMachine<TSubStateLabel>* subMachine, TSubStateLabel subMachineStartState) {
    AddState(
        label, [subMachine, subMachineStartState] { subMachine->CurrentState(subMachineStartState); },
        [subMachine] { subMachine->Update(); }, [subMachine] { subMachine->FixedUpdate(); });
  }

  TLabel CurrentState() const {
    if (!currentState) throw std::logic_error("no state entered yet");
    return currentState->lable;
  }
  void CurrentState(TLabel value) { ChangeState(value); }
  TLabel PreviousState() const { return previousState ? previousState->lable : CurrentState(); }
  bool HasState() const { return currentState != nullptr; }
  /// The current label as text: the enumerator's name when the enumeration has engine::EnumNames, else its
  /// number. Like CurrentState, valid once a state has been entered.
  std::string ToString() const {
    const TLabel label = CurrentState();
    if constexpr (requires { engine::EnumNames<TLabel>::values; }) {
      for (const auto& [value, name] : engine::EnumNames<TLabel>::values)
        if (value == label) return name;
    }
    if constexpr (std::is_enum_v<TLabel>) {
      return std::to_string(static_cast<std::underlying_type_t<TLabel>>(label));
    } else {
      return fmt::format("{}", label);
    }
  }

  void Update() {
    if (auto s = currentState; s && s->onUpdate) s->onUpdate();
  }
  void FixedUpdate() {
    if (auto s = currentState; s && s->onFixedUpdate) s->onFixedUpdate();
  }

  engine::Event<TLabel, TLabel> OnStateChanged;

  void Dispose() {
    if (disposed) return;
    // Over a copy, so that a destroy callback that adds or replaces a state frees nothing that is running.
    const auto states = stateDictionary;
    for (const auto& entry : states)
      if (entry.second->onDestroy) entry.second->onDestroy();
    stateDictionary.clear();
    disposed = true;
  }

 private:
  void ChangeState(TLabel newState) {
    TLabel old = currentState ? currentState->lable : TLabel{};
    if (auto s = currentState; s && s->onStop) s->onStop();
    std::shared_ptr<State> next;
    for (auto& entry : stateDictionary)
      if (entry.first == newState) next = entry.second;
    if (!next) throw std::out_of_range("state machine has no such state");
    previousState = currentState;
    currentState = next;
    if (next->onStart) next->onStart();
    OnStateChanged.Raise(old, newState);
  }

  std::vector<std::pair<TLabel, std::shared_ptr<State>>> stateDictionary;  // in the order labels were added
  std::shared_ptr<State> currentState;
  std::shared_ptr<State> previousState;
  bool disposed = false;
};

}  // namespace ostrel
