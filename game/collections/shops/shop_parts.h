/*
 * Builds a shop whose list, cells and detail panel talk over two bus records instead of holding
 * each other. The list creates the cells and posts a first selection; later a tapped cell posts
 * its own. Each cell then sets its selected mark and the panel loads the entry. Buying or
 * equipping changes the saved state first and then posts a refresh, on which cells and panel read
 * that state again. Subscriptions are made on creation or awake, so they exist before the list
 * posts from its start.
 */
#pragma once
// The three parts of a catalogue shop, shared by the wing shop and the skin shop: the list that builds one
// cell per catalogue entry and picks the first selection, the cell, and the detail panel that buys and equips.
// A Traits record names the catalogue, the saved block, the two bus records and what differs between the shops:
//
//   struct Traits {
//     using Config, Factory, Data, ItemSelected, Refresh, Item;
//     static const std::string& Name(const Config&);
//     static const std::string& MsgOrder();   // the toast when an item is bought out of order
//     static constexpr float kPopInDelay;     // seconds between the cells' entry pops; 0: no entry animation
//   };
//
// Everything runs on the main thread. Purchases pay coins from DataCurrency in one assignment.

#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/core/static_bus.h"
#include "framework/presentation/button/ui_button_base.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/collections/shops/shop_scroll.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/currency.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/model_thumbnails.h"

