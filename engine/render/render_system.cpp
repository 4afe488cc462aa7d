// Windowed frames go through SDL's renderer (the GPU where there is one; see renderer_choice.h) into
// a view-sized target texture that is then letterboxed into the window. Headless frames draw the world with the CPU
// rasteriser straight into an SDL_Surface and only the screen passes through SDL's software renderer.
#include "engine/render/render_system.h"

#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/internal/row_bands.h"
#include "engine/render/internal/sdl_painter.h"
#include "engine/render/internal/software_raster.h"
#include "engine/render/liquid_field.h"
#include "engine/render/liquid_surface.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer_choice.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// Each frame draws the enabled cameras from lowest depth to highest, then the screen passes, then
// presents. A camera gathers its visible sprites plus at most one liquid item, sorts them and
// draws them back to front. With a window, each draw goes to SDL at once, into the view texture.
// Without one, draws pile up in the pending members and drawPending carries them out on several
// threads before the camera's pass ends. The constructor picks the mode and falls back to headless
// when no window opens, and the screen passes use the same painter either way.
constexpr Color kNoCameraBackground = Color::black();
constexpr int kViewAspectWidth = 9, kViewAspectHeight = 16;
constexpr int kLiquidDefaultCellPixels = 4;
constexpr float kLiquidDefaultThreshold = 0.5f, kLiquidDefaultSpread = 2.f;

// One thing to draw in a camera's pass: a sprite, or the liquid when renderer is null.
struct DrawItem {
  int layer;
  int order;
  float z;
  // Breaks ties between items equal in layer, order and z. The list goes through std::sort, which
  // may swap equal elements, so without it overlapping sprites could change places from one frame
  // to the next.
  int instanceId;
  SpriteRenderer* renderer;
};

// A strict ordering: layer first, then order, then z, then id. With equal layer and order, an item
// at z 5 is drawn before one at z 1 and so ends up underneath it.
bool drawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // further from the camera first
  return a.instanceId < b.instanceId;
}

// The OpenGL driver's own name when the renderer draws through OpenGL, else empty. SDL leaves the
// renderer's context current once it has made it.
std::string openGlDriverName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // SDL names its OpenGL backends "opengl", "opengles" and "opengles2", so the prefix matches them
  // all and leaves out Direct3D, Metal and the software renderer.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || !std::string_view(info.name).starts_with("opengl"))
    return {};
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  GetString getString = nullptr;
  void* address = SDL_GL_GetProcAddress("glGetString");
  // The address is copied bytewise because converting an object pointer to a function pointer by
  // cast is only conditionally supported in C++. Looking glGetString up at run time also spares
  // this code from linking to an OpenGL library.
  std::memcpy(&getString, &address, sizeof getString);
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

void clearTo(SDL_Renderer* renderer, Color color) {
  const SDL_Color c = detail::toSdlColor(color.withAlpha(1));
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer);
}

}  // namespace

// In a working system exactly one of window and surface is set, and the methods choose their path
// by testing one or the other. The SDL handles are raw pointers owned here and released by
// closeAll, except liquidTexture, which the destructor handles.
struct RenderSystem::Impl {
  RenderOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless: the frame itself
  SDL_Texture* target = nullptr;   // window: the game view, drawn at its own size, then shown letterboxed
  bool videoStarted = false;
  int viewWidth = 0, viewHeight = 0;
  SDL_Rect letterbox{};  // the view inside the window, in output pixels

  std::unique_ptr<detail::TextureCache> textures;
  std::unique_ptr<detail::TextCache> texts;
  std::unique_ptr<detail::PreparedSprites> prepared;  // SDL's software renderer only
  std::unique_ptr<detail::SdlPainter> painter;

  LiquidField field;
  SDL_Texture* liquidTexture = nullptr;
  std::vector<DrawItem> items;  // reused every camera pass

  // Headless: a camera's draws are gathered, then drawn into the surface band by band on a few threads.
  struct QuadDraw {
    detail::RasterTexture texture;
    std::array<Vec2, 4> corners, texels;
    Color tint;
  };
  std::optional<Color> pendingClear;
  // Each entry points at pixels it does not own, those of a sprite or of the field, so both must
  // stay unchanged until drawPending has run.
  std::vector<QuadDraw> pendingQuads;
  bool pendingLiquid = false;  // the field's pixels are resolved band by band before the draws
  std::unique_ptr<detail::RowBands> bands;

