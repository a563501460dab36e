/*
 * Presents a pet, waits, closes and reports the close. Show starts a sequence that fades the panel
 * in, makes it claimable and, after a pause, calls OnTweenComplete, which decides whether to
 * close. Close either hides the panel at once (automatic run) or slides it and the pet out of
 * view, and then calls RaiseClosed. Show, Close and Hide all kill the shared _sequence first, so a
 * timer from an earlier state cannot fire into a later one.
 */
#include "game/collections/eggs/gacha_info.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/collections/eggs/gacha_manager.h"
#include "game/collections/eggs/gacha_static.h"
#include "game/collections/pets/pet.h"
#include "game/foundation/events.h"
#include "game/foundation/gacha_records.h"

namespace game {

VANTER_TYPE(game::Gacha_Info, "Game.Gacha_Info", engine::Behaviour);

void Gacha_Info::Describe(engine::Fields<Gacha_Info>& f) {
  f.Add("_root", &Gacha_Info::_root)
      .Add("_canvasGroup", &Gacha_Info::_canvasGroup)
      .Add("_imgGlow", &Gacha_Info::_imgGlow)
      .Add("_txtName", &Gacha_Info::_txtName)
      .Add("_txtRarity", &Gacha_Info::_txtRarity)
      .Add("_rarityDevine", &Gacha_Info::_rarityDevine)
      .Add("_rarityUnique", &Gacha_Info::_rarityUnique)
      .Add("_goBlockControl", &Gacha_Info::_goBlockControl)
      .Add("_btnClose", &Gacha_Info::_btnClose)
      .Add("_btnStopAuto", &Gacha_Info::_btnStopAuto)
      .Add("_materials", &Gacha_Info::_materials);
}

void Gacha_Info::OnCreated() {
  MonoSingleton::OnCreated();
  // These sources are static and can outlive the panel, so OnDestroyed has to remove the same
  // three handlers.
  Gacha_Static::Mode().eventValueChanged.Add(this, &Gacha_Info::Mode_Changed);
  Gacha_Static::IsInProgress().eventValueChanged.Add(this, &Gacha_Info::InProgress_Changed);
  ostrel::StaticBus<Event_Gacha_Exit>::Subscribe(this, &Gacha_Info::StaticBus_Gacha_Exit);
  if (engine::Button* b = _btnClose.Get()) b->onClick.AddListener(this, &Gacha_Info::ButtonClose_OnClick);
  if (engine::Button* b = _btnStopAuto.Get()) b->onClick.AddListener(this, &Gacha_Info::ButtonStopAuto_OnClick);
}

void Gacha_Info::OnStart() {
  if (engine::SceneObject* root = _root.Get()) root->SetActive(false);
  // Applied by hand because the event reports changes, and a hatch may already be running.
  InProgress_Changed(Gacha_Static::IsInProgress().value());
}

void Gacha_Info::OnUpdate() {
  // An open popup answers the back key itself, and its close ends the hatch.
  if (!IsShown() || _isClosed || ostrel::PopupManager::Count() > 0) return;
  engine::Input* input = engine::Input::Find();
  // Unlike the close button, the back key does not wait for the panel to become claimable.
  if (input && input->GetKeyDown("Escape")) Close();
}

void Gacha_Info::OnDestroyed() {
  MonoSingleton::OnDestroyed();
  _sequence.Kill();
  Gacha_Static::Mode().eventValueChanged.Remove(this, &Gacha_Info::Mode_Changed);
  Gacha_Static::IsInProgress().eventValueChanged.Remove(this, &Gacha_Info::InProgress_Changed);
  ostrel::StaticBus<Event_Gacha_Exit>::Unsubscribe(this, &Gacha_Info::StaticBus_Gacha_Exit);
}

// Looked up on first use and then kept. Null when there is no root or it has no rect; Close then
// replaces the slide with a plain wait.
engine::RectTransform* Gacha_Info::RootRectTrans() {
  if (!_rootRecTrans && _root) _rootRecTrans = engine::Ref<engine::RectTransform>(_root->GetTransform().AsRect());
  return _rootRecTrans.Get();
}

bool Gacha_Info::IsShown() const {
  return _root && _root->ActiveSelf();
}

// A null config gives an empty name with the look of Common. The three flags are reset first,
// because the last Close or Hide left _isClosed set and a new Close would return at once.
void Gacha_Info::Show(Pet_Config* config, float duration) {
  _isClosed = false;
  _needAutoClose = false;
  _isClaimable = false;
  const RarityType rarity = config ? config->RarityType : RarityType::Common;
  const RarityConfig look = FactoryRarity::Get(rarity);
  if (engine::Image* glow = _imgGlow.Get()) {
    glow->Owner().SetActive(!look.Glow.empty());
    if (!look.Glow.empty()) glow->SetSprite(look.Glow);
  }
  // The last Close slid the root down by a full height, so it is brought back before it is shown.
  if (engine::RectTransform* rect = RootRectTrans()) rect->SetAnchoredPosition(glm::vec2(0));
  if (engine::SceneObject* root = _root.Get(); root && !root->ActiveSelf()) root->SetActive(true);

  const bool special = rarity == RarityType::Divine || rarity == RarityType::Unique;
  if (engine::Text* name = _txtName.Get()) {
    name->SetText(config ? config->Name : std::string());
    if (!_materials.empty()) {
      // Rarities beyond the list share its last colour: with 4 colours, rarity number 6 takes
      // index 3.
      const int index = std::clamp(static_cast<int>(rarity), 0, static_cast<int>(_materials.size()) - 1);
      name->SetOutline(_materials[static_cast<size_t>(index)], name->OutlineWidth());
    }
  }
  if (engine::Text* label = _txtRarity.Get()) {
    label->Owner().SetActive(!special);
    label->SetText(RarityTypeHelper::Name(rarity));
    label->SetColor(look.Color);
    // A fully transparent outline colour means the look sets none, and the label keeps its current
    // one.
    if (look.MaterialOutline.a > 0) label->SetOutline(look.MaterialOutline, label->OutlineWidth());
  }
  if (engine::SceneObject* badge = _rarityDevine.Get()) badge->SetActive(rarity == RarityType::Divine);
  if (engine::SceneObject* badge = _rarityUnique.Get()) badge->SetActive(rarity == RarityType::Unique);

  _sequence.Kill();
  engine::Ref<Gacha_Info> self(this);
  engine::Sequence s = engine::tween::NewSequence();
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(0);
    s.Append(engine::tween::Fade(*group, 1, duration).SetEase(engine::Ease::Linear));
  } else {
    // Without a canvas group the same time passes, so claiming and automatic closing keep their
    // timing.
    s.AppendInterval(duration);
  }
  s.AppendCallback([self] {
    if (self) self->_isClaimable = true;
  });
  // The pause is counted from the end of the fade: a 0.5 s fade and a 1 s pause would end the
  // timer after 1.5 s.
  s.AppendInterval(FactoryGacha::TimeBetweenAutoHatch());
  s.AppendCallback([self] {
    if (self) self->OnTweenComplete();
  });
  s.SetTarget(*this);
  _sequence = s;

