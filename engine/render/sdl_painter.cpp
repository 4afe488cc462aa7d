/*
 * Draws rectangles, sprites, partly filled sprites and text through an SDL renderer. An unrotated
 * sprite first tries a prepared texture at its exact pixel size; otherwise TextureCache supplies
 * one uploaded from the sprite's pixels. Text goes through TextCache, which renders a string once
 * per style and keeps the texture. Cached textures are shared between draws, so a draw sets the
 * tint it needs just before it copies. Both caches count frames in endFrame, which is also where
 * textures long unused are destroyed.
 */
#include "engine/render/internal/sdl_painter.h"

#include "engine/log/log.h"
#include "engine/render/internal/nine_slice.h"
#include "engine/text/line_breaks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::detail {
namespace {

// A sweep walks a whole cache, so it runs once in this many frames; an entry can outlive its limit
// by up to 59 frames.
constexpr uint64_t kSweepEveryFrames = 60;
constexpr uint64_t kUnusedFrames = 600;      // a sprite texture unused for about ten seconds goes
constexpr uint64_t kUnusedTextFrames = 120;  // text changes often (counters, timers): two seconds
// Nine-slice borders are sprite pixels at 100 pixels per unit on a 960-pixel-high view; they scale
// with the view so a scaled UI keeps its proportions.
constexpr float kReferencePixelsPerUnit = 100;
constexpr float kReferenceViewHeight = 960;

// Adding a half before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// SDL keeps these factors on the texture until they are set again, so a draw that skipped this
// would inherit the tint of the one before.
void applyTint(SDL_Texture* texture, Color tint) {
  SDL_SetTextureColorMod(texture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
  SDL_SetTextureAlphaMod(texture, toByte(tint.a));
}

// "<b>text</b>" draws the whole string in the bold face.
bool stripBold(std::string_view& text) {
  constexpr std::string_view open = "<b>", close = "</b>";
  if (text.size() < open.size() + close.size() || !text.starts_with(open) || !text.ends_with(close)) return false;
  // Only the view is narrowed, nothing is copied. A string of just the two tags becomes empty,
  // which drawText then skips.
  text = text.substr(open.size(), text.size() - open.size() - close.size());
  return true;
}

// Whole sizes let nearby requests share one open font: 17.6 and 18.2 both use 18.
int fontPixels(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512); }

}  // namespace

SDL_Color toSdlColor(Color color) { return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)}; }

// ---- TextureCache ----

