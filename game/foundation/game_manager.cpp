/*
 * Subscribes the one live manager to the static bus, the scene hub and the ladder signal, and
 * turns what they report into world switches and view loads. Two routines do the slow work: one
 * replaces the gameplay view over several frames, the other drains a queue of deleted pets. The
 * first world switch comes either from OnStart or from the end of the splash, chosen by a flag in
 * GameStatic. The _subscribed flag keeps a duplicate manager out of all of it.
 */
#include "game/foundation/game_manager.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "framework/core/mono_callback.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/currency.h"
#include "game/foundation/factory_prefab.h"
#include "game/foundation/game_static.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/rating.h"
#include "game/foundation/reward_records.h"
#include "game/foundation/world.h"
#include "game/foundation/world_selection.h"

namespace game {

VANTER_TYPE(game::GameSingleton, "Game.GameSingleton", engine::Behaviour);
VANTER_TYPE(game::GameManager, "Game.GameManager", engine::Behaviour);

namespace {
// The single-precision 0.0001 widened: amounts within it of the next whole number stay as they are.
constexpr double kCeilTolerance = static_cast<double>(0.0001f);

/// The amounts that already carry the ceiling listener (a fresh record after a clear-all gets its own).
std::vector<std::weak_ptr<ostrel::CValue<double>>>& CeiledAmounts() {
  static std::vector<std::weak_ptr<ostrel::CValue<double>>> amounts;
  // A function-local static is initialized once, so the reset hook is registered a single time
  // however often this is called.
  static bool registered = [] {
    engine::StaticState::OnReset([] { amounts.clear(); });
    return true;
  }();
  (void)registered;
  return amounts;
}
}  // namespace

// Exposes the two splash callbacks by name, so these strings must stay in step with whatever
// refers to them.
void GameManager::Describe(engine::Fields<GameManager>& fields) {
  fields.Method("OnSplashStarted", &GameManager::OnSplashStarted)
      .Method("OnSplashCompleted", &GameManager::OnSplashCompleted);
}

void GameManager::OnCreated() {
  MonoSingleton::OnCreated();
  if (Instance() != this) return;  // a duplicate is on its way out: it starts nothing
  // Set only past the duplicate check; OnDestroyed, OnStart and OnLateUpdate all rely on it.
  _subscribed = true;
  ostrel::StaticBus<Event_Teleport>::Subscribe(this, &GameManager::StaticBus_Teleport);
  ostrel::StaticBus<Event_GUI_SetActive>::Subscribe(this, &GameManager::StaticBus_GUI_SetActive);
  ostrel::StaticBus<Event_Gacha_Exit>::Subscribe(this, &GameManager::StaticBus_Gacha_Exit);
  ostrel::StaticBus<Event_Pet_Deleted>::Subscribe(this, &GameManager::StaticBus_Pet_Deleted);
  if (ostrel::MonoCallback* hub = ostrel::MonoCallback::Instance())
    hub->EventActiveSceneChanged.Add(this, &GameManager::OnActiveScene_Changed);
  GameStatic::Get().OnJumpOffLadderInHeight.Add(this, &GameManager::Player_JumpOffLadder);
  SubscribeCeilUpCurrency();
}

void GameManager::OnDestroyed() {
  MonoSingleton::OnDestroyed();
  // A duplicate added no listeners, so it has none to take back.
  if (!_subscribed) return;
  ostrel::StaticBus<Event_Teleport>::Unsubscribe(this, &GameManager::StaticBus_Teleport);
  ostrel::StaticBus<Event_GUI_SetActive>::Unsubscribe(this, &GameManager::StaticBus_GUI_SetActive);
  ostrel::StaticBus<Event_Gacha_Exit>::Unsubscribe(this, &GameManager::StaticBus_Gacha_Exit);
  ostrel::StaticBus<Event_Pet_Deleted>::Unsubscribe(this, &GameManager::StaticBus_Pet_Deleted);
  GameStatic::Get().OnJumpOffLadderInHeight.Remove(this, &GameManager::Player_JumpOffLadder);
  // Asks whether the hub exists first, because it may already be gone during shutdown.
  if (ostrel::MonoCallback::hasInstance())
    if (ostrel::MonoCallback* hub = ostrel::MonoCallback::Instance())
      hub->EventActiveSceneChanged.Remove(this, &GameManager::OnActiveScene_Changed);
}

void GameManager::OnStart() {
  if (!_subscribed) return;
  StartRoutine(HandleDeletePet(engine::Ref<GameManager>(this)));
  // OnSplashStarted must have run before this point; otherwise the world would be switched here
  // and again in OnSplashCompleted.
  if (!GameStatic::Get().InitializedFromSplash) {
    if (World_Config* world = FactoryWorld::GetCurrent()) world->Switch();
    // A world scene started directly never hears its own activation: open its view now.
    if (!GameStatic::IsSplash()) Load();
  }
}

void GameManager::OnLateUpdate() {
  if (_subscribed && DataLuckyWheel::IsReadyToGiveSpin()) DataLuckyWheel::GiveDailySpin();
}

void GameManager::OnSplashStarted() {
  GameStatic::Get().InitializedFromSplash = true;
}

void GameManager::OnSplashCompleted() {
  if (World_Config* world = FactoryWorld::GetCurrent()) world->Switch();
}

void GameManager::OnActiveScene_Changed(engine::SceneHandle, engine::SceneHandle) {
  // The splash gets neither gameplay view nor banner.
  if (GameStatic::IsSplash()) return;
  Load();
  AdsHelper::ShowBanner();
}

void GameManager::Load() {
  GameStatic::Load();
  LoadViewGameplay();
}

ostrel::View* GameManager::ViewGUI() const {
  return _viewGUI.Get();
}

void GameManager::LoadViewGameplay() {
  if (_isLoadingView) return;
  // Raised before the routine starts, so a second request during the opening delay is dropped too.
  _isLoadingView = true;
  StartRoutine(LoadViewGameplayRoutine(engine::Ref<GameManager>(this)));
}

engine::Task<> GameManager::LoadViewGameplayRoutine(engine::Ref<GameManager> self) {
  try {
    for (int i = 0; i < kViewDelayFrames; ++i) co_await engine::NextFrame();
    // The old view is closed and given one frame before its replacement is pushed.
    if (ostrel::View* open = self->_viewGUI.Get()) {
      open->Close();
      co_await engine::NextFrame();
    }
    engine::AssetReference view = FactoryPrefab::ViewGameplay();
    for (;;) {
      // A stack busy with another view (the no-connection or break view loading) would answer none: wait.
      while (ostrel::ViewContainer::hasInstance() && ostrel::ViewContainer::Instance() &&
             ostrel::ViewContainer::Instance()->isTransiting())
        co_await engine::NextFrame();
      self->_viewGUI = co_await ostrel::ViewHelper::PushAsync(view);
      // An empty result is retried only while the container is in transit, meaning another view
      // got in between. With an idle or absent container the loop gives up and leaves _viewGUI
      // empty.
      if (self->_viewGUI || !ostrel::ViewContainer::hasInstance()) break;
      ostrel::ViewContainer* container = ostrel::ViewContainer::Instance();
      if (!container || !container->isTransiting()) break;
    }
  } catch (const engine::OperationCanceled&) {
    // Cancellation passes on unlogged; other standard exceptions become a warning.
    throw;
  } catch (const std::exception& e) {
    engine::Log::Warning("\u26a0\ufe0f LoadViewGameplay error: {}", e.what());
  }
  // Also reached after a logged failure, so a later request can try again.
  if (self) self->_isLoadingView = false;
}

void GameManager::StaticBus_Teleport(const Event_Teleport* e) {
  World_Config* config = e ? e->Config : nullptr;
  if (!config) return;
  // The close callback may run later, so it keeps a reference and checks it again instead of
  // holding the raw pointer.
  engine::Ref<World_Config> target(config);
  if (GameStatic::Get().WorldSelection) {
    GameStatic::CloseWorldSelection([target] {
      if (World_Config* world = target.Get()) world->Switch();
    });
  } else {
    config->Switch();
  }
}

void GameManager::StaticBus_GUI_SetActive(const Event_GUI_SetActive* e) {
  ostrel::View* view = _viewGUI.Get();
  // Nothing happens without a view or record, or when the object is already in the requested
  // state.
  if (!view || !e || view->Owner().ActiveSelf() == e->IsActived) return;
  view->Owner().SetActive(e->IsActived);
}

void GameManager::StaticBus_Gacha_Exit(const Event_Gacha_Exit*) {
  if (ostrel::View* view = _viewGUI.Get()) {
    view->Owner().SetActive(true);
  } else {
    // No view is held, for instance after a failed load, so a new load is requested.
    LoadViewGameplay();
  }
}

void GameManager::StaticBus_Pet_Deleted(const Event_Pet_Deleted* e) {
  if (e) _deletedPets.push_back(e->UUID);
}

// Has no end of its own and is started once from OnStart. Three ids queued together are removed in
// three successive frames.
engine::Task<> GameManager::HandleDeletePet(engine::Ref<GameManager> self) {
  // One freed slot a frame, oldest deletion first: a delete-many spreads its grid updates over frames.
  while (true) {
    if (!self->_deletedPets.empty()) {
      std::string uuid = std::move(self->_deletedPets.front());
      self->_deletedPets.pop_front();
      // An empty id is dropped but still uses up its frame.
      if (!uuid.empty()) DataInventory::RemoveAndSwapBack(uuid);
    }
    co_await engine::NextFrame();
  }
}

void GameManager::Player_JumpOffLadder(float height) {
  // The height itself counts: 5500 qualifies, 5499 does not. CanShow is asked only once the height
  // is reached.
  if (height >= kRatingHeight && RatingHelper::CanShow()) RatingHelper::Show();
}

void GameManager::SubscribeCeilUpCurrency() {
  auto& done = CeiledAmounts();
  for (CurrencyType type : CurrencyTypeHelper::All()) {
    SharedAmount amount = DataCurrency::GetShared(type);
    bool already = false;
    // An expired entry locks to null, so it cannot match a live amount.
    for (const auto& weak : done) already = already || weak.lock() == amount;
    if (already) continue;
    done.push_back(amount);
    // The listener is stored in the amount itself; capturing a shared pointer would make the
    // amount keep itself alive.
    std::weak_ptr<ostrel::CValue<double>> weak = amount;
    amount->eventValueChanged.Add([weak](double v) {
      SharedAmount held = weak.lock();
      if (!held) return;
      double c = std::ceil(v);
      // 12.3 becomes 13, and 5.00005 becomes 6 because the gap upward is 0.99995, while 12.99995
      // stays. Setting 13 may raise the event again, but its gap is 0, so the correction stops
      // there.
      if (std::abs(c - v) > kCeilTolerance) held->value(c);
    });
  }
}

}  // namespace game
