/*
 * Shows a damage number and runs it through its life: place and fill the text, play the hit sound,
 * animate, then return to the pool. Present fills in the label and badge for both variants, and
 * the presets add their tweens to the shared _sequence field. Completion of that sequence is what
 * triggers ReleaseToPool, so a sequence must be built and run for the text to be given back.
 */
#include "framework/presentation/floating/text_damage.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/pool_prefab.h"
#include "framework/core/utils_number.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"

namespace ostrel {

VANTER_TYPE(ostrel::TextDamageBase, "Ostrel.Module.TextDamageBase", ostrel::UI_TextBase_Floating);
VANTER_TYPE(ostrel::TextDamage, "Ostrel.Module.TextDamage", ostrel::TextDamageBase);
VANTER_TYPE(ostrel::Text_Damage_Alt, "Ostrel.Module.Text_Damage_Alt", ostrel::TextDamageBase);
VANTER_TYPE(ostrel::TextWorldFloating, "Ostrel.Module.TextWorldFloating", ostrel::UI_TextBase_Floating);

void TextDamageBase::Describe(engine::Fields<TextDamageBase>& fields) {
  fields.Add("_imgCritical", &TextDamageBase::_imgCritical)
      .Add("_sprCritical", &TextDamageBase::_sprCritical)
      .Add("_normalColor", &TextDamageBase::_normalColor)
      .Add("_criticalColor", &TextDamageBase::_criticalColor)
      .Add("_liveTime", &TextDamageBase::_liveTime)
      .Add("_poolConfig", &TextDamageBase::_poolConfig)
      .Add("_sfxGetHit", &TextDamageBase::_sfxGetHit)
      .Add("_animations", &TextDamageBase::_animations);
}

void TextDamageBase::OnDestroy() {
  _sequence.Kill();
}

void TextDamageBase::PlaceAt(const glm::vec3& position) {
  // A rectangle adopts a position written from outside only once it has been laid out.
  if (engine::RectTransform* rect = GetTransform().AsRect()) rect->Sync();
  GetTransform().SetPosition(position);
}

void TextDamageBase::Present(int damage, const glm::vec3& position, bool isCrit) {
  PlaceAt(position);
  if (engine::Text* label = text()) {
    label->SetText(UtilsNumber::Format(static_cast<double>(damage)));
    label->SetColor(isCrit ? _criticalColor : _normalColor);
  }
  if (_imgCritical) {
    _imgCritical->SetEnabled(isCrit);
    _imgCritical->SetSprite(_sprCritical);
  }
}

void TextDamageBase::PlayHitSound() {
  if (_sfxGetHit) AudioManager::Play(_sfxGetHit.Get());
}

void TextDamageBase::ReleaseToPool() {
  if (_poolConfig) {
    PoolPrefabGlobal::Release(*_poolConfig, Owner());
  } else {
    // Without a pool configured, the text is just deactivated and can be shown again by its
    // holder.
    Owner().SetActive(false);
  }
}

void TextDamage::Show(int damage, const glm::vec3& position, bool isCrit) {
  // Placing comes before the sequence is built because TextAnimationMove reads the text's position
  // while making its tween.
  PlaceAt(position);
  const bool fresh = !_sequence;
  if (fresh) {
    engine::Ref<TextDamage> self(this);
    _sequence = engine::tween::NewSequence();
    // Auto-kill is off so that the finished sequence survives for the next show to restart.
    _sequence.SetTarget(*this).SetAutoKill(false);
    // The sound is part of the sequence, so a restart plays it again without a separate call. The
    // callback tests its reference first and does nothing once the text is gone.
    _sequence.AppendCallback([self] {
      if (self) self->PlayHitSound();
    });
    // The interval keeps a text without presets visible for its live time. With presets, the
    // sequence lasts until the latest one ends: a live time of 3 and a single range of (0, 0.5)
    // complete after 1.5 s.
    if (_animations.empty()) {
      _sequence.AppendInterval(liveTime());
    } else {
      for (const std::shared_ptr<TextAnimation>& animation : _animations)
        if (animation) animation->Apply(*this, _sequence);
    }
    _sequence.OnComplete([self] {
      if (self) self->ReleaseToPool();
    });
  }
  Present(damage, position, isCrit);
  // A new sequence plays from its start by itself; rewinding it before its first update would put the tweens at
  // start values they have not read yet.
  if (!fresh) _sequence.Restart(true);
  _sequence.PlayForward();
}

void Text_Damage_Alt::Show(int damage, const glm::vec3& position, bool isCrit) {
  Present(damage, position, isCrit);
  PlayHitSound();
  // The previous sequence goes before a new one is built, so two never drive the same text at
  // once.
  _sequence.Kill();
  engine::Ref<Text_Damage_Alt> self(this);
  _sequence = engine::tween::NewSequence();
  _sequence.SetTarget(*this).SetLoops(1, engine::LoopType::Restart).SetEase(engine::Ease::Linear).SetUpdate(true);
  if (_animations.empty()) {
    _sequence.AppendInterval(liveTime());
  } else {
    for (const std::shared_ptr<TextAnimation>& animation : _animations)
      if (animation) animation->ApplyAlt(*this, _sequence);
  }
  _sequence.OnComplete([self] {
    if (self) self->ReleaseToPool();
  });
}

}  // namespace ostrel
