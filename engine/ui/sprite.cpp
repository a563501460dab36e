/*
 * Turns SVG files into premultiplied RGBA rasters and packs them into shared texture pages. Read
 * loads a file once and keeps its text, size and border; Info answers from that alone, while Get
 * picks a scale, rasterises the kept text, analyses the centre and places the pixels. Each stage
 * has its own map, and failures are remembered too, so a bad file is neither reopened nor logged
 * on every request. Clear drops only the rasters, so a later Get rasterises again without reading
 * the file.
 */
#include "engine/ui/sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr float kMinBucket = 0.125f;
constexpr float kMaxBucket = 8;
constexpr int kMaxRasterSide = 2048;

// The value of attribute `name` on the root <svg ...> element, or "".
std::string RootAttribute(const std::string& text, const std::string& name) {
  size_t start = text.find("<svg");
  if (start == std::string::npos) return {};
  size_t end = text.find('>', start);
  std::string tag = text.substr(start, end - start);
  // The leading whitespace keeps "width" from matching inside "stroke-width". Only double-quoted
  // values are found.
  std::regex re("\\s" + name + "\\s*=\\s*\"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(tag, m, re) ? m[1].str() : std::string();
}

std::vector<float> Numbers(const std::string& text) {
  std::vector<float> out;
  std::string s = text;
  std::replace(s.begin(), s.end(), ',', ' ');
  std::istringstream in(s);
  // The classic locale fixes the decimal point, so "0.5" reads the same under any user locale.
  in.imbue(std::locale::classic());
  float v;
  while (in >> v) out.push_back(v);
  return out;
}
}  // namespace

SpriteCache::SpriteCache(std::string contentDir) : contentDir(std::move(contentDir)) {}

float SpriteCache::Bucket(float pixelsPerUnit) {
  // Written as a negation so that NaN also ends here, along with zero and negative scales.
  if (!(pixelsPerUnit > 0)) return 1;
  // Rounds up to a power of two: 1.5 gives 2 and 3 gives 4. The small subtraction absorbs float
  // noise, so 2.0001 stays at 2 instead of doubling the raster to 4.
  float b = std::exp2(std::ceil(std::log2(pixelsPerUnit) - 1e-4f));
  return std::clamp(b, kMinBucket, kMaxBucket);
}

const SpriteCache::Header& SpriteCache::Read(const std::string& path) {
  auto it = headers.find(path);
  if (it != headers.end()) return it->second;
  // The entry is made before the file is opened, with ok false, so each early return below leaves
  // a cached failure. References into a std::map survive later insertions, so callers may hold the
  // result.
  Header& h = headers[path];
  std::ifstream file(contentDir + "/" + path, std::ios::binary);
  if (!file) {
    Log::Error("sprite {}: cannot open the file", path);
    return h;
  }
  std::ostringstream buffer;
  buffer << file.rdbuf();
  h.text = buffer.str();
  std::vector<float> box = Numbers(RootAttribute(h.text, "viewBox"));
  if (box.size() == 4) {
    // A view box is min x, min y, width, height: "0 0 64 32" gives 64 by 32.
    h.size = {box[2], box[3]};
  } else {
    std::vector<float> w = Numbers(RootAttribute(h.text, "width")), hh = Numbers(RootAttribute(h.text, "height"));
    if (!w.empty() && !hh.empty()) h.size = {w[0], hh[0]};
  }
  // Also catches a size still at zero because neither source gave one.
  if (!(h.size.x > 0 && h.size.y > 0)) {
    Log::Error("sprite {}: no view box or size on the svg element", path);
    return h;
  }
  std::vector<float> border = Numbers(RootAttribute(h.text, "data-border"));
  // With any other count of numbers the border stays zero and the sprite counts as having none.
  if (border.size() == 4) h.border = {border[0], border[1], border[2], border[3]};
  h.ok = true;
  return h;
}