  // Mode_Changed covers changes while the panel is up; this sets the button for the mode already
  // in force.
  if (engine::Button* stop = _btnStopAuto.Get()) stop->Owner().SetActive(Gacha_Static::IsModeAuto());
}

// In a manual hatch nothing happens here, and the panel waits for the button or the back key.
void Gacha_Info::OnTweenComplete() {
  if (Gacha_Static::IsModeAuto() || _needAutoClose) Close();
}

void Gacha_Info::ButtonClose_OnClick() {
  if (_isClaimable) Close();
}

// Leaving Auto makes the coming Close take the sliding path and end the run. The flag is needed
// because OnTweenComplete no longer sees Auto and would otherwise leave the panel open.
void Gacha_Info::ButtonStopAuto_OnClick() {
  Gacha_Static::Mode().value(Gacha_Mode::Stop);
  _needAutoClose = true;
}

// The order matters. Gacha_Manager restores the world on Event_Gacha_Complete and may start the
// next egg on OnInfoClosed, which hides the world again. The other way round, the restore would
// undo the new hatch's hiding.
void Gacha_Info::RaiseClosed() {
  ostrel::StaticBus<Event_Gacha_Complete>::Post(nullptr);
  Gacha_Static::OnInfoClosed().Raise();
}

void Gacha_Info::Close() {
  if (_isClosed) return;
  _isClosed = true;
  _sequence.Kill();

  if (Gacha_Static::IsModeAuto()) {
    // The next egg follows at once; the revealed pet stays until its hatch cleans the stage.
    if (engine::SceneObject* root = _root.Get()) root->SetActive(false);
    // Comes last, because a listener may start the next hatch from inside this call, and that
    // hatch may call Show again.
    RaiseClosed();
    return;
  }

  const float duration = FactoryGacha::GachaCloseDuration();
  const engine::Curve& curve = FactoryGacha::GachaCloseCurve();
  engine::Ref<Gacha_Info> self(this);
  engine::Sequence s = engine::tween::NewSequence();
  if (engine::RectTransform* rect = RootRectTrans()) {
    engine::RectTransform* parent = rect->Owner().Parent() ? rect->Owner().Parent()->GetTransform().AsRect() : nullptr;
    // One full parent height moves the panel off its area; without a parent rect its own height
    // has to do.
    const float height = parent ? parent->Rect().Height() : rect->Rect().Height();
    engine::Ref<engine::RectTransform> r(rect);
    s.Append(engine::tween::AnchorMove(
                 *rect, [r] { return r ? r->AnchoredPosition() : glm::vec2(0); },
                 [r](const glm::vec2& v) {
                   if (r) r->SetAnchoredPosition(v);
                 },
                 rect->AnchoredPosition() - glm::vec2(0, height), duration)
                 .SetEase(curve));
  } else {
    s.AppendInterval(duration);
  }
  Pet* pet = nullptr;
  engine::Camera* cam = engine::Camera::Main();
  engine::Ref<engine::SceneObject> petRef;
  if (Gacha_Manager::hasInstance() && Gacha_Manager::TryGetPet(pet) && cam) {
    // Straight down the view by its full height at the pet's depth: just out of sight.
    engine::Transform& c = cam->GetTransform();
    const float depth = glm::dot(pet->GetTransform().Position() - c.Position(), c.Forward());
    // The visible height at a depth is 2 * depth * tan(fov / 2): at depth 5 with a 60 degree view
    // that is about 5.77 units.
    const float drop = 2 * depth * std::tan(glm::radians(cam->fieldOfView) / 2);
    s.Join(engine::tween::Move(pet->GetTransform(), pet->GetTransform().Position() - c.Up() * drop, duration)
               .SetEase(curve));
    petRef = engine::Ref<engine::SceneObject>(&pet->Owner());
  }
  // The pet is destroyed even when the panel itself has gone by then. petRef is empty if no pet
  // joined the slide.
  s.AppendCallback([self, petRef] {
    if (engine::SceneObject* p = petRef.Get()) engine::Engine().Destroy(*p);
    if (!self) return;
    if (engine::SceneObject* root = self->_root.Get()) root->SetActive(false);
    RaiseClosed();
  });
  s.SetTarget(*this);
  _sequence = s;
}

// Setting _isClosed makes a later Close return early, so no close event follows until the next
// Show.
void Gacha_Info::Hide() {
  _sequence.Kill();
  _isClosed = true;
  _isClaimable = false;
  if (engine::SceneObject* root = _root.Get()) root->SetActive(false);
}

void Gacha_Info::Mode_Changed(Gacha_Mode mode) {
  if (engine::Button* stop = _btnStopAuto.Get()) stop->Owner().SetActive(mode == Gacha_Mode::Auto);
}

// The blocker follows the hatch and not the panel, so it is already up while the egg shakes.
void Gacha_Info::InProgress_Changed(bool isInProgress) {
  if (engine::SceneObject* blocker = _goBlockControl.Get()) blocker->SetActive(isInProgress);
}

void Gacha_Info::StaticBus_Gacha_Exit(const Event_Gacha_Exit*) {
  Hide();
}

}  // namespace game
