#include "game/foundation/model_thumbnails.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_texture.h"

namespace game {

namespace {

constexpr int kThumbnailPixels = 256;
/// Pictures share pages of this many pixels a side, so a grid of different pets draws in one call, not one each.
/// The squares need no gutter between them: a drawing is fitted with a clear margin inside its square, so the
/// filtering at a square's edge reads clear pixels on either side.
constexpr int kPagePixels = 1024;
constexpr int kPageColumns = kPagePixels / kThumbnailPixels;
constexpr int kPageSlots = kPageColumns * kPageColumns;

/// The drawn pictures, one per template. A module of its own, added after the renderer, so it is let go
/// before the renderer and the GL context that its textures belong to.
class ThumbnailCache : public engine::RuntimeModule {
 public:
  struct Entry {
    engine::TextureHandle texture;           // the page it is drawn on
    std::shared_ptr<engine::Sprite> sprite;  // its square of the page; null: the template had nothing to draw
  };
  struct Page {
    engine::TextureHandle texture;             // owns the GL texture
    std::shared_ptr<engine::UiTexture> shown;  // the same texture as the interface draws it
    int used = 0;                              // squares taken, filled row by row from the bottom left
  };
  /// The page with a free square, a new one when all are full; null when no texture can be made.
  Page* FreePage(engine::Renderer& renderer) {
    if (pages.empty() || pages.back().used == kPageSlots) {
      Page page;
      page.texture = renderer.CreateTexture(kPagePixels, kPagePixels);
      if (!page.texture) return nullptr;
      page.shown = engine::UiTexture::External(page.texture->GlName(), kPagePixels, kPagePixels);
      pages.push_back(std::move(page));
    }
    return &pages.back();
  }
  static ThumbnailCache* Find() {
    return engine::Runtime::Exists() ? engine::Runtime::Current().FindModule<ThumbnailCache>() : nullptr;
  }
  static ThumbnailCache& Get() {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (ThumbnailCache* cache = runtime.FindModule<ThumbnailCache>()) return *cache;
    return runtime.AddModule(std::make_unique<ThumbnailCache>());
  }
  /// Whether this frame may still draw a thumbnail; counts the drawing when it may.
  bool TakeDraw() {
    uint64_t frame = engine::Engine().GetTime().frameCount;
    if (frame == lastDrawFrame) return false;
    lastDrawFrame = frame;
    return true;
  }
  /// The next waiting template, drawn for every image still waiting for it.
  void AfterUpdate() override;

  std::map<std::string, Entry> entries;
  /// Images waiting, by object id: the image and the template it last asked for.
  std::map<uint64_t, std::pair<engine::Ref<engine::Image>, std::string>> pending;
  /// Templates to draw ahead of their first use, in the frames no image waits.
  std::deque<std::string> ahead;
  uint64_t lastDrawFrame = UINT64_MAX;
  std::vector<Page> pages;
};

/// Every enabled mesh renderer of the template's copy, placed relative to its root and tinted, as one mesh.
engine::MeshData MergeModels(const engine::SceneObject& root) {
  engine::MeshData merged;
  glm::mat4 toRoot = root.GetTransform().WorldToLocal();
  for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::Model* model = renderer->model.Get();
    if (!model || !renderer->Owner().ActiveSelf() || !renderer->IsEnabled()) continue;
    merged.Append(model->Mesh(), toRoot * renderer->GetTransform().LocalToWorld(), renderer->tint.Vec());
  }
  merged.RecomputeBounds();
  return merged;
}

void PrefetchTemplate(const std::string& templatePath) {
  try {
    engine::ContentLoader::Prefetch(templatePath);
  } catch (const engine::ContentError&) {
    // Drawing it reports the path.
  }
}

ThumbnailCache::Entry Draw(ThumbnailCache& cache, engine::Renderer& renderer, const std::string& templatePath) {
  ThumbnailCache::Entry entry;
  engine::Scene& scene = engine::Runtime::Current().ActiveScene();
  // The copy stays under an inactive holder: none of its components wakes, and it is gone at the frame's end.
  engine::SceneObject& holder = scene.CreateObject("ThumbnailStage");
  holder.SetActive(false);
  try {
    engine::SceneObject& copy = engine::ContentLoader::Instantiate(templatePath, &holder);
    engine::MeshData mesh = MergeModels(copy);
    ThumbnailCache::Page* page = mesh.indices.empty() ? nullptr : cache.FreePage(renderer);
    if (page) {
      std::shared_ptr<engine::Model> model = engine::Model::FromMesh(std::move(mesh), templatePath);
      const glm::ivec2 square(page->used % kPageColumns, page->used / kPageColumns);
      if (renderer.RenderModelInto(*model, *page->texture, square * kThumbnailPixels, kThumbnailPixels)) {
        page->used++;
        entry.texture = page->texture;
        entry.sprite = std::make_shared<engine::Sprite>();
        entry.sprite->path = templatePath;
        entry.sprite->texture = page->shown;
        entry.sprite->size = glm::vec2(static_cast<float>(kThumbnailPixels));
        entry.sprite->uvMin = glm::vec2(square) / static_cast<float>(kPageColumns);
        entry.sprite->uvMax = glm::vec2(square + 1) / static_cast<float>(kPageColumns);
      }
    }
  } catch (const std::exception& error) {
    engine::Log::Error("thumbnail of {}: {}", templatePath, error.what());
  }
  engine::Engine().Destroy(holder);
  return entry;
}

}  // namespace