namespace game {

/// Shows an item's picture: its sprite, or a drawing of its model.
template <class Config>
void ShowItemThumbnail(const engine::Ref<engine::Image>& image, const Config& config) {
  if (engine::Image* i = image.Get()) ModelThumbnails::Apply(*i, config.Thumbnail, config.AssetReference.path);
}

// This helper and the next skip a reference that is unset or whose target is gone, so a layout may
// leave out parts it doesn't use.
inline void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

inline void SetLabel(const engine::Ref<engine::Text>& text, std::string_view value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

// ---- the cell ----

template <class Traits>
class ShopItem : public ostrel::UIButtonBase {
 public:
  using Config = typename Traits::Config;

  // Templated on the concrete cell type, so each shop's cell lists these members under its own
  // Fields while the member pointers stay those of the shared base.
  template <class D>
  static void DescribeFields(engine::Fields<D>& f) {
    f.template Add<engine::Ref<engine::Transform>>("_root", &ShopItem::_root)
        .template Add<engine::Ref<engine::Image>>("_thumbnail", &ShopItem::_thumbnail)
        .template Add<engine::Ref<engine::Text>>("_txtName", &ShopItem::_txtName)
        .template Add<engine::Ref<engine::SceneObject>>("_goSelected", &ShopItem::_goSelected)
        .template Add<engine::Ref<engine::SceneObject>>("_goEquipped", &ShopItem::_goEquipped)
        .template Add<engine::Ref<engine::SceneObject>>("_goLocked50", &ShopItem::_goLocked50)
        .template Add<engine::Ref<engine::SceneObject>>("_goLocked100", &ShopItem::_goLocked100);
  }

  Config* GetConfig() const { return _config.Get(); }

  // Binds the cell to its entry and draws it. The pop-in branch is chosen at compile time, so a
  // shop with a delay of 0 builds no tween at all.
  void Init(Config* config) {
    if constexpr (Traits::kPopInDelay > 0) {
      // The cells pop in one after another, by their place among their siblings.
      engine::Transform* root = _root.Get();
      // Zeroed at once because the tween starts only after its delay; without this the cell would
      // stand at full size while it waits.
      if (root) root->SetLocalScale(glm::vec3(0));
      _config = engine::Ref<Config>(config);
      InitGUI();
      if (root) {
        // With a delay of 0.05, the cell at sibling index 4 waits 0.2 seconds and ends its 0.25
        // second pop at 0.45. The index counts from 0, so the first cell starts at once.
        float delay = Traits::kPopInDelay * static_cast<float>(Owner().SiblingIndex());
        _tween = engine::tween::Scale(*root, 1.0f, kPopInSeconds)
                     .From(glm::vec3(0))
                     .SetEase(engine::Ease::OutBack)
                     .SetDelay(delay)
                     .SetTarget(*root);
      }
    } else {
      _config = engine::Ref<Config>(config);
      InitGUI();
    }
  }

  // Sets what stays fixed for the entry, then leaves the changing marks to Refresh. A cell with a
  // null entry keeps its authored look.
  void InitGUI() {
    Config* c = _config.Get();
    if (!c) return;
    ShowItemThumbnail(_thumbnail, *c);
    SetLabel(_txtName, Traits::Name(*c));
    Refresh();
  }

  // Reads the saved state afresh on each call and caches nothing, so it can run at any time after
  // Init.
  void Refresh() {
    Config* c = _config.Get();
    if (!c) return;
    SetShown(_goEquipped, Traits::Data::Current().value() == c->ID);
    bool unlocked = c->IsUnlocked();
    // At most one lock overlay shows: none for an owned entry, _goLocked50 for a locked one that
    // IsViewNext accepts, _goLocked100 for the other locked ones.
    bool viewNext = !unlocked && c->IsViewNext();
    SetShown(_goLocked50, viewNext);
    SetShown(_goLocked100, !unlocked && !viewNext);
  }

  engine::Ref<engine::Transform> _root;
  engine::Ref<engine::Image> _thumbnail;
  engine::Ref<engine::Text> _txtName;
  engine::Ref<engine::SceneObject> _goSelected;
  engine::Ref<engine::SceneObject> _goEquipped;
  engine::Ref<engine::SceneObject> _goLocked50;
  engine::Ref<engine::SceneObject> _goLocked100;

 protected:
  static constexpr float kPopInSeconds = 0.25f;

  void OnCreated() override {
    UIButtonBase::OnCreated();
    ostrel::StaticBus<typename Traits::ItemSelected>::Subscribe(this, &ShopItem::OnItemSelected);
    ostrel::StaticBus<typename Traits::Refresh>::Subscribe(this, &ShopItem::OnRefresh);
  }
  void OnDestroy() override {
    // The tween drives the root's scale, so it is stopped before the cell goes away in mid-pop.
    _tween.Kill();
    ostrel::StaticBus<typename Traits::ItemSelected>::Unsubscribe(this, &ShopItem::OnItemSelected);
    ostrel::StaticBus<typename Traits::Refresh>::Unsubscribe(this, &ShopItem::OnRefresh);
  }
  void Button_OnClick() override {
    Config* c = _config.Get();
    // A cell that is neither owned nor ready to unlock ignores the tap, and the current selection
    // stays.
    if (!c || !(c->IsUnlocked() || c->CanUnlock())) return;
    // The record lives on this stack frame, so a handler should keep the config it carries and not
    // the record's address.
    typename Traits::ItemSelected e(c);
    ostrel::StaticBus<typename Traits::ItemSelected>::Post(&e);
  }

 private:
  // Each cell hears each selection, including those of its siblings. Comparing the entry with its
  // own both lights the chosen cell and clears the one lit before; a null record clears the mark.
  void OnItemSelected(const typename Traits::ItemSelected* e) {
    Config* c = _config.Get();
    SetShown(_goSelected, e && c && e->Config == c && c->CanPreview());
  }
  void OnRefresh(const typename Traits::Refresh*) { Refresh(); }

  engine::Ref<Config> _config;
  engine::Tween _tween;
};

// ---- the detail panel ----

template <class Traits>
class ShopPreview : public engine::Behaviour {
 public:
  using Config = typename Traits::Config;

  template <class D>
  static void DescribeFields(engine::Fields<D>& f) {
    f.template Add<engine::Ref<engine::SceneObject>>("_root", &ShopPreview::_root)
        .template Add<engine::Ref<engine::Image>>("_thumbnail", &ShopPreview::_thumbnail)
        .template Add<engine::Ref<engine::Text>>("_txtName", &ShopPreview::_txtName)
        .template Add<engine::Ref<engine::Text>>("_txtDescription", &ShopPreview::_txtDescription)
        .template Add<engine::Ref<engine::Text>>("_txtEnergy", &ShopPreview::_txtEnergy)
        .template Add<engine::Ref<engine::Text>>("_txtCost", &ShopPreview::_txtCost)
        .template Add<engine::Ref<engine::Button>>("_btnUnlock", &ShopPreview::_btnUnlock)
        .template Add<engine::Ref<engine::Button>>("_btnEquip", &ShopPreview::_btnEquip)
        .template Add<engine::Ref<engine::SceneObject>>("_goEquipped", &ShopPreview::_goEquipped);
  }

  Config* GetConfig() const { return _config.Get(); }

  // Redraws the whole panel from the selected entry, and hides it when there is no entry or the
  // entry can't be previewed.
  void UpdateGUI() {
    Config* c = _config.Get();
    engine::SceneObject* root = _root.Get();
    if (!c || !c->CanPreview()) {
      if (root) root->SetActive(false);
      return;
    }
    if (root) root->SetActive(true);
    ShowItemThumbnail(_thumbnail, *c);
    SetLabel(_txtName, Traits::Name(*c));
    SetLabel(_txtDescription, c->Description);
    SetLabel(_txtEnergy, c->Energy);
    SetLabel(_txtCost, c->Cost);
    bool equipped = c->IsEquipped();
    bool unlocked = c->IsUnlocked();
    SetShown(_goEquipped, equipped);
    // The unlock button depends on ownership alone. An owned entry that isn't equipped offers the
    // equip button, and the equipped one shows only its mark.
    if (engine::Button* b = _btnUnlock.Get()) b->Owner().SetActive(!unlocked);
    if (engine::Button* b = _btnEquip.Get()) b->Owner().SetActive(!equipped && unlocked);
  }

  void ButtonUnlock_OnClick() {
    Config* c = _config.Get();
    if (!c) return;  // nothing on show: every item is bought
    // The order is checked before the price, so an entry that is both out of turn and too dear
    // gives the order message.
    if (!c->CanUnlock()) {
      ostrel::UINotificationText::Push(Traits::MsgOrder());
      return;
    }
    ostrel::CValue<double>& coins = DataCurrency::Get(CurrencyType::Coin);
    double cost = c->CostConverted();
    // An exact balance is enough: 500 coins against a cost of 500 passes and leaves 0.
    if (coins.value() < cost) {
      ostrel::UINotificationText::Push(GameConstants::MsgNotEnoughMoney);
      return;
    }
    coins.value(coins.value() - cost);
    c->SaveBest();
    c->Unlock();
    // Posted last, since the handlers read ownership back from the entry. They ignore the record,
    // so null will do. This panel is a subscriber too, which is how its own buttons switch over
    // after a purchase.
    ostrel::StaticBus<typename Traits::Refresh>::Post(nullptr);
  }

  // Doesn't test ownership itself; it relies on UpdateGUI showing the button only for an owned
  // entry.
  void ButtonEquip_OnClick() {
    Config* c = _config.Get();
    if (!c) return;
    c->Equip();
    ostrel::StaticBus<typename Traits::Refresh>::Post(nullptr);
  }

  engine::Ref<engine::SceneObject> _root;
  engine::Ref<engine::Image> _thumbnail;
  engine::Ref<engine::Text> _txtName;
  engine::Ref<engine::Text> _txtDescription;
  engine::Ref<engine::Text> _txtEnergy;
  engine::Ref<engine::Text> _txtCost;
  engine::Ref<engine::Button> _btnUnlock;
  engine::Ref<engine::Button> _btnEquip;
  engine::Ref<engine::SceneObject> _goEquipped;

 protected:
  // Subscribes on awake so that the selection the list posts from its start finds the panel
  // listening.
  void OnAwake() override {
    ostrel::StaticBus<typename Traits::ItemSelected>::Subscribe(this, &ShopPreview::OnItemSelected);
    ostrel::StaticBus<typename Traits::Refresh>::Subscribe(this, &ShopPreview::OnRefresh);
    if (engine::Button* b = _btnUnlock.Get()) b->onClick.AddListener(this, &ShopPreview::ButtonUnlock_OnClick);
    if (engine::Button* b = _btnEquip.Get()) b->onClick.AddListener(this, &ShopPreview::ButtonEquip_OnClick);
  }
  void OnDestroy() override {
    ostrel::StaticBus<typename Traits::ItemSelected>::Unsubscribe(this, &ShopPreview::OnItemSelected);
    ostrel::StaticBus<typename Traits::Refresh>::Unsubscribe(this, &ShopPreview::OnRefresh);
  }

 private:
  // Keeps only the config from the record, and a null record empties the panel. The entry is
  // stored before the redraw because UpdateGUI reads it.
  void OnItemSelected(const typename Traits::ItemSelected* e) {
    _config = engine::Ref<Config>(e ? e->Config : nullptr);
    UpdateGUI();
  }
  void OnRefresh(const typename Traits::Refresh*) { UpdateGUI(); }

  engine::Ref<Config> _config;
};

// ---- the list ----

template <class Traits>
class ShopList : public engine::Behaviour {
 public:
  using Config = typename Traits::Config;
  using Item = typename Traits::Item;

  template <class D>
  static void DescribeFields(engine::Fields<D>& f) {
    f.template Add<engine::Ref<engine::ScrollRect>>("_scrollRect", &ShopList::_scrollRect)
        .template Add<engine::Ref<engine::Transform>>("_content", &ShopList::_content)
        .template Add<std::string>("_item", &ShopList::_item)
        .template Add<engine::Ref<ostrel::Popup>>("_popup", &ShopList::_popup);
  }

  /// The shop's popup (the registry closes the shop through it).
  ostrel::Popup* Popup() const { return _popup.Get(); }
  // Holds the cells in catalogue order, filled once by OnStart and empty before that.
  const std::vector<engine::Ref<Item>>& Items() const { return _items; }

  /// Scrolls the list so the equipped item's cell shows, a quarter of a cell below the top.
  void ScrollToCurrent() {
    const std::string& current = Traits::Data::Current().value();
    // With nothing equipped there is no cell to look for, and the list stays where it is.
    if (current.empty()) return;
    for (const engine::Ref<Item>& ref : _items) {
      Item* item = ref.Get();
      if (!item || !item->GetConfig() || item->GetConfig()->ID != current) continue;
      engine::ScrollRect* scroll = _scrollRect.Get();
      engine::RectTransform* content = _content ? _content->AsRect() : nullptr;
      if (!scroll || !content) return;
      // Newly created cells have no settled positions yet. Both rebuilds must come before the
      // position and heights are read, or the scroll target would come from stale layout.
      if (auto* group = content->Owner().template GetComponent<engine::LayoutGroup>()) group->Rebuild();
      engine::UiSystem::RebuildLayout(content->Owner());
      engine::RectTransform* cell = item->GetTransform().AsRect();
      float y = item->GetTransform().LocalPosition().y;
      float h = cell ? cell->Rect().Height() : 0;
      scroll->SetVerticalNormalizedPosition(
          ScrollPositionFor(y, h, content->Rect().Height(), scroll->Viewport().Rect().Height()));
      return;
    }
  }

  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::Transform> _content;
  std::string _item;  ///< The cell template.
  engine::Ref<ostrel::Popup> _popup;

 protected:
  void OnAwake() override {
    // A popup assigned in the fields wins; otherwise the one on this same object is used, and
    // without either no close handlers are added.
    if (!_popup) _popup = engine::Ref<ostrel::Popup>(GetComponent<ostrel::Popup>());
    if (ostrel::Popup* p = _popup.Get()) {
      // The break follows a close the player made; a popup torn down with its scene asks for none.
      p->onCloseStart().Add(*this, [this] { _closing = true; });
      p->onCloseEnd().Add(*this, [this] {
        if (_closing) ShowInterstitial();
      });
    }
  }

  // Creates the cells in catalogue order, settles the first selection, then scrolls. A null
  // catalogue entry still gets a cell, and a template without the Item component leaves an object
  // that isn't tracked in _items.
  void OnStart() override {
    bool noneEquipped = Traits::Data::Current().value().empty();
    Item* candidate = nullptr;
    engine::SceneObject* parent = _content ? &_content->Owner() : &Owner();
    for (const auto& ref : Traits::Factory::Configs()) {
      Config* config = ref.Get();
      engine::SceneObject& cell = engine::ContentLoader::Instantiate(_item, parent);
      if (config) cell.SetName(config->ID);  // one name per cell, for the driver and the debug console
      Item* item = cell.GetComponent<Item>();
      if (!item) continue;
      item->Init(config);
      _items.push_back(engine::Ref<Item>(item));
      // With nothing equipped the first cell is taken. Otherwise a later match replaces an earlier
      // one, so if the second and third entries can both be unlocked, the third is selected.
      if (noneEquipped) {
        if (!candidate) candidate = item;
      } else if (config && config->CanUnlock()) {
        candidate = item;
      }
    }
    // Posted once, after the loop, when the choice is final and the cells exist to mark it. With
    // no candidate, nothing is posted.
    if (candidate && candidate->GetConfig()) {
      typename Traits::ItemSelected e(candidate->GetConfig());
      ostrel::StaticBus<typename Traits::ItemSelected>::Post(&e);
    }
    // Comes last because it searches _items. It aims at the equipped entry, which need not be the
    // one just selected.
    ScrollToCurrent();
  }

  void ShowInterstitial() { AdsHelper::ShowInterstitialBreak(AdsPlacement::UI_Popup_ShopWing_Close); }

 private:
  std::vector<engine::Ref<Item>> _items;
  // Set when the popup starts closing and read when it has closed; it is never set back.
  bool _closing = false;
};

}  // namespace game
