/*
 * Fits, fills and presents reward pictures. The sizing step works on whatever sprite the image
 * already holds, so a caller sets the icon first and limits its size after. The pet presentation
 * is the last step, run from the popup's close callback set up in the header.
 */
#include "game/collections/rewards/reward_icon.h"

#include <algorithm>

#include "engine/core/text_format.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/collections/eggs/gacha_manager.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/model_thumbnails.h"
#include "game/foundation/pet_config.h"

namespace game {

void ApplyThumbnailSizeLimit(engine::Image& image, float maxWidth, float maxHeight) {
  if (!image.HasSprite()) return;
  auto* rect = image.Owner().GetComponent<engine::RectTransform>();
  if (!rect) return;
  const glm::vec2 authored = rect->SizeDelta();
  image.SetNativeSize();
  const glm::vec2 size = rect->SizeDelta();
  if (size.x <= 0 || size.y <= 0) {  // an empty sprite keeps the authored size
    rect->SetSizeDelta(authored);
    return;
  }
  // The 1 in the minimum stops small sprites from growing. In a 150 by 150 box, a 300 by 200
  // sprite gets min(0.5, 0.75, 1) = 0.5 and becomes 150 by 100.
  const float k = std::min({maxWidth / size.x, maxHeight / size.y, 1.0f});
  rect->SetSizeDelta(size * k);
}

void ShowRewardIcon(engine::Image& image, const std::string& thumbnail, const Pet_Config* pet) {
  // A null pet also takes this branch, so the model path below can dereference it.
  if (!thumbnail.empty() || !pet) {
    image.SetSprite(std::shared_ptr<engine::Sprite>());
    image.SetSprite(thumbnail);
    return;
  }
  ModelThumbnails::Apply(image, pet->Thumbnail, pet->AssetReference.path);
}

void ShowPetAfterClose(bool reveal, Pet_Config* pet) {
  if (!pet || engine::Engine().IsQuitting()) return;
  if (reveal) {
    Gacha_Manager::ShowReceivePet(pet);
    return;
  }
  ostrel::UINotificationText::Push(engine::TextFormat::Format(GameConstants::MsgReceivePet, pet->Name));
}

}  // namespace game