void ThumbnailCache::AfterUpdate() {
  std::erase_if(pending, [](const auto& p) { return !p.second.first; });
  engine::Renderer* renderer = engine::Renderer::Find();
  if (!renderer || !renderer->IsReady()) return;
  if (pending.empty()) {
    while (!ahead.empty() && entries.contains(ahead.front())) ahead.pop_front();
    if (ahead.empty() || !TakeDraw()) return;
    const std::string templatePath = std::move(ahead.front());
    ahead.pop_front();
    entries.emplace(templatePath, Draw(*this, *renderer, templatePath));
    return;
  }
  if (!TakeDraw()) return;
  const std::string templatePath = pending.begin()->second.second;
  auto it = entries.find(templatePath);
  if (it == entries.end()) it = entries.emplace(templatePath, Draw(*this, *renderer, templatePath)).first;
  for (auto p = pending.begin(); p != pending.end();) {
    if (p->second.second != templatePath) {
      ++p;
      continue;
    }
    if (it->second.sprite) p->second.first->SetSprite(it->second.sprite);
    p = pending.erase(p);
  }
}

void ModelThumbnails::Apply(engine::Image& image, const std::string& thumbnail, const std::string& templatePath) {
  ThumbnailCache* waiting = ThumbnailCache::Find();
  if (waiting) waiting->pending.erase(image.Id());  // an earlier request of this image is overtaken
  if (!thumbnail.empty()) {
    image.SetSprite(thumbnail);
    return;
  }
  if (templatePath.empty()) return;
  engine::Renderer* renderer = engine::Renderer::Find();
  if (!renderer || !renderer->IsReady()) return;
  ThumbnailCache& cache = ThumbnailCache::Get();
  auto it = cache.entries.find(templatePath);
  if (it == cache.entries.end()) {
    if (!cache.TakeDraw()) {
      cache.pending[image.Id()] = {engine::Ref<engine::Image>(image), templatePath};
      PrefetchTemplate(templatePath);  // parsed by the time its turn to be drawn comes
      return;
    }
    it = cache.entries.emplace(templatePath, Draw(cache, *renderer, templatePath)).first;
  }
  if (it->second.sprite) image.SetSprite(it->second.sprite);
}

}  // namespace game

namespace game {

void ModelThumbnails::Prepare(const std::string& thumbnail, const std::string& templatePath) {
  if (!thumbnail.empty() || templatePath.empty()) return;
  engine::Renderer* renderer = engine::Renderer::Find();
  if (!renderer || !renderer->IsReady()) return;
  ThumbnailCache& cache = ThumbnailCache::Get();
  if (cache.entries.contains(templatePath) ||
      std::find(cache.ahead.begin(), cache.ahead.end(), templatePath) != cache.ahead.end())
    return;
  cache.ahead.push_back(templatePath);
  PrefetchTemplate(templatePath);
}

namespace {
/// The cached drawing of `templatePath`, or nullptr when it was never drawn.
const ThumbnailCache::Entry* Cached(const std::string& templatePath) {
  ThumbnailCache* cache = ThumbnailCache::Find();
  if (!cache) return nullptr;
  auto it = cache->entries.find(templatePath);
  return it == cache->entries.end() ? nullptr : &it->second;
}
}  // namespace

engine::TextureHandle ModelThumbnails::TextureOf(const std::string& templatePath) {
  const ThumbnailCache::Entry* entry = Cached(templatePath);
  return entry ? entry->texture : nullptr;
}

std::shared_ptr<engine::Sprite> ModelThumbnails::SpriteOf(const std::string& templatePath) {
  const ThumbnailCache::Entry* entry = Cached(templatePath);
  return entry ? entry->sprite : nullptr;
}

size_t ModelThumbnails::PendingCount() {
  ThumbnailCache* cache = ThumbnailCache::Find();
  return cache ? cache->pending.size() : 0;
}

}  // namespace game