TextureCache::~TextureCache() {
  // Has to run while the renderer still exists, because SDL frees a renderer's textures along with
  // it.
  for (auto& [sprite, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

// Returns the sprite's texture, uploading it on first use, or null when the sprite has no area,
// too few pixels or no texture can be made. The cache keeps ownership; the pointer holds until a
// sweep or a changed sprite replaces it.
SDL_Texture* TextureCache::get(const Sprite& sprite) {
  const size_t pixels =
      static_cast<size_t>(std::max(sprite.width, 0)) * static_cast<size_t>(std::max(sprite.height, 0));
  // With fewer pixels than the size promises, the conversion loop below would read past the end of
  // the buffer.
  if (pixels == 0 || sprite.rgba.size() < pixels) return nullptr;
  Entry& entry = entries_[&sprite];
  // Entries are keyed by the sprite's address, so a new pixel buffer or size under the same
  // address shows that the texture is out of date.
  if (entry.texture &&
      (entry.pixels != sprite.rgba.data() || entry.width != sprite.width || entry.height != sprite.height)) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (!entry.texture) {
    entry.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
    if (!entry.texture) {
      // One warning serves the whole cache, or a failing sprite would log on every draw.
      if (!warned_)
        log::warn("Cannot make a texture for sprite \"{}\" ({}); it is not drawn", sprite.name, SDL_GetError());
      warned_ = true;
      // Takes out the entry that the lookup above created, so no entry stays without a texture and
      // the next call tries again.
      entries_.erase(&sprite);
      return nullptr;
    }
    // 0xRRGGBBAA to the 0xAARRGGBB every renderer takes.
    std::vector<uint32_t> argb(pixels);
    // For example 0x11223344 becomes 0x00112233 | 0x44000000 = 0x44112233.
    for (size_t i = 0; i < pixels; ++i) argb[i] = (sprite.rgba[i] >> 8) | (sprite.rgba[i] << 24);
    SDL_UpdateTexture(entry.texture, nullptr, argb.data(), sprite.width * 4);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.pixels = sprite.rgba.data();
    entry.width = sprite.width;
    entry.height = sprite.height;
  }
  entry.lastUsed = frame_;
  return entry.texture;
}

// A texture last used in frame 10 survives the sweep at 600 (590 frames old) and goes at 660 (650
// frames old).
void TextureCache::endFrame() {
  if (++frame_ % kSweepEveryFrames != 0) return;
  std::erase_if(entries_, [&](auto& item) {
    if (frame_ - item.second.lastUsed < kUnusedFrames) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

// ---- TextCache ----

TextCache::TextCache(SDL_Renderer* renderer, std::string regularPath, std::string boldPath)
    : renderer_(renderer), paths_{std::move(regularPath), std::move(boldPath)} {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log::warn("The font library did not start ({}); no text is drawn", TTF_GetError());
}

TextCache::~TextCache() {
  // Fonts have to be closed before TTF_Quit, which is called only to match a TTF_Init that
  // succeeded.
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.text.texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

// Opens each size and face once and keeps it. Bold falls back to the regular face, which has no
// fallback of its own, so the recursion is one call deep.
TTF_Font* TextCache::font(int pixelSize, bool bold) {
  if (!ttfReady_) return nullptr;
  const size_t face = bold ? 1 : 0;
  // A failure is remembered for the face at all sizes, so a missing file is neither reopened nor
  // logged on every draw.
  if (failed_[face]) return bold ? font(pixelSize, false) : nullptr;
  if (auto it = fonts_.find({pixelSize, bold}); it != fonts_.end()) return it->second;
  TTF_Font* opened = TTF_OpenFont(paths_[face].c_str(), pixelSize);
  if (!opened) {
    failed_[face] = true;
    log::warn("Cannot load the font \"{}\" ({}); {}. Install fonts-dejavu-core or point RenderOptions at a TTF file",
              paths_[face], TTF_GetError(), bold ? "bold text uses the regular face" : "no text is drawn");
    return bold ? font(pixelSize, false) : nullptr;
  }
  fonts_.emplace(std::pair{pixelSize, bold}, opened);
  return opened;
}

// Returns the rendered text from the cache or renders it now. The result has no texture when the
// text is empty, no font loads or SDL fails; failures are not stored, so the next call tries
// again.
TextCache::Text TextCache::get(std::string_view utf8, int pixelSize, bool bold, int wrapWidth, TextAlign align,
                               SDL_Color color) {
  if (utf8.empty()) return {};
  const uint32_t rgb = static_cast<uint32_t>(color.r) << 16 | static_cast<uint32_t>(color.g) << 8 | color.b;
  // Alpha is left out of the key: the glyphs are rendered opaque and drawText applies alpha while
  // copying, so fading text keeps using one texture.
  auto key = std::tuple{std::string(utf8), pixelSize, bold, wrapWidth, static_cast<int>(align), rgb};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text;
  }
  TTF_Font* face = font(pixelSize, bold);
  if (!face) return {};
  // Alignment is a setting of the open font, which texts of other alignments share, so it is set
  // before each rendering.
  TTF_SetFontWrappedAlign(face, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
  // Our own breaks (SDL_ttf breaks only at spaces, so an identifier would split anywhere); a wrap
  // length of 0 then has SDL_ttf break at the newlines alone.
  const std::string lines = wrapWidth > 0 ? breakLines(std::get<0>(key), static_cast<float>(wrapWidth),
                                                       [face](std::string_view piece) {
                                                         int w = 0, h = 0;
                                                         TTF_SizeUTF8(face, std::string(piece).c_str(), &w, &h);
                                                         return static_cast<float>(w);
                                                       })
                                          : std::get<0>(key);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(face, lines.c_str(), SDL_Color{color.r, color.g, color.b, 255}, 0);
  if (!surface) return {};
  Text text{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!text.texture) return {};
  SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
  texts_.emplace(std::move(key), Entry{text, frame_});
  return text;
}

// Measures without wrapping: the widest line by the number of lines times the line height. Only
// newlines start a line.
Vec2 TextCache::measure(std::string_view utf8, int pixelSize, bool bold) {
  TTF_Font* face = font(pixelSize, bold);
  float width = 0;
  int lines = 0;
  std::string line;
  // The loop also runs when start equals the size, so an empty string counts as one line and "a\n"
  // as two.
  for (size_t start = 0; start <= utf8.size(); ++lines) {
    const size_t end = std::min(utf8.find('\n', start), utf8.size());
    line.assign(utf8.substr(start, end - start));
    int w = 0, h = 0;
    if (face && !line.empty() && TTF_SizeUTF8(face, line.c_str(), &w, &h) == 0) {
      width = std::max(width, static_cast<float>(w));
    } else if (!face) {
      // Without a font: about half an em per character, so layouts still get a size.
      const auto characters = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
      // UTF-8 continuation bytes are not counted, so ten characters at 20 pixels come to 0.55 * 20
      // * 10 = 110 wide, whatever their length in bytes.
      width = std::max(width, 0.55f * static_cast<float>(pixelSize) * static_cast<float>(characters));
    }
    start = end + 1;
  }
  const float lineHeight = face ? static_cast<float>(TTF_FontLineSkip(face)) : 1.2f * static_cast<float>(pixelSize);
  return {width, lineHeight * static_cast<float>(lines)};
}

// Sweeps rendered texts only; open fonts stay until the cache is destroyed.
void TextCache::endFrame() {
  if (++frame_ % kSweepEveryFrames != 0) return;
  std::erase_if(texts_, [&](auto& item) {
    if (frame_ - item.second.lastUsed < kUnusedTextFrames) return false;
    SDL_DestroyTexture(item.second.text.texture);
    return true;
  });
}

// ---- SdlPainter ----

void SdlPainter::fillRect(const Rect& rect, Color color) {
  if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
  const SDL_Color c = toSdlColor(color);
  // An opaque colour replaces what is under it: the same pixels, without blending each one.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlPainter::drawSprite(const Sprite& sprite, const Rect& rect, Color tint, float rotationDegrees) {
  if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
  // Prepared textures are copied upright, so a turned sprite goes straight to the cached texture.
  if (rotationDegrees == 0 && drawPrepared(sprite, rect, tint)) return;
  SDL_Texture* texture = textures_.get(sprite);
  if (!texture) return;
  applyTint(texture, tint);
  if (sprite.sliced()) {
    drawSliced(sprite, texture, rect, rotationDegrees);
    return;
  }
  const SDL_FRect dst{rect.x, rect.y, rect.width, rect.height};
  if (rotationDegrees == 0) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  } else {
    // Positive degrees turn counter-clockwise on screen, as in the world; SDL turns clockwise.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -rotationDegrees, nullptr, SDL_FLIP_NONE);
  }
}

// Returns false when it has drawn nothing, and drawSprite then draws the sprite itself. The tint
// is handed over in the request, so none is set on the texture here.
bool SdlPainter::drawPrepared(const Sprite& sprite, const Rect& rect, Color tint) {
  if (!prepared_) return false;
  const int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
  // The size comes from the rounded edges, so rectangles that share an edge meet without a gap: x
  // 10.4 and width 5.2 cover 10 to 16, six pixels, where rounding the width alone would give five.
  const SDL_Rect dst{x0, y0, static_cast<int>(std::lround(rect.xMax())) - x0,
                     static_cast<int>(std::lround(rect.yMax())) - y0};
  if (dst.w <= 0 || dst.h <= 0) return false;
  // A plain copy already.
  if (tint == Color::white() && !sprite.sliced() && dst.w == sprite.width && dst.h == sprite.height) return false;
  SDL_Texture* texture = prepared_->get(sprite, dst.w, dst.h, tint, borderScale(sprite));
  if (!texture) return false;
  SDL_RenderCopy(renderer_, texture, nullptr, &dst);
  return true;
}

// Screen pixels per sprite pixel for the borders: at 200 pixels per unit on a view 1920 high, 100
// / 200 * 2 = 1. The floor prevents a division by zero, and a view with no height yet counts as
// the reference height.
float SdlPainter::borderScale(const Sprite& sprite) const {
  return kReferencePixelsPerUnit / std::max(sprite.pixelsPerUnit, 1e-3f) *
         (screenSize_.y > 0 ? screenSize_.y / kReferenceViewHeight : 1.f);
}

void SdlPainter::drawSliced(const Sprite& sprite, SDL_Texture* texture, const Rect& rect, float rotationDegrees) {
  // Four edges along each axis bound three spans, which make the nine pieces; source edges are in
  // texture pixels, destination edges in screen pixels.
  const NineSlice s = nineSlice(sprite, rect, borderScale(sprite), rotationDegrees == 0);
  const SDL_FPoint center{rect.x + rect.width / 2, rect.y + rect.height / 2};
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      const SDL_Rect src{static_cast<int>(s.srcX[column]), static_cast<int>(s.srcY[row]),
                         static_cast<int>(s.srcX[column + 1] - s.srcX[column]),
                         static_cast<int>(s.srcY[row + 1] - s.srcY[row])};
      const SDL_FRect dst{s.dstX[column], s.dstY[row], s.dstX[column + 1] - s.dstX[column],
                          s.dstY[row + 1] - s.dstY[row]};
      // A sprite without a border on some side yields empty pieces there.
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      if (rotationDegrees == 0) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
      } else {
        // Every piece turns about the whole rectangle's centre.
        const SDL_FPoint pivot{center.x - dst.x, center.y - dst.y};
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, -rotationDegrees, &pivot, SDL_FLIP_NONE);
      }
    }
  }
}

void SdlPainter::drawQuad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners,
                          const std::array<SDL_FPoint, 4>& uvs, Color tint) {
  // The tint travels in the vertex colours here, so the texture's own factors go back to white.
  applyTint(texture, Color::white());
  const SDL_Color c = toSdlColor(tint);
  std::array<SDL_Vertex, 4> vertices;
  for (size_t i = 0; i < 4; ++i) vertices[i] = {corners[i], c, uvs[i]};
  // Two triangles share the diagonal from corner 0 to corner 2, so the corners must be given in
  // order around the quad.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices.data(), 4, kIndices, 6);
}

// Shows part of the sprite by cutting it, not by squeezing it. A full amount goes through
// drawSprite; a partial one maps the whole texture onto the rectangle and draws only the part
// shown.
void SdlPainter::drawSpriteFilled(const Sprite& sprite, const Rect& rect, Color tint, const FillSpec& fill) {
  const float amount = clamp01(fill.amount);
  if (amount <= 0 || tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
  if (amount >= 1) {
    drawSprite(sprite, rect, tint);
    return;
  }
  SDL_Texture* texture = textures_.get(sprite);
  if (!texture) return;
  // Positions come from the same coordinates as the texture, which keeps the picture still as the
  // amount changes.
  auto toScreen = [&](SDL_FPoint uv) { return SDL_FPoint{rect.x + uv.x * rect.width, rect.y + uv.y * rect.height}; };

  if (fill.method != FillMethod::Radial360) {
    // The shown part in texture coordinates (v down).
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (fill.method == FillMethod::Horizontal) {
      // Origin 1 fills from the right: an amount of 0.25 shows u from 0.75 to 1. Other origins
      // fill from the left.
      if (fill.origin == 1)
        u0 = 1 - amount;
      else
        u1 = amount;
    } else {
      // Origin 1 fills from the top. Otherwise the fill rises from the bottom, so 0.25 shows v
      // from 0.75 to 1.
      if (fill.origin == 1)
        v1 = amount;
      else
        v0 = 1 - amount;
    }
    const std::array<SDL_FPoint, 4> uvs{SDL_FPoint{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    drawQuad(texture, {toScreen(uvs[0]), toScreen(uvs[1]), toScreen(uvs[2]), toScreen(uvs[3])}, uvs, tint);
    return;
  }

  // A fan from the centre over the swept angle, cut by the rectangle. Angles are screen angles
  // (y down), so increasing ones turn clockwise.
  static constexpr float kStart[4] = {90, 0, -90, 180};  // bottom, right, top, left
  const float start = kStart[std::clamp(fill.origin, 0, 3)];
  const float sweep = amount * 360 * (fill.clockwise ? 1.f : -1.f);
  // Stretches the direction until its longer component is a half, which puts the point on the edge
  // of the unit square: 0 degrees gives (1, 0.5), 45 degrees gives (1, 1).
  auto edgePoint = [](float degrees) {
    const float dx = std::cos(degrees * kDegToRad), dy = std::sin(degrees * kDegToRad);
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return SDL_FPoint{0.5f + dx * t, 0.5f + dy * t};
  };
  std::vector<float> angles{start};
  std::vector<float> corners;
  // Each rectangle corner inside the sweep needs its own vertex, or a triangle's outer edge would
  // cut the corner off.
  for (const float corner : {45.f, 135.f, 225.f, 315.f}) {
    // The distance from the start in the direction of the sweep, where 720 keeps fmod's argument
    // positive. From the top (-90), half a turn clockwise keeps corner 315 at distance 45 and
    // corner 45 at distance 135.
    const float along = std::fmod(sweep > 0 ? corner - start + 720 : start - corner + 720, 360.f);
    if (along > 0 && along < std::fabs(sweep)) corners.push_back(along);
  }
  // The loop finds corners by angle, not by distance (135 before 45 in that example), and the fan
  // needs them in sweep order.
  std::sort(corners.begin(), corners.end());
  for (const float along : corners) angles.push_back(start + (sweep > 0 ? along : -along));
  angles.push_back(start + sweep);

  const SDL_Color c = toSdlColor(tint);
  applyTint(texture, Color::white());
  std::vector<SDL_Vertex> vertices{{toScreen({0.5f, 0.5f}), c, {0.5f, 0.5f}}};
  for (const float a : angles) {
    const SDL_FPoint uv = edgePoint(a);
    vertices.push_back({toScreen(uv), c, uv});
  }
  std::vector<int> indices;
  // Vertex 0 is the centre, and each triangle joins it to two neighbouring edge points: four
  // angles make three triangles.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlPainter::drawText(std::string_view utf8, const Rect& rect, float pixelSize, Color color, TextAlign align) {
  const bool bold = stripBold(utf8);
  if (utf8.empty() || color.a <= 0) return;
  // A width that rounds to zero or less turns wrapping off, leaving only the newlines in the text.
  const int wrap = std::max(static_cast<int>(std::lround(rect.width)), 0);
  const TextCache::Text text = texts_.get(utf8, fontPixels(pixelSize), bold, wrap, align, toSdlColor(color));
  if (!text.texture) return;
  const float w = static_cast<float>(text.width), h = static_cast<float>(text.height);
  float x = rect.x;
  // The font's alignment only places lines against each other inside the texture; the texture
  // itself still has to be placed in the rectangle.
  if (align == TextAlign::Center) x += (rect.width - w) / 2;
  if (align == TextAlign::Right) x += rect.width - w;
  // Centred in the rectangle's height; whole pixels keep the glyphs sharp.
  const SDL_FRect dst{std::round(x), std::round(rect.y + (rect.height - h) / 2), w, h};
  // White, because the colour is already in the glyphs; only alpha is left to apply.
  applyTint(text.texture, Color::white().withAlpha(color.a));
  SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
}

// Strips the bold tags and rounds the size as drawText does, so both use the same font.
Vec2 SdlPainter::measureText(std::string_view utf8, float pixelSize) {
  const bool bold = stripBold(utf8);
  return texts_.measure(utf8, fontPixels(pixelSize), bold);
}

void SdlPainter::setClip(std::optional<Rect> rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Edges round outwards so partly covered pixels stay visible: 10.2 to 20.5 clips to 10 to 21.
  const int x0 = static_cast<int>(std::floor(rect->x)), y0 = static_cast<int>(std::floor(rect->y));
  const int x1 = static_cast<int>(std::ceil(rect->xMax())), y1 = static_cast<int>(std::ceil(rect->yMax()));
  // An empty clip would mean "no clip" to SDL; a one-pixel one outside the view hides everything.
  const SDL_Rect clip = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &clip);
}

}  // namespace engine::detail
