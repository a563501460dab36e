/*
 * Runs a hatch from the start event to the result panel. StartHatch checks, draws the pet, takes
 * the coins and hides the world; Process stores the pet and plays the egg; OnHatched loads the
 * model and opens the panel. The panel's close returns through PopupInfo_OnClosed, which starts
 * the next egg of an automatic run or cleans up. ShowPetFromReward joins at the reveal with a
 * given pet, without egg or payment. Both reveals share _load, so a newer load or Clean cancels
 * the older one, and code after a co_await has to test for that.
 */
#include "game/collections/eggs/gacha_manager.h"

#include <cstdlib>
#include <utility>

#include "engine/content/asset_reference.h"
#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "framework/core/extensions_list.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_script.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/climbing/camera/camera_utils.h"
#include "game/collections/eggs/egg.h"
#include "game/collections/eggs/gacha_camera.h"
#include "game/collections/eggs/gacha_info.h"
#include "game/collections/eggs/gacha_static.h"
#include "game/collections/eggs/pet_reveal_flight.h"
#include "game/collections/pets/pet.h"
#include "game/foundation/currency.h"
#include "game/foundation/data_records.h"
#include "game/foundation/events.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/game_static.h"
#include "game/foundation/pet_records.h"

namespace game {

VANTER_TYPE(game::Gacha_Manager, "Game.Gacha_Manager", engine::Behaviour);

namespace {
constexpr int kProtectedCommonLimit = 4;  // the fifth common in a row of a new player is replaced
constexpr float kRewardFlightTime = 0.5f;
constexpr float kRewardStartScale = 0.5f;
constexpr float kInfoFadeDuration = 0.5f;
constexpr float kRewardGlowScale = 2.5f;
constexpr float kGlowDepthOffset = 0.25f;

// Cull and Restore both take this list, so the layers hidden are the ones brought back.
std::vector<int> HatchLayers() {
  return {GameConstants::LayerPlayer(), GameConstants::LayerPet(), GameConstants::LayerSummon()};
}

// A missing pool and an empty one both give null, which PickNearest takes as a sign to try the
// next rarity.
Pet_Config* PickFrom(const std::vector<engine::Ref<Pet_Config>>* pool) {
  if (!pool || pool->empty()) return nullptr;
  return ostrel::ExtensionsList::GetRandom(*pool).Get();
}

/// A pet of `rarity`, or of the nearest rarity between `lowest` and `highest` that has one (the lower first on
/// equal distance).
Pet_Config* PickNearest(EggType eggType, RarityType rarity, RarityType lowest = RarityType::Common,
                        RarityType highest = RarityType::Unique) {
  // None comes from a machine without odds rows; it is drawn as Common.
  if (rarity == RarityType::None) rarity = RarityType::Common;
  const int wanted = static_cast<int>(rarity);
  const int low = static_cast<int>(lowest);
  const int high = static_cast<int>(highest);
  // Widens the search step by step: wanted 3 within 1 to 5 tries 3, 2, 4, 1, 5. Distance 0 is
  // tried with one sign only, so the wanted pool is not drawn from twice.
  for (int distance = 0; distance <= high - low; ++distance)
    for (int sign : {-1, 1}) {
      const int r = wanted + sign * distance;
      if (r < low || r > high || (distance == 0 && sign > 0)) continue;
      if (Pet_Config* pet = PickFrom(FactoryPet::GetGacha(eggType, static_cast<RarityType>(r)))) return pet;
    }
  return nullptr;
}

// Puts the name in place of the first "{0}"; a text without it is returned unchanged.
std::string ReceivedMessage(const Pet_Config* config) {
  std::string msg = GameConstants::MsgReceivePet;
  const size_t at = msg.find("{0}");
  if (at != std::string::npos) msg.replace(at, 3, config ? config->Name : std::string());
  return msg;
}
}  // namespace

// Kept outside the instance because static methods such as TryGetPet and StopAudio use it.
struct Gacha_Manager::State {
  engine::Ref<Pet> SummonedPet;
  ostrel::AudioPlayback AsScript;
};

Gacha_Manager::State& Gacha_Manager::Static() {
  return engine::ResettableState<State>();
}

void Gacha_Manager::Describe(engine::Fields<Gacha_Manager>& f) {
  f.Add("_eggPhase1", &Gacha_Manager::_eggPhase1)
      .Add("_eggPhase2", &Gacha_Manager::_eggPhase2)
      .Add("_petScale", &Gacha_Manager::_petScale)
      .Add("_petSpawnOffset", &Gacha_Manager::_petSpawnOffset)
      .Add("_petJumpDuration", &Gacha_Manager::_petJumpDuration)
      .Add("_vfxOffset", &Gacha_Manager::_vfxOffset)
      .Add("_vfxScale", &Gacha_Manager::_vfxScale);
}

void Gacha_Manager::OnCreated() {
  MonoSingleton::OnCreated();
  ostrel::StaticBus<Event_Gacha_Start>::Subscribe(this, &Gacha_Manager::StaticBus_Gacha_Start);
  ostrel::StaticBus<Event_Gacha_Complete>::Subscribe(this, &Gacha_Manager::StaticBus_Gacha_Complete);
  ostrel::StaticBus<Event_Gacha_Exit>::Subscribe(this, &Gacha_Manager::StaticBus_Gacha_Exit);
  Gacha_Static::OnInfoClosed().Add(this, &Gacha_Manager::PopupInfo_OnClosed);
}

void Gacha_Manager::OnDestroyed() {
  // Read before the base call, which may clear the instance. A duplicate manager that is destroyed
  // must not stop the hatch of the one in use.
  const bool wasInstance = hasInstance() && Instance() == this;
  MonoSingleton::OnDestroyed();
  ostrel::StaticBus<Event_Gacha_Start>::Unsubscribe(this, &Gacha_Manager::StaticBus_Gacha_Start);
  ostrel::StaticBus<Event_Gacha_Complete>::Unsubscribe(this, &Gacha_Manager::StaticBus_Gacha_Complete);
  ostrel::StaticBus<Event_Gacha_Exit>::Unsubscribe(this, &Gacha_Manager::StaticBus_Gacha_Exit);
  Gacha_Static::OnInfoClosed().Remove(this, &Gacha_Manager::PopupInfo_OnClosed);
  // A model still loading must not arrive on a manager that has gone with its scene.
  _load.Cancel();
  StopAudio();
  if (wasInstance) {
    Gacha_Static::Stop();
    Gacha_Static::IsInProgress().value(false);
  }
}

void Gacha_Manager::StaticBus_Gacha_Start(const Event_Gacha_Start*) {
  StartHatch();
}
// Runs between the eggs of an automatic run too; the next StartHatch hides the world again.
void Gacha_Manager::StaticBus_Gacha_Complete(const Event_Gacha_Complete*) {
  Restore();
}
void Gacha_Manager::StaticBus_Gacha_Exit(const Event_Gacha_Exit*) {
  CleanAll();
}

ostrel::AudioPlayback& Gacha_Manager::AsScript() {
  return Static().AsScript;
}

Pet* Gacha_Manager::SummonedPet() {
  return Static().SummonedPet.Get();
}

bool Gacha_Manager::TryGetPet(Pet*& pet) {
  pet = Static().SummonedPet.Get();
  return pet != nullptr;
}

// A point on the main camera's line of sight, `dst` units ahead; without a camera, the manager's
// own position.
glm::vec3 Gacha_Manager::PlaceAtDst(float dst) const {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return GetTransform().Position();
  return cam->GetTransform().Position() + cam->GetTransform().Forward() * dst;
}

// While protection lasts, each common pet raises the streak. Streaks 1 to 4 keep their pet; the
// fifth gives 5 > 4 and is drawn again. The first pet of another rarity ends protection, so the
// streak needs no reset.
Pet_Config* Gacha_Manager::DrawPet(const Egg_Gacha_Machine_Config& machine) {
  Pet_Config* pet = PickNearest(machine.EggType, EggGachaMachineConfigExtensions::GetRandomRarity(machine));
  if (!pet || !DataPet::ProtectedSummon().value()) return pet;
  if (pet->RarityType != RarityType::Common) {
    DataPet::ProtectedSummon().value(false);
    return pet;
  }
  DataPet::SummonedCommonStreak().value(DataPet::SummonedCommonStreak().value() + 1);
  if (DataPet::SummonedCommonStreak().value() > kProtectedCommonLimit) {
    // Ends protection even when the redraw below finds no pet.
    DataPet::ProtectedSummon().value(false);
    RarityType better = RarityTypeHelper::GetRandomExcept({RarityType::Common, RarityType::Unique});
    // The redraw stays among Epic to Divine: with none of those in the pool the common pet is kept.
    if (Pet_Config* replacement = PickNearest(machine.EggType, better, RarityType::Epic, RarityType::Divine))
      pet = replacement;
  }
  return pet;
}

// Used for the first egg and for each later one of an automatic run. Both early exits stop the
// mode before they post Event_Gacha_Complete, so the run does not go on after a failure.
void Gacha_Manager::StartHatch() {
  StopAudio();
  std::string msg;
  Egg_Gacha_Machine_Config* machine = Gacha_Static::MachineConfig();
  // Has to come before `machine` is used: the code below dereferences it without a test and relies
  // on this check to refuse a missing one.
  if (!Gacha_Static::CanHatch(msg)) {
    ostrel::UINotificationText::Push(msg);
    Gacha_Static::Stop();
    CleanAll();
    ostrel::StaticBus<Event_Gacha_Complete>::Post(nullptr);
    return;
  }
  // The draw comes before the payment: a world without a pet for this egg charges nothing.
  Pet_Config* pet = DrawPet(*machine);
  if (!pet) {
    engine::Log::Error("Gacha_Manager: world {} has no pet of egg type {}; nothing hatched",
                       DataWorld::WorldIndex().value(), static_cast<int>(machine->EggType));
    Gacha_Static::Stop();
    CleanAll();
    ostrel::StaticBus<Event_Gacha_Complete>::Post(nullptr);
    return;
  }
  ostrel::CValue<double>& coins = DataCurrency::Get(CurrencyType::Coin);
  coins.value(coins.value() - machine->Cost());
  // In an automatic run the last pet and its glow are still on the stage here, because the panel's
  // quick close leaves them.
  Clean();
  Cull();
  GameStatic::SetLockPlayer(true);
  // Process takes the pet from here, so the pet that was drawn before the payment is the one that
  // hatches.
  Gacha_Static::Summoned(pet);
  Process();
}

// Draws a pet itself only when none is set. A second draw for the same egg would also count twice
// towards the common streak.
bool Gacha_Manager::TryHatchPet() {
  Pet_Config* pet = Gacha_Static::Summoned();
  if (!pet) {
    Egg_Gacha_Machine_Config* machine = Gacha_Static::MachineConfig();
    pet = machine ? DrawPet(*machine) : nullptr;
    Gacha_Static::Summoned(pet);
  }
  return pet && DataInventory::TryAddNewPet(pet);
}

// The two refusals release the player and post Event_Gacha_Complete, which brings back the world
// that StartHatch hid.
void Gacha_Manager::Process() {
  if (!DataInventory::IsPetSlotAvailable()) {
    ostrel::UINotificationText::Push(GameConstants::MsgNoSlotToHatchPet);
    Gacha_Static::Stop();
    Gacha_Static::IsInProgress().value(false);
    ostrel::StaticBus<Event_Gacha_Complete>::Post(nullptr);
    GameStatic::Get().EventGacha.Raise(false);
    GameStatic::SetLockPlayer(false);
    return;
  }
  // The pet enters the inventory before the egg is shown, so leaving during the animation does not
  // lose it.
  if (!TryHatchPet()) {
    Process_End();
    Gacha_Static::Stop();
    ostrel::StaticBus<Event_Gacha_Complete>::Post(nullptr);
    GameStatic::SetLockPlayer(false);
    return;
  }
  Gacha_Static::IsInProgress().value(true);
  GameStatic::Get().EventGacha.Raise(true);

  Egg_Gacha_Machine_Config* machine = Gacha_Static::MachineConfig();
  // With no egg to show, the reveal starts at once; the pet is already stored.
  if (Gacha_Static::IsFastMode() || !machine || machine->Egg.path.empty()) {
    OnHatched();
    return;
  }
  engine::SceneObject& object = engine::ContentLoader::Instantiate(machine->Egg.path, &Owner());
  Egg* egg = object.GetComponent<Egg>();
  if (!egg) {
    engine::Log::Error("Gacha_Manager: egg template {} has no Game.Egg", machine->Egg.path);
    engine::Engine().Destroy(object);
    // A wrong template costs only the animation, and the reveal still follows.
    OnHatched();
    return;
  }
  Gacha_Static::Get().Egg = engine::Ref<Egg>(egg);
  // Must precede Hatch, which takes its resting pose from here. The egg sits at depth _eggPhase1
  // and shrinks away to _eggPhase2, the depth from which RevealHatched launches the pet.
  egg->PlaceAtScreenCenter(engine::Camera::Main(), _eggPhase1);
  engine::Ref<Gacha_Manager> self(this);
  engine::Ref<Egg> eggRef(egg);
  egg->Hatch(_eggPhase2, [self, eggRef] {
    if (!self) return;
    // Each egg goes as soon as its pet is out, so an automatic run leaves no shells behind.
    if (Egg* done = eggRef.Get()) engine::Engine().Destroy(done->Owner());
    self->OnHatched();
  });
}

void Gacha_Manager::Process_End() {
  GameStatic::Get().EventGacha.Raise(false);
  Gacha_Static::IsInProgress().value(false);
}

// Restore reverses these three steps, so a step added here needs its counterpart there.
void Gacha_Manager::Cull() {
  CameraUtils::CullLayers(HatchLayers());
  Gacha_Camera::Enabled();
  ostrel::StaticBus<Event_GUI_SetActive>::Post(Event_GUI_SetActive(false));
}

void Gacha_Manager::Restore() {
  CameraUtils::RestoreLayers(HatchLayers());
  Gacha_Camera::Disable();
  ostrel::StaticBus<Event_GUI_SetActive>::Post(Event_GUI_SetActive(true));
}

// The full stop, for an abandoned hatch, a refused start and the end of a manual one. Clean alone
// only empties the stage and leaves the mode, the panel and the player's lock as they are.
void Gacha_Manager::CleanAll() {
  Clean();
  StopAudio();
  Gacha_Static::Clean();
  if (Gacha_Info::hasInstance())
    if (Gacha_Info* info = Gacha_Info::Instance()) info->Hide();
  Restore();
  GameStatic::Get().EventGacha.Raise(false);
  // Whatever stage the hatch or reveal had reached, the player walks again.
  GameStatic::SetLockPlayer(false);
}

void Gacha_Manager::PopupInfo_OnClosed() {
  // The mode decides what follows: the stop button has already left Auto by now, so a stopped run
  // lands in the clean-up.
  if (Gacha_Static::IsModeAuto()) {
    StartHatch();
  } else {
    CleanAll();
    ostrel::StaticBus<Event_GUI_SetActive>::Post(Event_GUI_SetActive(true));
  }
  // Between the eggs of an automatic run the player stays where he is.
  if (!Gacha_Static::IsInProgress().value()) GameStatic::SetLockPlayer(false);
}

void Gacha_Manager::Clean() {
  if (!hasInstance()) return;
  Gacha_Manager* self = Instance();
  if (!self) return;
  // Cancelled before the stage is emptied, or a model still loading could appear on it afterwards.
  self->_load.Cancel();
  if (Pet* pet = Static().SummonedPet.Get()) engine::Engine().Destroy(pet->Owner());
  // Cleared at once, so TryGetPet reports no pet from here on.
  Static().SummonedPet = nullptr;
  if (engine::SceneObject* vfx = self->_vfx.Get()) engine::Engine().Destroy(*vfx);
  self->_vfx = nullptr;
}

void Gacha_Manager::StopAudio() {
  Static().AsScript.Stop();
}

// Replaces the running load, so at most one reveal is current. The returned copy has to share its
// state with _load, because Clean cancels _load while the coroutine tests the copy.
engine::CancellationSource Gacha_Manager::NewLoad() {
  _load.Cancel();
  _load = engine::CancellationSource();
  return _load;
}

// The arguments are taken by value because the coroutine goes on after its caller has returned,
// when references could dangle. Null stands for no valid key, a failed or cancelled load, or a
// model without a Pet; the reveals then show the panel without a model.
engine::Task<Pet*> Gacha_Manager::LoadModel(engine::Ref<Gacha_Manager> self, engine::Ref<Pet_Config> config,
                                            engine::CancellationSource cts) {
  if (!config || !config->AssetReference.RuntimeKeyIsValid()) co_return nullptr;
  engine::TemplateHandle handle = co_await engine::LoadTemplateAsync(config->AssetReference);
  // A clean, a newer reveal or the manager's end cancelled this load: the model is never made.
  if (cts.IsCancellationRequested() || !self || !config || !handle.Succeeded()) {
    // The handle is given back on this path as well as after a successful Instantiate.
    handle.Release();
    co_return nullptr;
  }
  engine::SceneObject& model = handle.Instantiate(&self->Owner());
  handle.Release();
  Pet* pet = model.GetComponent<Pet>();
  if (!pet) {
    engine::Log::Error("Gacha_Manager: {} has no Game.Pet on its root", config->AssetReference.path);
    // `pet` is null here, so the caller gets null and has nothing to destroy.
    engine::Engine().Destroy(model);
  }
  co_return pet;
}

void Gacha_Manager::PlaceOnStage(Pet& pet, Pet_Config* config, glm::vec3 from, float flightTime) {
  // Recorded first, so Clean can find and destroy the pet from the moment it is on the stage.
  Static().SummonedPet = engine::Ref<Pet>(&pet);
  pet.Spawn(&GetTransform(), GameConstants::LayerSummon());
  PetRevealFlight::FlyToCenter(pet, config, from, flightTime, kRewardStartScale, _petScale, 1, nullptr);
}

// Overwrites _vfx without destroying what it held, so Clean has to run earlier in the same hatch
// or reveal, as StartHatch and ShowPetFromReward do.
void Gacha_Manager::CreateGlow(Pet_Config& config, glm::vec3 position, glm::vec3 scale) {
  const RarityConfig look = FactoryRarity::Get(config.RarityType);
  if (look.VfxGlow.empty()) return;  // a rarity without a glow effect shows none
  engine::SceneObject& glow = engine::ContentLoader::Instantiate(look.VfxGlow, &Owner());
  // A negative number means there is no such layer, and the effect keeps the layers of its
  // template.
  if (int layer = GameConstants::LayerSummon(); layer >= 0) glow.SetLayerRecursively(layer);
  glow.GetTransform().SetPosition(position);
  if (engine::Camera* cam = engine::Camera::Main()) {
    engine::Transform& c = cam->GetTransform();
    glow.GetTransform().SetRotation(engine::LookRotation(-c.Forward(), c.Up()));
  }
  glow.GetTransform().SetLocalScale(scale);
  _vfx = engine::Ref<engine::SceneObject>(&glow);
}

void Gacha_Manager::ShowInfo(Pet_Config* config) {
  if (Gacha_Info::hasInstance())
    if (Gacha_Info* info = Gacha_Info::Instance()) {
      info->Show(config, kInfoFadeDuration);
      return;
    }
  // No result panel in this scene: name the pet and end the reveal now, or the world would stay hidden.
  ostrel::UINotificationText::Push(ReceivedMessage(config));
  // The same order as in Gacha_Info's RaiseClosed: restore the world first, then let the next egg
  // start.
  ostrel::StaticBus<Event_Gacha_Complete>::Post(nullptr);
  Gacha_Static::OnInfoClosed().Raise();
}

// Not awaited; the way to stop the reveal is to cancel _load.
void Gacha_Manager::OnHatched() {
  RevealHatched(engine::Ref<Gacha_Manager>(this), NewLoad()).Forget();
}

engine::Task<> Gacha_Manager::RevealHatched(engine::Ref<Gacha_Manager> self, engine::CancellationSource cts) {
  // Held before the wait, because the summoned pet may be replaced or cleared while the model
  // loads.
  engine::Ref<Pet_Config> config(Gacha_Static::Summoned());
  Pet* pet = co_await LoadModel(self, config, cts);
  if (cts.IsCancellationRequested() || !self) {
    // This model has not been recorded as the stage pet yet, so Clean cannot reach it and it has
    // to be destroyed here.
    if (pet) engine::Engine().Destroy(pet->Owner());
    co_return;
  }
  Gacha_Manager& m = *self;
  if (pet) m.PlaceOnStage(*pet, config.Get(), m.PlaceAtDst(m._eggPhase2) + m._petSpawnOffset, m._petJumpDuration);
  if (Pet_Config* c = config.Get()) {
    glm::vec3 offset(0);
    // Turns the offset from camera space to world space, so its x moves the glow sideways in the
    // view however the camera is turned.
    if (engine::Camera* cam = engine::Camera::Main()) offset = cam->GetTransform().TransformDirection(m._vfxOffset);
    m.CreateGlow(*c, m.PlaceAtDst(m._eggPhase1 + kGlowDepthOffset) + offset, m._vfxScale);
  }
  // Announced before the panel: without one, the panel's stand-in ends the hatch (and may start the next) at once.
  ostrel::StaticBus<Event_Gacha_Hatched>::Post(Event_Gacha_Hatched(nullptr));
  m.ShowInfo(config.Get());
}

// Clean comes first because it also cancels a reveal still loading. TryHatchPet is not called on
// this path, so the pet is shown but not added to the inventory here.
void Gacha_Manager::ShowPetFromReward(Pet_Config* config) {
  Clean();
  Gacha_Static::Summoned(config);
  if (!config) return;  // nothing to show, and the player was never stopped
  GameStatic::SetLockPlayer(true);
  Cull();
  RevealReward(engine::Ref<Gacha_Manager>(this), engine::Ref<Pet_Config>(config), NewLoad()).Forget();
}

engine::Task<> Gacha_Manager::RevealReward(engine::Ref<Gacha_Manager> self, engine::Ref<Pet_Config> config,
                                           engine::CancellationSource cts) {
  Pet* pet = co_await LoadModel(self, config, cts);
  if (cts.IsCancellationRequested() || !self) {
    if (pet) engine::Engine().Destroy(pet->Owner());
    co_return;
  }
  Gacha_Manager& m = *self;
  if (pet) m.PlaceOnStage(*pet, config.Get(), m.PlaceAtDst(m._eggPhase2), kRewardFlightTime);
  if (Pet_Config* c = config.Get()) {
    m.CreateGlow(*c, m.PlaceAtDst(m._eggPhase1 + kGlowDepthOffset), glm::vec3(kRewardGlowScale));
    // Leaves automatic mode before the panel opens. Otherwise the panel would close itself, and
    // PopupInfo_OnClosed would start a paid hatch after the reward.
    Gacha_Static::Stop();
    // Counted under the pet's own map and egg type, as no machine takes part in a reward.
    ostrel::CValue<int>& hatched = DataPet::HatchedEggCount(c->Map, c->EggType);
    hatched.value(hatched.value() + 1);
    ostrel::StaticBus<Event_Gacha_Hatched>::Post(Event_Gacha_Hatched(c));
    m.ShowInfo(c);
  }
}

void Gacha_Manager::ShowReceivePet(Pet_Config* config) {
  Gacha_Manager* manager = hasInstance() ? Instance() : nullptr;
  // The full reveal locks the player and hides the world, so it needs him standing firmly, with a
  // manager and a panel in the scene. In any other case, such as in mid-climb, a short notice
  // names the pet.
  if (GameStatic::IsStableOnGround() && manager && Gacha_Info::hasInstance()) {
    manager->ShowPetFromReward(config);
    return;
  }
  ostrel::UINotificationText::Push(ReceivedMessage(config));
}

}  // namespace game