namespace {
/// Whether every pixel inside `border` (fractions of the size: left, bottom, right, top; rows bottom-up) has
/// full alpha. A pixel of margin is left out on each side: filtering there reads the rim too.
bool CentreIsOpaque(const std::vector<uint8_t>& pixels, int width, int height, glm::vec4 border) {
  // Rounds inward: at width 64 with a left and right border of 0.25, columns 17 to 46 are tested.
  // An empty centre is reported as not opaque.
  const int x0 = static_cast<int>(std::ceil(border.x * static_cast<float>(width))) + 1;
  const int x1 = width - static_cast<int>(std::ceil(border.z * static_cast<float>(width))) - 1;
  const int y0 = static_cast<int>(std::ceil(border.y * static_cast<float>(height))) + 1;
  const int y1 = height - static_cast<int>(std::ceil(border.w * static_cast<float>(height))) - 1;
  if (x0 >= x1 || y0 >= y1) return false;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (pixels[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4 + 3] < 255) return false;
  return true;
}

/// Whether every pixel that filtering reads for the centre inside `border` has one opaque colour: the centre
/// and a pixel beyond it on each side. Sets `colour` (straight alpha, 0..1) when so.
bool CentreIsFlat(const std::vector<uint8_t>& pixels, int width, int height, glm::vec4 border, glm::vec4& colour) {
  // Rounds outward, the opposite of CentreIsOpaque: the same 64-pixel example tests columns 15 to
  // 48, kept within the image.
  const int x0 = std::max(0, static_cast<int>(std::floor(border.x * static_cast<float>(width))) - 1);
  const int x1 = std::min(width, width - static_cast<int>(std::floor(border.z * static_cast<float>(width))) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(border.y * static_cast<float>(height))) - 1);
  const int y1 = std::min(height, height - static_cast<int>(std::floor(border.w * static_cast<float>(height))) + 1);
  if (x0 >= x1 || y0 >= y1) return false;
  const uint8_t* first = &pixels[(static_cast<size_t>(y0) * width + static_cast<size_t>(x0)) * 4];
  if (first[3] < 255) return false;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!std::equal(first, first + 4, &pixels[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4]))
        return false;
  // The pixels are premultiplied, but at alpha 255 that equals straight alpha, so no division is
  // needed.
  colour = glm::vec4(first[0], first[1], first[2], first[3]) / 255.0f;
  return true;
}
}  // namespace

const Sprite* SpriteCache::Info(const std::string& path) {
  auto it = infos.find(path);
  if (it != infos.end()) return &it->second;
  const Header& h = Read(path);
  if (!h.ok) return nullptr;
  // This entry carries only path, size and border; its texture stays null. The returned pointer
  // remains valid as the map grows.
  Sprite& s = infos[path];
  s.path = path;
  s.size = h.size;
  s.border = h.border;
  return &s;
}

bool SpriteCache::PlaceInPage(Sprite& sprite, const std::vector<uint8_t>& pixels, int width, int height) {
  constexpr int kGutter = 2;  // repeated edge pixels, so filtering at a sprite's edge never reads a neighbour
  int w = width + 2 * kGutter, h = height + 2 * kGutter;
  // A side above 1024 with its gutters, so above 1020 without them, is refused before the sprite
  // is touched; Get then gives it its own texture.
  if (w > kPageSize / 2 || h > kPageSize / 2) return false;
  Page* page = nullptr;
  glm::ivec2 at;
  for (Page& p : pages) {
    // Pages fill in rows: when the current shelf has no width left, a new one opens above it. The
    // new y needs the old shelfHeight, so that is reset last.
    if (p.shelf.x + w > kPageSize) p.shelf = {0, p.shelf.y + p.shelfHeight}, p.shelfHeight = 0;
    if (p.shelf.y + h <= kPageSize) {
      page = &p;
      break;
    }
  }
  if (!page) {
    pages.push_back({});
    // The pointer is taken after push_back, which may move the existing pages.
    page = &pages.back();
    page->texture = std::make_shared<UiTexture>(kPageSize, kPageSize, 4);  // its pixels only on the GPU
    page->texture->debugName = "sprite page";
  }
  at = page->shelf;
  page->shelf.x += w;
  page->shelfHeight = std::max(page->shelfHeight, h);
  std::vector<uint8_t> patch(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    // Clamping the source index repeats the edge: for a height of 10, patch rows 0 to 2 read row 0
    // and rows 11 to 13 read row 9.
    int sy = std::clamp(y - kGutter, 0, height - 1);
    for (int x = 0; x < w; ++x) {
      int sx = std::clamp(x - kGutter, 0, width - 1);
      std::memcpy(patch.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4,
                  pixels.data() + (static_cast<size_t>(sy) * width + static_cast<size_t>(sx)) * 4, 4);
    }
  }
  page->texture->Patch(at, {w, h}, std::move(patch));
  sprite.texture = page->texture;
  // The uv rectangle leaves the gutter out: a 64-pixel-wide sprite placed at x 0 spans 2/2048 to
  // 66/2048.
  sprite.uvMin = glm::vec2(at + glm::ivec2(kGutter)) / static_cast<float>(kPageSize);
  sprite.uvMax = glm::vec2(at + glm::ivec2(kGutter) + glm::ivec2(width, height)) / static_cast<float>(kPageSize);
  return true;
}

