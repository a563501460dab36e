#pragma once
// The icon of a reward card or wheel segment (the reward's sprite, or for a pet without one the drawing of its
// model, at its native size shrunk to fit a box), and the presentation of a reward pet after its popup.

#include <string>

#include "engine/object/object.h"
#include "framework/presentation/popup/popup.h"

namespace engine {
class Image;
}

namespace game {

class Pet_Config;

/// Native size, then scaled by min(maxWidth / width, maxHeight / height, 1); nothing without a sprite or with
/// an empty one.
void ApplyThumbnailSizeLimit(engine::Image& image, float maxWidth, float maxHeight);
/// Shows `thumbnail` (a sprite path), or the model of `pet` when that is empty.
void ShowRewardIcon(engine::Image& image, const std::string& thumbnail, const Pet_Config* pet);
/// A reward pet, already in the inventory, once its popup has closed: revealed when `reveal` (the popup closed
/// by itself), else only named in a toast (the popup went with its scene, or the game is quitting).
void ShowPetAfterClose(bool reveal, Pet_Config* pet);
/// Closes `popup` and, once it has closed, shows `pet`: revealed, or only named when `owner` (a reward popup
/// with a Destroying() flag) went with its scene meanwhile.
template <class Owner>
void CloseThenShowPet(ostrel::Popup& popup, Owner& owner, Pet_Config* pet) {
  engine::Ref<Owner> self(&owner);
  engine::Ref<Pet_Config> ref(pet);
  popup.onCloseEnd().Add(owner, [self, ref] { ShowPetAfterClose(self && !self->Destroying(), ref.Get()); });
  popup.Close();
}

}  // namespace game
