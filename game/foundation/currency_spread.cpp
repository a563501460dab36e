/*
 * Credits currency and plays the burst of icons that illustrates it. AddCurrencyWithSpread changes
 * the wallet and then posts a start event, so the animation itself carries no money. Construct
 * stores the destination and curve offsets, then builds one master sequence from the icons' own
 * sequences, the backdrop fades and a completion step; SpawnItem reads those stored values, so
 * they have to be set first. The label plays on a second sequence, and destroying the object kills
 * both.
 */
#include "game/foundation/currency_spread.h"

#include <algorithm>
#include <cmath>

#include "engine/content/content_loader.h"
#include "engine/math/random.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/core/extensions_list.h"
#include "framework/core/utils_number.h"
#include "framework/presentation/audio/audio_manager.h"
#include "game/foundation/currency_spread_config.h"

namespace game {

void AddCurrencyWithSpread(CurrencyType type, double amount, CurrencySpreadMode mode, std::optional<glm::vec3> from) {
  ostrel::CValue<double>& wallet = DataCurrency::Get(type);
  // Credited before the burst is requested, so the balance does not depend on the animation being
  // played or finished.
  wallet.value(wallet.value() + amount);
  // With no origin given, the middle of the screen is used; a default screen size stands in when
  // there is no interface system.
  if (!from) {
    glm::ivec2 screen = engine::UiSystem::kDefaultScreenSize;
    if (engine::UiSystem* ui = engine::UiSystem::Find()) screen = ui->ScreenSize();
    from = glm::vec3(screen.x / 2, screen.y / 2, 0);
  }
  Currency_Spread_Info info;
  info.Type = type;
  info.Amount = amount;
  info.SpreadMode = mode;
  info.StartPosition = *from;
  info.IsOverlay = true;
  info.IsBlackScreen = false;
  ostrel::StaticBus<Event_Currency_SpreadStart>::Post(Event_Currency_SpreadStart(info));
}

VANTER_TYPE(game::CurrencySpread, "Game.CurrencySpread", engine::Behaviour);

namespace {
constexpr float kIconJitter = 100;      // pixels round each spawn point
constexpr int kRandomModeFactor = 3;    // icons per spawn point in Random mode
constexpr float kLabelScaleIn = 0.3f;   // seconds
constexpr float kLabelRise = 0.25f;     // units, over kLabelRiseTime
constexpr float kLabelRiseTime = 1;     // seconds
constexpr float kLabelFadeRise = 2.5f;  // units, over kLabelFadeTime
constexpr float kLabelFadeTime = 0.5f;  // seconds
constexpr int kPathResolution = 10;

glm::ivec2 ScreenSize() {
  if (engine::UiSystem* ui = engine::UiSystem::Find()) return ui->ScreenSize();
  return engine::UiSystem::kDefaultScreenSize;
}

glm::vec3 Jitter(glm::vec3 p) {
  // Moves the point in x and y only; z passes through unchanged.
  glm::vec2 offset = engine::Random::Shared().InsideUnitCircle() * kIconJitter;
  return {p.x + offset.x, p.y + offset.y, p.z};
}
}  // namespace

void CurrencySpread::Describe(engine::Fields<CurrencySpread>& fields) {
  fields.Add("_spawnPoints", &CurrencySpread::_spawnPoints)
      .Add("_spawnPointRoot", &CurrencySpread::_spawnPointRoot)
      .Add("_textCount", &CurrencySpread::_textCount)
      .Add("_textGroup", &CurrencySpread::_textGroup)
      .Add("_config", &CurrencySpread::_config)
      .Add("_randomSpawnRect", &CurrencySpread::_randomSpawnRect)
      .Add("_mode", &CurrencySpread::_mode);
}

std::vector<glm::vec3> CurrencySpread::GenerateUniformScreenPoints(int count) const {
  std::vector<glm::vec3> points;
  if (count <= 0) return points;
  glm::vec2 screen = ScreenSize();
  // The smallest square grid that holds count points. For 12 points the root is 3.46, so n is 4.
  // On a 1000 by 2000 screen with the default rectangle, cells are 200 by 300 and the first centre
  // is at (200, 350). Three rows are filled and the fourth stays empty.
  int n = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  float cellWidth = _randomSpawnRect.z * screen.x / n;
  float cellHeight = _randomSpawnRect.w * screen.y / n;
  // The rows need no bound of their own: n * n is at least count, so the points run out by row n
  // at the latest.
  for (int r = 0; static_cast<int>(points.size()) < count; ++r)
    for (int k = 0; k < n && static_cast<int>(points.size()) < count; ++k)
      points.emplace_back(_randomSpawnRect.x * screen.x + k * cellWidth + cellWidth / 2,
                          _randomSpawnRect.y * screen.y + r * cellHeight + cellHeight / 2, 0);
  return points;
}

void CurrencySpread::Construct(glm::vec3 start, glm::vec3 destination, double amount, bool isBlackScreen,
                               CurrencySpreadMode mode) {
  CurrencySpreadConfig* tuning = config();
  if (!tuning) {
    engine::Log::Error("{}: CurrencySpread has no _config", Owner().Path());
    return;
  }
  _mode = mode;
  _desination = destination;
  // The sign of the configured x offsets is ignored and set from the direction of travel. An x of
  // 200 in both offsets becomes +200 at the start and -200 at the end when flying right, and the
  // reverse when flying left, so each control point leans towards the other end. Equal x positions
  // count as flying left.
  bool rightwards = start.x < destination.x;
  _controlStart = tuning->controlStart();
  _controlStart.x = rightwards ? std::abs(_controlStart.x) : -std::abs(_controlStart.x);
  _controlEnd = tuning->controlEnd();
  _controlEnd.x = rightwards ? -std::abs(_controlEnd.x) : std::abs(_controlEnd.x);

  engine::Transform* root = _spawnPointRoot.Get();
  if (!root) root = &Owner().GetTransform();
  // Moved before the spawn points are read below, so points placed under this root are read at
  // their new positions. Zeroing the local z afterwards keeps the root in its parent's plane.
  root->SetPosition(start);
  glm::vec3 local = root->LocalPosition();
  root->SetLocalPosition({local.x, local.y, 0});

  engine::RawImage* backdrop = GetComponent<engine::RawImage>();
  // Read before the colour is cleared below, because this alpha is the level the fade-in has to
  // reach.
  float backdropAlpha = backdrop ? backdrop->GetColor().a : 0;
  if (backdrop) {
    if (isBlackScreen) backdrop->SetColor(engine::Color(0, 0, 0, 0));
    backdrop->SetEnabled(isBlackScreen);
  }

  // At least one, so a burst without spawn points still flies one icon, or three in Random mode.
  int points = std::max<int>(1, static_cast<int>(_spawnPoints.size()));
  int count = mode == CurrencySpreadMode::Random ? points * kRandomModeFactor : points;
  // Spreads the starts over the sequence duration: 6 icons over 0.5 seconds start 0.1 apart, the
  // last at 0.5. The lower bound of 1 avoids dividing by zero for a single icon.
  float stagger = tuning->sequenceDuration() / std::max(count - 1, 1);

  engine::Ref<engine::RawImage> backdropRef(backdrop);
  // The fades reach the backdrop through a handle, so a step that runs after it is gone changes
  // nothing.
  auto setAlpha = [backdropRef](float a) {
    if (engine::RawImage* image = backdropRef.Get()) {
      engine::Color c = image->GetColor();
      c.a = a;
      image->SetColor(c);
    }
  };
  auto getAlpha = [backdropRef] { return backdropRef ? backdropRef->GetColor().a : 0.0f; };

  _sequence = engine::tween::NewSequence().SetTarget(Owner());
  _sequence.AppendInterval(tuning->sequenceDelay());
  // The backdrop's fades run whether it shows or not: the fade-out is part of the burst's length.
  if (backdrop)
    _sequence.Insert(
        0, engine::tween::Fade(*backdrop, getAlpha, setAlpha, backdropAlpha, tuning->fadeInDuration()).From(0.0f));

  // Shuffled so that the icons do not leave the spawn points in the same order each time.
  ostrel::ExtensionsList::Shuffle(_spawnPoints);
  if (mode == CurrencySpreadMode::Random) {
    // Yields exactly count points, which keeps the index in the loop below in range.
    _cachedGridPoints = GenerateUniformScreenPoints(count);
    ostrel::ExtensionsList::Shuffle(_cachedGridPoints);
  }
  for (int i = 0; i < count; ++i) {
    glm::vec3 spawn;
    if (mode == CurrencySpreadMode::Random) {
      spawn = _cachedGridPoints[static_cast<size_t>(i)];
    } else if (!_spawnPoints.empty() && _spawnPoints[static_cast<size_t>(i) % _spawnPoints.size()]) {
      spawn = _spawnPoints[static_cast<size_t>(i) % _spawnPoints.size()]->Position();
    } else {
      spawn = start;  // no spawn points: the origin itself
    }
    // SpawnItem creates its icon immediately, so all icons exist once this loop ends; only their
    // movement is staggered.
    _sequence.Insert(stagger * static_cast<float>(i), SpawnItem(spawn, mode));
  }
  if (backdrop) {
    _sequence.Append(engine::tween::Fade(*backdrop, getAlpha, setAlpha, 0.0f, tuning->fadeOutDuration()));
  } else {
    // An interval of the same length replaces the missing fade, so the end event comes no earlier
    // without a backdrop.
    _sequence.AppendInterval(tuning->fadeOutDuration());
  }
  engine::Ref<CurrencySpread> self(this);
  CurrencyType type = tuning->type();
  _sequence.OnComplete([self, type] {
    // Posted before the object is destroyed. The handle is read afterwards because a listener may
    // already have removed the burst.
    ostrel::StaticBus<Event_Currency_SpreadEnd>::Post(Event_Currency_SpreadEnd(type));
    if (CurrencySpread* spread = self.Get()) engine::Engine().Destroy(spread->Owner());
  });

  if (engine::CanvasGroup* group = _textGroup.Get()) {
    // The label has to be in place before PlayText, which takes its starting height from the
    // current position.
    group->GetTransform().SetPosition(start);
    if (engine::Text* text = _textCount.Get())
      text->SetText("+" + ostrel::UtilsNumber::FormatVN_CompactRounded(amount, 2));
    // The label is shown in FixedPoints mode only.
    group->Owner().SetActive(mode == CurrencySpreadMode::FixedPoints);
    PlayText();
  }
}

engine::Sequence CurrencySpread::SpawnItem(glm::vec3 spawnPosition, CurrencySpreadMode mode) {
  // Dereferenced without a check: Construct, the caller, has already returned if there is no
  // config.
  CurrencySpreadConfig& tuning = *config();
  engine::Transform* root = _spawnPointRoot ? _spawnPointRoot.Get() : &Owner().GetTransform();
  engine::SceneObject& icon = engine::ContentLoader::Instantiate(tuning.prefab(), &root->Owner());
  ++_iconCount;
  engine::Transform& t = icon.GetTransform();
  glm::vec3 p = Jitter(spawnPosition);
  engine::Sequence item = engine::tween::NewSequence().SetTarget(icon);
  if (mode == CurrencySpreadMode::Random) {
    glm::ivec2 screen = ScreenSize();
    // Random icons burst out of the screen centre, moving and growing together in a third of the
    // scale time: 0.6 seconds configured gives 0.2. In the other mode an icon grows on the spot
    // for the full time.
    t.SetPosition({static_cast<float>(screen.x / 2), static_cast<float>(screen.y / 2), 0});
    item.Append(engine::tween::Move(t, p, tuning.scaleDuration() / 3).SetEase(engine::Ease::OutSine));
    item.Join(engine::tween::Scale(t, 1.0f, tuning.scaleDuration() / 3).From(0.0f).SetEase(tuning.scaleEase()));
  } else {
    t.SetPosition(p);
    item.Append(engine::tween::Scale(t, 1.0f, tuning.scaleDuration()).From(0.0f).SetEase(tuning.scaleEase()));
  }
  // Keeps the icon invisible while it waits for its staggered turn.
  t.SetLocalScale(glm::vec3(0));
  // A random tilt, which the rotation joined to the flight turns back to zero by arrival.
  t.SetLocalEulerAngles({0, 0, static_cast<float>(engine::Random::Shared().Range(-30, 30))});
  item.AppendInterval(tuning.flyDelay());
  // Two yoyo loops move the icon down and back up to p, the point from which the flight's first
  // control is measured.
  item.Append(engine::tween::Move(t, p + glm::vec3(0, -tuning.backDistance(), 0), tuning.backDuration())
                  .SetLoops(2, engine::LoopType::Yoyo));
  // A cubic Bezier group: the end point, then the control near the start, then the one near the end.
  std::vector<glm::vec3> path = {_desination, p + _controlStart, _desination + _controlEnd};
  engine::Tween flight =
      engine::tween::Path(t, path, tuning.flyDuration(), engine::PathType::CubicBezier, false, kPathResolution);
  // A config without curve keys leaves the tween's own easing in place.
  if (!tuning.flyCurve().Empty()) flight.SetEase(tuning.flyCurve());
  item.Append(flight);
  item.Join(engine::tween::LocalRotate(t, glm::vec3(0), tuning.flyDuration()));
  engine::Ref<engine::SceneObject> iconRef(&icon);
  engine::Ref<CurrencySpread> self(this);
  item.AppendCallback([iconRef, self] {
    CurrencySpread* spread = self.Get();
    engine::SceneObject* arrived = iconRef.Get();
    if (!spread || !arrived) return;
    // Hidden, not destroyed, since its position is still needed to place the arrival effect.
    arrived->SetActive(false);
    CurrencySpreadConfig* c = spread->config();
    if (!c) return;
    if (!c->vfxEnd().empty()) {
      engine::SceneObject& vfx = engine::ContentLoader::Instantiate(c->vfxEnd(), &spread->Owner());
      vfx.GetTransform().SetPosition(arrived->GetTransform().Position());
    }
    // Runs for each icon, so a burst of six plays the sound six times.
    if (c->sfxEnd()) ostrel::AudioManager::Play(c->sfxEnd());
  });
  return item;
}

void CurrencySpread::PlayText() {
  engine::CanvasGroup* group = _textGroup.Get();
  if (!group) return;
  engine::Transform& t = group->GetTransform();
  // Both moves below aim at heights counted from this one base. With y at 10, the label reaches
  // 10.25 after one second and then 12.5 in half a second, so the second move covers 2.25.
  float y = _textCount ? _textCount->GetTransform().Position().y : t.Position().y;
  engine::Ref<engine::CanvasGroup> groupRef(group);
  _sequenceText = engine::tween::NewSequence().SetTarget(group->Owner());
  _sequenceText.Append(engine::tween::Scale(t, 1.0f, kLabelScaleIn).From(0.0f).SetEase(engine::Ease::Linear));
  _sequenceText.Append(engine::tween::MoveY(t, y + kLabelRise, kLabelRiseTime).SetEase(engine::Ease::Linear));
  _sequenceText.Append(engine::tween::MoveY(t, y + kLabelFadeRise, kLabelFadeTime).SetEase(engine::Ease::Linear));
  // Joined to the last rise, so the label fades out only while it moves fast; the whole label
  // takes 0.3 + 1 + 0.5 = 1.8 seconds.
  _sequenceText.Join(engine::tween::Fade(
                         group->Owner(), [groupRef] { return groupRef ? groupRef->Alpha() : 0.0f; },
                         [groupRef](float a) {
                           if (groupRef) groupRef->SetAlpha(a);
                         },
                         0.0f, kLabelFadeTime)
                         .SetEase(engine::Ease::Linear));
}

void CurrencySpread::OnDestroy() {
  // Also reached at the normal end, since completion destroys the object. Killing both sequences
  // keeps their steps from running on after the burst is gone.
  _sequence.Kill();
  _sequenceText.Kill();
}

}  // namespace game