std::shared_ptr<Sprite> SpriteCache::Get(const std::string& path, float pixelsPerUnit, bool standalone) {
  if (path.empty()) return nullptr;
  float bucket = Bucket(pixelsPerUnit);
  const Header& h = Read(path);
  if (!h.ok) return nullptr;
  // Never exceed the largest raster side, whatever the bucket asks for.
  float largest = std::max(h.size.x, h.size.y);
  while (bucket > kMinBucket && largest * bucket > kMaxRasterSide) bucket *= 0.5f;
  // Built after the halving, so requests that end at the same scale share a raster: 600 units at
  // bucket 4 would need 2400 pixels and drops to 2. The standalone flag is in the key because the
  // two kinds live in different textures.
  auto key = std::make_tuple(path, bucket, standalone);
  if (auto it = rasters.find(key); it != rasters.end()) return it->second;

  int width = std::max(1, static_cast<int>(std::lround(h.size.x * bucket)));
  int height = std::max(1, static_cast<int>(std::lround(h.size.y * bucket)));
  // The stream reads h.text in place without owning it; the sized loader leaves it open, so it is
  // closed here whether or not loading worked.
  SDL_RWops* rw = SDL_RWFromConstMem(h.text.data(), static_cast<int>(h.text.size()));
  SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (!rgba) {
    Log::Error("sprite {}: cannot rasterise: {}", path, SDL_GetError());
    // The null is cached, so later calls return it without trying or logging again until Clear.
    rasters[key] = nullptr;
    return nullptr;
  }
  int w = rgba->w, hgt = rgba->h;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * hgt * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < hgt; ++y) {
    // Flip so that row 0 is the bottom, and premultiply so filtering leaves no dark fringes.
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    uint8_t* dst = pixels.data() + static_cast<size_t>(hgt - 1 - y) * w * 4;
    for (int x = 0; x < w; ++x) {
      uint8_t a = src[x * 4 + 3];
      // Adding 127 rounds the division to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
      for (int c = 0; c < 3; ++c) dst[x * 4 + c] = static_cast<uint8_t>((src[x * 4 + c] * a + 127) / 255);
      dst[x * 4 + 3] = a;
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);

  auto sprite = std::make_shared<Sprite>();
  sprite->path = path;
  sprite->size = h.size;
  sprite->border = h.border;
  // Dividing by (width, height, width, height) matches the border order left, bottom, right, top
  // and gives fractions that hold at any raster scale. Both tests must run before the pixels are
  // moved into a texture below.
  sprite->opaqueCentre = sprite->HasBorder() && CentreIsOpaque(pixels, w, hgt, h.border / glm::vec4(h.size, h.size));
  sprite->flatCentre =
      sprite->opaqueCentre && CentreIsFlat(pixels, w, hgt, h.border / glm::vec4(h.size, h.size), sprite->centreColour);
  if (standalone || !PlaceInPage(*sprite, pixels, w, hgt)) {
    // The sprite keeps its default uv of 0 to 1 here, which covers the whole texture.
    sprite->texture = std::make_shared<UiTexture>(w, hgt, 4, std::move(pixels));
    sprite->texture->debugName = path;
  }
  rasters[key] = sprite;
  return sprite;
}

}  // namespace engine