  struct Pass {
    int id;
    int order;
    ScreenPass run;
  };
  std::vector<Pass> passes;  // kept sorted by order
  int nextPassId = 1;
  bool warnedNoCamera = false;

  explicit Impl(const RenderOptions& o) : options(o) {
    options.width = std::max(options.width, 1);
    options.height = std::max(options.height, 1);
  }

  // The painter was built on the caches, and the caches on the renderer, so they are released in
  // the reverse order. Destroying an SDL renderer also destroys its textures, so liquidTexture has
  // to go before closeAll or it would be freed twice.
  ~Impl() {
    painter.reset();
    prepared.reset();
    texts.reset();
    textures.reset();
    if (liquidTexture) SDL_DestroyTexture(liquidTexture);
    closeAll();
  }

  // Resets every handle it releases, so a second call does nothing. That lets openWindow clean up
  // after a failure, openHeadless start afresh and the destructor call it again. The surface
  // outlives the renderer that draws into it.
  void closeAll() {
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    target = nullptr, renderer = nullptr, window = nullptr, surface = nullptr, videoStarted = false;
  }

  // Returns false with the reason in why, and with everything closed again, so that the caller can
  // go on to openHeadless.
  bool openWindow(std::string* why) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, Screen::portraitLocked() ? "Portrait" : "Portrait LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      *why = SDL_GetError();
      return false;
    }
    videoStarted = true;
    // Without a display SDL settles for a video driver that shows nothing; that counts as no display
    // unless someone asked for it by name.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool chosen = SDL_getenv("SDL_VIDEODRIVER") || SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!chosen && (driver == "offscreen" || driver == "dummy")) {
      *why = fmt::format("no display, only SDL's \"{}\" video driver", driver);
      closeAll();
      return false;
    }
    const Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    WindowSize size{options.width, options.height};
    // A display that shows nothing (a test's dummy driver) keeps the size asked for.
    const bool realDisplay = driver != "offscreen" && driver != "dummy";
    // Only the first display is asked. If its usable bounds cannot be read, the requested size
    // stands.
    if (SDL_Rect usable; realDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0)
      size = fitWindowToDisplay(size, usable.w, usable.h);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                              size.height, flags);
    if (window) {
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      // A render driver named through SDL's hint is respected, even when it turns out to be OpenGL
      // running on the CPU.
      if (renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        const std::string glDriver = openGlDriverName(renderer);
        if (isCpuRasteriser(glDriver)) {
          log::info(
              "The OpenGL driver here, {}, draws on the CPU: drawing with SDL's software renderer, which costs less",
              glDriver);
          // SDL allows one renderer per window, so this one must be gone before the software
          // renderer is created below.
          SDL_DestroyRenderer(renderer);
          renderer = nullptr;
          // The window's pixels then go to the display directly, not through OpenGL after all.
          SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
      }
      // Reached both when no accelerated renderer could be made and when the one made was just
      // given up. Target texture support is still required, because the view is drawn into a
      // texture.
      if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    // fitWindow makes the view texture, so a renderer that cannot provide one counts as a failure
    // to open the window.
    if (!renderer || !fitWindow()) {
      *why = SDL_GetError();  // before closeAll, which may set another
      closeAll();
      return false;
    }
    return true;
  }

  // The surface is the view itself, at exactly the requested size, so the letterbox covers all of
  // it and no 9:16 fitting takes place. A negative drawThreads leaves the number of threads to
  // RowBands::spareCores.
  bool openHeadless() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    const unsigned threads =
        options.drawThreads < 0 ? detail::RowBands::spareCores() : static_cast<unsigned>(options.drawThreads);
    if (renderer) bands = std::make_unique<detail::RowBands>(threads);
    viewWidth = options.width, viewHeight = options.height;
    letterbox = {0, 0, viewWidth, viewHeight};
    return renderer != nullptr;
  }

  // Fits the largest 9:16 rectangle into the window and makes the view texture that size.
  bool fitWindow() {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    outputWidth = std::max(outputWidth, 1), outputHeight = std::max(outputHeight, 1);
    // Takes the full width first and falls back to the full height when that is too tall. For an
    // output of 1000x1000, h becomes 1777, which does not fit, so h is 1000 and w is 562; the
    // letterbox then starts at x 219, y 0.
    int w = outputWidth, h = outputWidth * kViewAspectHeight / kViewAspectWidth;
    if (h > outputHeight) h = outputHeight, w = outputHeight * kViewAspectWidth / kViewAspectHeight;
    w = std::max(w, 1), h = std::max(h, 1);
    letterbox = {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
    // A resize that only widens the bars moves the letterbox, which is already updated, and keeps
    // the existing texture.
    if (target && w == viewWidth && h == viewHeight) return true;
    if (target) SDL_DestroyTexture(target);
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    viewWidth = w, viewHeight = h;
    return target != nullptr;
  }

  // Game code and the painter are given the size of the view, not of the window, so their
  // coordinates leave out the letterbox bars. It has to run after each change of viewWidth or
  // viewHeight.
  void publishSize() {
    Screen::setSize(viewWidth, viewHeight);
    if (painter) painter->setScreenSize({static_cast<float>(viewWidth), static_cast<float>(viewHeight)});
  }

  // Headless frames draw the world straight into the surface (see software_raster.h).
  detail::RasterTarget raster() const {
    // SDL gives the pitch in bytes, while the rasteriser counts its stride in 32-bit pixels.
    return {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
  }

  void clearView(Color color) {
    if (surface) {
      // Only noted here: each band clears its own rows in drawPending, just before drawing over
      // them.
      pendingClear = color.withAlpha(1);
    } else {
      clearTo(renderer, color);
    }
  }

  void drawWorld() {
    std::vector<Camera*> cameras = Camera::allCameras();
    std::erase_if(cameras, [](const Camera* c) { return !c->drawn(); });
    if (cameras.empty()) {
      clearView(kNoCameraBackground);
      // Without this the headless clear would stay pending, and the surface would keep the last
      // frame's picture.
      drawPending();
      // A scene of canvases alone (a loading screen) has no world to draw and needs no camera.
      const auto& renderers = SpriteRenderer::enabledRenderers();
      const bool hasWorld = std::any_of(renderers.begin(), renderers.end(),
                                        [](const SpriteRenderer* r) { return r->sprite() != nullptr; });
      if (hasWorld && !warnedNoCamera) {
        log::warn(
            "The scene has no enabled Camera, so only the background is drawn; add a Camera component "
            "(tagged \"MainCamera\") to see the world");
        warnedNoCamera = true;
      }
      return;
    }
    // Cameras of higher depth draw over those of lower depth, and the stable sort leaves cameras
    // of equal depth in the order they were listed.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    // Only the lowest camera's background is used. Clearing again for a later camera would wipe
    // out what the earlier ones drew.
    clearView(cameras.front()->backgroundColor());
    for (Camera* camera : cameras) drawCamera(*camera);
  }

  void drawCamera(const Camera& camera) {
    static const int kDropColorId = Material::propertyToId(kDropColorProperty);
    const Rect view = camera.viewRect();
    const float k = camera.pixelsPerUnit();
    // World y points up and screen y points down, so y is measured from the view's top edge. With
    // a view from (-4.5, -8) to (4.5, 8) and k = 100, the world's origin lands on pixel (450,
    // 800).
    auto toScreen = [&](Vec2 w) { return Vec2{(w.x - view.x) * k, (view.yMax() - w.y) * k}; };

    // The liquid sits where its surface's quad would in the draw order (a disabled quad hides it),
    // or on top of everything without a surface.
    LiquidSurface* liquidSurface = LiquidSurface::active();
    SpriteRenderer* quad = liquidSurface ? liquidSurface->quad() : nullptr;
    const float spread = liquidSurface ? liquidSurface->spread() : kLiquidDefaultSpread;
    // The one field serves all cameras, so it is restarted for each of them. The order is fixed:
    // begin, then every splat, then resolve.
    field.begin(viewWidth, viewHeight, liquidSurface ? liquidSurface->cellPixels() : kLiquidDefaultCellPixels);

    items.clear();
    for (SpriteRenderer* r : SpriteRenderer::enabledRenderers()) {
      const Sprite* sprite = r->sprite().get();
      // The surface's quad only marks where the liquid goes, so it is left out of the sprites and
      // gets its own item after the loop.
      if (r == quad || !sprite) continue;
      const GameObject& object = r->gameObject();
      // Objects on the water layer become density and are not drawn as sprites. They are handled
      // before the view test below, because a drop just outside the view can still spread density
      // into it.
      if (object.layer() == Layers::kWater) {
        const Transform& t = object.transform();
        const Vec3 scale = t.lossyScale();
        const Vec2 size = sprite->worldSize();
        // Half the longer side, in pixels. Mirrored objects have a negative scale, hence fabs: a
        // 0.5 x 0.5 sprite scaled by (2, -1) at k = 100 gives 0.5 * max(1, 0.5) * 100 = 50.
        const float radius = 0.5f * std::max(size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)) * k;
        const Material* material = r->sharedMaterial().get();
        // Only the drop colour's red, green and blue count: mixing two drops leaves its alpha at 0,
        // and how see-through the liquid is comes from the surface's "_Opacity".
        const Color color = material && material->hasProperty(kDropColorId)
                                ? material->getColor(kDropColorId).withAlpha(1)
                                : r->color();
        field.splat({toScreen(t.position().xy()), radius, color}, spread);
        continue;
      }
      if (!view.overlaps(r->bounds())) continue;
      items.push_back({r->sortingLayerIndex(), r->sortingOrder(), r->transform().position().z, r->instanceId(), r});
    }
    if (quad) {
      if (quad->isActiveAndEnabled())
        items.push_back({quad->sortingLayerIndex(), quad->sortingOrder(), quad->transform().position().z,
                         quad->instanceId(), nullptr});
    } else {
      // The largest layer and order place the liquid after the sprites. This also covers a surface
      // whose object has no SpriteRenderer; its threshold, spread and cell size still apply.
      items.push_back({INT_MAX, INT_MAX, 0, INT_MAX, nullptr});
    }
    std::sort(items.begin(), items.end(), drawsBefore);

    for (const DrawItem& item : items) {
      if (item.renderer) {
        drawSprite(*item.renderer, toScreen);
      } else {
        // A quad is only ever found through a surface, so liquidSurface is not null when its
        // opacity is read.
        drawLiquid(liquidSurface ? liquidSurface->threshold() : kLiquidDefaultThreshold,
                   quad ? liquidSurface->opacity() : 1.f);
      }
    }
    // The gathered draws must be finished before the next camera, whose field.begin restarts the
    // field that the liquid's draw reads from.
    drawPending();
  }

  // Each band clears, then draws every gathered quad in order clipped to its rows.
  void drawPending() {
    // With a window the draws have already gone to SDL, so nothing is pending.
    if (!surface) return;
    // A run of its own ahead of the draws, since the liquid's quad reads the pixels that
    // resolveRows writes.
    if (pendingLiquid) bands->run(viewHeight, [&](int first, int end) { field.resolveRows(first, end); });
    if (pendingClear || !pendingQuads.empty()) {
      const detail::RasterTarget whole = raster();
      bands->run(whole.height, [&](int first, int end) {
        const detail::RasterTarget band = whole.rows(first, end);
        if (pendingClear) detail::fillTarget(band, *pendingClear);
        for (const QuadDraw& q : pendingQuads) detail::drawQuad(band, q.texture, q.corners, q.texels, q.tint);
      });
    }
    pendingClear.reset();
    pendingQuads.clear();
    pendingLiquid = false;
  }

  // Works out the sprite's four screen corners once for both modes. Headless frames queue them as
  // a quad; windowed frames use a plain rectangle copy where the shape allows it and a textured
  // quad otherwise.
  template <class ToScreen>
  void drawSprite(const SpriteRenderer& r, const ToScreen& toScreen) {
    const Sprite& sprite = *r.sprite();
    const Color tint = r.tint();
    // Besides fully transparent sprites, this skips any with fewer pixels than width times height,
    // which the rasteriser would otherwise read past the end of.
    if (tint.a <= 0 || sprite.width <= 0 || sprite.height <= 0 ||
        sprite.rgba.size() < static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height))
      return;
    const Transform& t = r.transform();
    const Vec2 size = sprite.worldSize();
    // Corners in the object's own space, mirrored about the pivot by the flips: top left, top
    // right, bottom right, bottom left, matching the texture's corners.
    const float fx = r.flipX() ? -1.f : 1.f, fy = r.flipY() ? -1.f : 1.f;
    // With a width of 2 and pivot.x 0.25, x runs from -0.5 to 1.5; flipped, it runs from 0.5 to
    // -1.5. The corners swap sides while the texture's corners stay put, and that is what mirrors
    // the picture.
    const float x0 = -sprite.pivot.x * size.x * fx, x1 = (1 - sprite.pivot.x) * size.x * fx;
    const float y0 = -sprite.pivot.y * size.y * fy, y1 = (1 - sprite.pivot.y) * size.y * fy;
    const std::array<Vec2, 4> corners{toScreen(t.transformPoint({x0, y1})), toScreen(t.transformPoint({x1, y1})),
                                      toScreen(t.transformPoint({x1, y0})), toScreen(t.transformPoint({x0, y0}))};
    if (surface) {
      const float w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
      // The rasteriser takes texture corners in texels, from 0 to the sprite's width and height,
      // whereas the SDL path below uses 0 to 1.
      pendingQuads.push_back({{sprite.rgba.data(), sprite.width, sprite.height, detail::TexelOrder::Rgba},
                              corners,
                              {Vec2{0, 0}, {w, 0}, {w, h}, {0, h}},
                              tint});
      return;
    }
    SDL_Texture* texture = textures->get(sprite);
    if (!texture) return;
    constexpr float kEpsilon = 1e-3f;
    // True when the top edge is level, the right edge is plumb and neither runs backwards, each
    // within a thousandth of a pixel. A flipped or rotated sprite fails the test, because the
    // rectangle copy below can do neither.
    const bool upright = std::fabs(corners[0].y - corners[1].y) < kEpsilon &&
                         std::fabs(corners[1].x - corners[2].x) < kEpsilon && corners[1].x > corners[0].x &&
                         corners[2].y > corners[1].y;
    if (upright) {
      const SDL_FRect dst{corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[2].y - corners[1].y};
      const SDL_Color c = detail::toSdlColor(tint);
      // SDL keeps these settings on the texture, and sprites can share a cached one, so they are
      // set before each copy; otherwise the last user's tint would carry over.
      SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(texture, c.a);
      SDL_RenderCopyF(renderer, texture, nullptr, &dst);
      return;
    }
    static constexpr std::array<SDL_FPoint, 4> kUvs{SDL_FPoint{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    painter->drawQuad(texture,
                      {SDL_FPoint{corners[0].x, corners[0].y},
                       {corners[1].x, corners[1].y},
                       {corners[2].x, corners[2].y},
                       {corners[3].x, corners[3].y}},
                      kUvs, tint);
  }

  void drawLiquid(float threshold, float opacity) {
    if (surface) {
      // Only the shared half of the work happens here. The rows are filled in drawPending, and
      // only if pendingLiquid is set, so an empty region or zero opacity costs no row work.
      const GridRect region = field.prepareResolve(threshold, opacity);
      if (region.empty() || opacity <= 0) return;
      pendingLiquid = true;
      // The field comes at the view's own resolution: copied pixel for pixel, blended over.
      const float x0 = static_cast<float>(region.x), y0 = static_cast<float>(region.y);
      const float x1 = x0 + static_cast<float>(region.width), y1 = y0 + static_cast<float>(region.height);
      const std::array<Vec2, 4> corners{Vec2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      // The pixels behind this pointer are not resolved yet; drawPending fills them before it
      // draws the quad. The corners double as texel coordinates, which makes the copy one to one.
      pendingQuads.push_back({{field.pixels(), field.viewWidth(), field.viewHeight(), detail::TexelOrder::Argb},
                              corners,
                              corners,
                              Color::white()});
      return;
    }
    const GridRect region = field.resolve(threshold, opacity);
    if (region.empty() || opacity <= 0) return;
    int w = 0, h = 0;
    if (liquidTexture) SDL_QueryTexture(liquidTexture, nullptr, nullptr, &w, &h);
    // The texture is made on first use and again when the view size differs, so a window resize
    // needs no handling of its own.
    if (!liquidTexture || w != field.viewWidth() || h != field.viewHeight()) {
      if (liquidTexture) SDL_DestroyTexture(liquidTexture);
      liquidTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        field.viewWidth(), field.viewHeight());
      if (!liquidTexture) return;
      SDL_SetTextureBlendMode(liquidTexture, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect rect{region.x, region.y, region.width, region.height};
    // The region's first pixel inside the full view image. For a region at (10, 20) in a view 540
    // wide that is index 20 * 540 + 10 = 10810, and the pitch below is the full row, 2160 bytes,
    // not the region's width.
    const uint32_t* first = field.pixels() + static_cast<size_t>(region.y) * field.viewWidth() + region.x;
    SDL_UpdateTexture(liquidTexture, &rect, first, field.viewWidth() * 4);
    // Only the region was uploaded, and the rest of the texture may still hold earlier frames, so
    // exactly the same rectangle is copied out.
    SDL_RenderCopy(renderer, liquidTexture, &rect, &rect);
  }

  // Headless, flushing is enough: it makes SDL carry out the screen passes' queued drawing into
  // the surface. With a window, the target is switched from the view texture to the window,
  // cleared to black for the bars, and the view is copied into the letterbox.
  void present() {
    if (!window) {
      SDL_RenderFlush(renderer);
      return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    clearTo(renderer, Color::black());
    SDL_RenderCopy(renderer, target, nullptr, &letterbox);
    SDL_RenderPresent(renderer);
  }
};

WindowSize fitWindowToDisplay(WindowSize requested, int usableWidth, int usableHeight) {
  // Room for the window's title bar and frame, which the usable area does not count.
  constexpr int kDecorationHeight = 40, kDecorationWidth = 8;
  const int roomWidth = usableWidth - kDecorationWidth, roomHeight = usableHeight - kDecorationHeight;
  if (requested.width <= 0 || requested.height <= 0 || roomWidth <= 0 || roomHeight <= 0) return requested;
  // One factor for both sides keeps the proportions, and the 1.0 means a window is never enlarged.
  // A request for 900x1600 with a usable area of 1920x840 leaves room for 1912x800, so the scale
  // is 0.5 and the window is 450x800.
  const double scale = std::min(
      {1.0, static_cast<double>(roomWidth) / requested.width, static_cast<double>(roomHeight) / requested.height});
  return {std::max(static_cast<int>(requested.width * scale), 1),
          std::max(static_cast<int>(requested.height * scale), 1)};
}

// A failed openWindow leaves no renderer, and that is what sends the next step to openHeadless.
// The caches need the renderer and the painter needs the caches, so they are made in that order.
// If both modes fail, all of them stay null and render returns at once.
RenderSystem::RenderSystem(const RenderOptions& options) : impl_(std::make_unique<Impl>(options)) {
  Impl& m = *impl_;
  if (!options.headless) {
    std::string why;
    if (!m.openWindow(&why))
      log::warn(
          "No window could open ({}); running headless at {}x{} instead. Pass --headless to skip trying, or "
          "check that a display is set (DISPLAY, WAYLAND_DISPLAY)",
          why, m.options.width, m.options.height);
  }
  if (!m.renderer && !m.openHeadless()) {
    // Only an allocation of a few megabytes can fail here.
    log::error("Cannot make the offscreen target ({}); nothing is drawn", SDL_GetError());
    return;
  }
  m.textures = std::make_unique<detail::TextureCache>(m.renderer);
  m.texts = std::make_unique<detail::TextCache>(m.renderer, m.options.fontPath, m.options.boldFontPath);
  SDL_RendererInfo info{};
  // Tests the renderer actually in use, so this holds for headless frames and also for a window
  // that ended up with SDL's software renderer.
  if (SDL_GetRendererInfo(m.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    m.prepared = std::make_unique<detail::PreparedSprites>(m.renderer);
  m.painter = std::make_unique<detail::SdlPainter>(m.renderer, *m.textures, *m.texts, m.prepared.get());
  m.publishSize();
}

RenderSystem::~RenderSystem() = default;

// Also true when a window was asked for but could not be opened.
bool RenderSystem::headless() const { return impl_->window == nullptr; }

void RenderSystem::render() {
  Impl& m = *impl_;
  if (!m.renderer) return;
  // present leaves the window as the render target, so each frame has to select the view texture
  // again.
  if (m.target) SDL_SetRenderTarget(m.renderer, m.target);
  SDL_RenderSetClipRect(m.renderer, nullptr);
  SDL_RenderFlush(m.renderer);  // nothing of SDL's may be pending when the world is drawn into the surface
  m.drawWorld();
  // A copy: a pass may add or remove passes.
  const std::vector<Impl::Pass> passes = m.passes;
  for (const Impl::Pass& pass : passes) {
    // A pass may leave a clip rectangle behind; clearing it keeps that from cutting off the next
    // pass.
    SDL_RenderSetClipRect(m.renderer, nullptr);
    pass.run(*m.painter);
  }
  SDL_RenderSetClipRect(m.renderer, nullptr);
  m.present();
  m.textures->endFrame();
  if (m.prepared) m.prepared->endFrame();
  m.texts->endFrame();
}

int RenderSystem::addScreenPass(int order, ScreenPass pass) {
  Impl& m = *impl_;
  // upper_bound puts the new pass after those of equal order, so they run in the order they were
  // added. With orders 0, 10 and 20 present, another 10 goes between 10 and 20.
  const auto at =
      std::upper_bound(m.passes.begin(), m.passes.end(), order, [](int o, const Impl::Pass& p) { return o < p.order; });
  // Ids only count up and are not reused after a removal, so an old id cannot remove a newer pass.
  const int id = m.nextPassId++;
  m.passes.insert(at, {id, order, std::move(pass)});
  return id;
}

void RenderSystem::removeScreenPass(int id) {
  std::erase_if(impl_->passes, [id](const Impl::Pass& p) { return p.id == id; });
}

Painter& RenderSystem::painter() {
  assert(impl_->painter && "the render target could not be made");
  return *impl_->painter;
}

bool RenderSystem::screenshot(const std::filesystem::path& path, std::string* error) const {
  Impl& m = *impl_;
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (!m.renderer) return fail("there is no render target to take a screenshot of");
  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
      return fail(
          fmt::format("cannot make the folder {} for the screenshot: {}", path.parent_path().string(), ec.message()));
  }
  // Points at either the headless surface or the temporary copy made below. Only the copy is freed
  // here; the surface belongs to Impl.
  SDL_Surface* frame = m.surface;
  SDL_Surface* copy = nullptr;
  if (m.window) {
    copy = SDL_CreateRGBSurfaceWithFormat(0, m.viewWidth, m.viewHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return fail(fmt::format("cannot hold the screenshot in memory: {}", SDL_GetError()));
    // Reads the view texture, so the picture has the view's size and no letterbox bars. The
    // previous target is put back before the result is checked, so a failed read does not change
    // where later drawing goes.
    SDL_Texture* previous = SDL_GetRenderTarget(m.renderer);
    SDL_SetRenderTarget(m.renderer, m.target);
    const int read = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch);
    SDL_SetRenderTarget(m.renderer, previous);
    if (read != 0) {
      SDL_FreeSurface(copy);
      return fail(fmt::format("cannot read the frame back: {}", SDL_GetError()));
    }
    frame = copy;
  } else {
    SDL_RenderFlush(m.renderer);
  }
  // Both the headless frame and the read-back copy are ARGB8888.
  const std::span<const uint32_t> pixels(static_cast<const uint32_t*>(frame->pixels),
                                         static_cast<size_t>(frame->h) * static_cast<size_t>(frame->pitch / 4));
  std::string why;
  const bool saved = writePng(path, frame->w, frame->h, pixels, frame->pitch / 4, &why);
  // Freed before the result is looked at, so that success and failure both release it.
  if (copy) SDL_FreeSurface(copy);
  if (!saved) return fail(fmt::format("cannot write the screenshot {}: {}", path.string(), why));
  return true;
}

Vec2 RenderSystem::viewSize() const {
  return {static_cast<float>(impl_->viewWidth), static_cast<float>(impl_->viewHeight)};
}

Vec2 RenderSystem::windowSize() const {
  if (!impl_->window) return viewSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 RenderSystem::windowToView(Vec2 windowPoint) const {
  const Impl& m = *impl_;
  if (!m.window) return windowPoint;
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(m.renderer, &outputWidth, &outputHeight);
  const Vec2 window = windowSize();
  // Window coordinates and output pixels differ on high-density displays.
  const float sx = window.x > 0 ? outputWidth / window.x : 1.f, sy = window.y > 0 ? outputHeight / window.y : 1.f;
  const float toView = m.letterbox.w > 0 ? static_cast<float>(m.viewWidth) / static_cast<float>(m.letterbox.w) : 1.f;
  return {(windowPoint.x * sx - m.letterbox.x) * toView, (windowPoint.y * sy - m.letterbox.y) * toView};
}

void RenderSystem::windowResized() {
  Impl& m = *impl_;
  if (!m.window) return;
  // The view must be refitted before publishSize, which passes on the new viewWidth and
  // viewHeight.
  if (!m.fitWindow())
    log::error("Cannot remake the game view at the new window size ({}); the picture stays black", SDL_GetError());
  m.publishSize();
}

}  // namespace engine
