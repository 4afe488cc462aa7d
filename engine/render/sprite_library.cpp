#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// ---- signed distances, in pixels, y up; negative inside ----

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float circleDistance(Vec2 p, Vec2 center, float radius) { return (p - center).length() - radius; }

float roundedBoxDistance(Vec2 p, Vec2 center, Vec2 half, float radius) {
  radius = std::min({radius, half.x, half.y});
  const float qx = std::fabs(p.x - center.x) - half.x + radius, qy = std::fabs(p.y - center.y) - half.y + radius;
  return Vec2{std::max(qx, 0.f), std::max(qy, 0.f)}.length() + std::min(std::max(qx, qy), 0.f) - radius;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-6f), 0.f, 1.f);
  return (pa - ba * h).length();
}

// Any simple polygon, by the winding of a ray to the right.
float polygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  float d = dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.f, 1.f);
    d = std::min(d, dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// Close to the true distance near the curve, which is all antialiasing needs.
float ellipseDistance(Vec2 p, Vec2 center, Vec2 radii) {
  const Vec2 q = p - center;
  const float k0 = Vec2{q.x / radii.x, q.y / radii.y}.length();
  const float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.length();
  return k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
}

// A five-pointed star pointing up: outer radius r, inner radius as a fraction rf of it.
float starDistance(Vec2 p, Vec2 center, float r, float rf) {
  const Vec2 k1{0.809016994f, -0.587785252f}, k2{-k1.x, k1.y};
  p = p - center;
  p.x = std::fabs(p.x);
  p -= k1 * (2 * std::max(dot(k1, p), 0.f));
  p -= k2 * (2 * std::max(dot(k2, p), 0.f));
  p.x = std::fabs(p.x);
  p.y -= r;
  const Vec2 ba = Vec2{-k1.y, k1.x} * rf - Vec2{0, 1};
  const float h = std::clamp(dot(p, ba) / dot(ba, ba), 0.f, r);
  const float side = p.y * ba.x - p.x * ba.y;
  return (p - ba * h).length() * (side >= 0 ? 1.f : -1.f);
}

// A heart with its tip at `tip`, `scale` pixels to the unit shape (about 1.1 units tall, 1.2 wide).
float heartDistance(Vec2 p, Vec2 tip, float scale) {
  Vec2 q = (p - tip) / scale;
  q.x = std::fabs(q.x);
  if (q.y + q.x > 1) return ((q - Vec2{0.25f, 0.75f}).length() - std::sqrt(2.f) / 4) * scale;
  const Vec2 a = q - Vec2{0, 1};
  const Vec2 b = q - Vec2{1, 1} * (0.5f * std::max(q.x + q.y, 0.f));
  return std::sqrt(std::min(dot(a, a), dot(b, b))) * (q.x - q.y >= 0 ? 1.f : -1.f) * scale;
}

// A circular arc of radius r from angle a0 counter-clockwise to a1 (radians), as a centre line.
float arcDistance(Vec2 p, Vec2 center, float r, float a0, float a1) {
  const Vec2 q = p - center;
  float angle = std::atan2(q.y, q.x);
  while (angle < a0) angle += 2 * kPi;
  if (angle <= a1) return std::fabs(q.length() - r);
  const Vec2 e0 = center + Vec2{std::cos(a0), std::sin(a0)} * r, e1 = center + Vec2{std::cos(a1), std::sin(a1)} * r;
  return std::min((p - e0).length(), (p - e1).length());
}

float unite(float a, float b) { return std::min(a, b); }
float intersect(float a, float b) { return std::max(a, b); }
float subtract(float a, float b) { return std::max(a, -b); }
// The band of width `width` on the inside of a shape's edge.
float innerBand(float d, float width) { return std::max(d, -(d + width)); }

std::shared_ptr<Sprite> blankSprite(const std::string& name, int width, int height, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->width = std::max(width, 1);
  sprite->height = std::max(height, 1);
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->rgba.resize(static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height));
  return sprite;
}

uint32_t packRgba(Color c) {
  auto byte = [](float v) { return static_cast<uint32_t>(clamp01(v) * 255.f + 0.5f); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// ---- a float canvas, composited back to front ----

class Canvas {
 public:
  Canvas(int width, int height)
      : width_(std::max(width, 1)),
        height_(std::max(height, 1)),
        pixels_(static_cast<size_t>(width_ * height_), Color::clear()) {}

  int width() const { return width_; }
  int height() const { return height_; }
  float w() const { return static_cast<float>(width_); }
  float h() const { return static_cast<float>(height_); }

  // Paints colour where the shape is, with one pixel of antialiasing at its edge.
  template <class Distance>
  void fill(Distance distance, Color color) {
    paint([&](Vec2 p) { return std::clamp(0.5f - distance(p), 0.f, 1.f); }, color);
  }

  // Paints colour with a coverage 0..1 per pixel centre.
  template <class Coverage>
  void paint(Coverage coverage, Color color) {
    if (color.a <= 0) return;
    for (int row = 0; row < height_; ++row) {
      for (int x = 0; x < width_; ++x) {
        const float c = coverage(Vec2{x + 0.5f, height_ - row - 0.5f});
        if (c <= 0) continue;
        const float a = clamp01(color.a * c);
        Color& dst = pixels_[static_cast<size_t>(row * width_ + x)];  // premultiplied
        dst = Color{color.r * a, color.g * a, color.b * a, a} + dst * (1 - a);
      }
    }
  }

  // Straight alpha, with `fringe` as the colour of fully transparent pixels.
  std::shared_ptr<Sprite> finish(const std::string& name, float pixelsPerUnit, Color fringe) const {
    auto sprite = blankSprite(name, width_, height_, pixelsPerUnit);
    for (size_t i = 0; i < pixels_.size(); ++i) {
      const Color p = pixels_[i];
      const Color straight = p.a * 255.f < 0.5f ? fringe : Color{p.r / p.a, p.g / p.a, p.b / p.a, 1};
      sprite->rgba[i] = packRgba(straight.withAlpha(p.a));
    }
    return sprite;
  }

 private:
  int width_, height_;
  std::vector<Color> pixels_;
};

// A distance evaluated once per pixel centre, for shapes that several layers of one canvas use.
class Field {
 public:
  template <class Distance>
  Field(const Canvas& canvas, Distance distance)
      : width_(canvas.width()), height_(canvas.height()), values_(static_cast<size_t>(width_ * height_)) {
    for (int row = 0; row < height_; ++row)
      for (int x = 0; x < width_; ++x)
        values_[static_cast<size_t>(row * width_ + x)] = distance(Vec2{x + 0.5f, height_ - row - 0.5f});
  }
  // Only at the pixel centres the canvas paints at.
  float operator()(Vec2 p) const {
    const int x = static_cast<int>(p.x), row = static_cast<int>(static_cast<float>(height_) - p.y);
    return values_[static_cast<size_t>(row * width_ + x)];
  }

 private:
  int width_, height_;
  std::vector<float> values_;
};

Color shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
Color tintOf(Color base, Color tint) { return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a}; }

// ---- the cache ----

std::unordered_map<std::string, SpritePtr>& cache() {
  static std::unordered_map<std::string, SpritePtr> sprites;
  return sprites;
}

template <class Make>
SpritePtr cached(const std::string& name, Make make) {
  auto& sprites = cache();
  if (auto it = sprites.find(name); it != sprites.end()) return it->second;
  SpritePtr made = make();
  sprites.emplace(name, made);
  return made;
}

// ---- cups ----

struct CupSize {
  int width, height;
};

CupSize defaultCupSize(CupShape shape) {
  switch (shape) {
    case CupShape::Glass: return {220, 260};
    case CupShape::Mug: return {260, 230};
    case CupShape::TallGlass: return {170, 320};
    case CupShape::Bowl: return {300, 170};
    case CupShape::Bottle: return {170, 330};
    case CupShape::Jar: return {240, 280};
  }
  return {220, 260};
}

std::shared_ptr<Sprite> makeCup(const std::string& name, const CupDef& def) {
  const CupSize size = def.width > 0 && def.height > 0 ? CupSize{def.width, def.height} : defaultCupSize(def.shape);
  Canvas canvas(size.width, size.height);
  const float W = canvas.w(), H = canvas.h();
  const float wall = std::max(def.wallWidth, 1.f);
  auto at = [&](float u, float v) { return Vec2{u * W, v * H}; };

  // Each shape gives its outer outline, the height of its opening and the opening's half width.
  std::function<float(Vec2)> outline;
  float top = 0.92f * H, mouth = 0.45f * W, rimDepth = 0.035f * H;
  std::function<float(Vec2)> extra;  // rim-coloured parts outside the glass: a handle, a lip
  switch (def.shape) {
    case CupShape::Glass: {
      const std::vector<Vec2> body{at(0.16f, 0.02f), at(0.84f, 0.02f), at(0.955f, 0.93f), at(0.045f, 0.93f)};
      outline = [body](Vec2 p) { return polygonDistance(p, body); };
      top = 0.93f * H, mouth = 0.455f * W;
      break;
    }
    case CupShape::TallGlass: {
      const std::vector<Vec2> body{at(0.2f, 0.015f), at(0.8f, 0.015f), at(0.92f, 0.955f), at(0.08f, 0.955f)};
      outline = [body](Vec2 p) { return polygonDistance(p, body); };
      top = 0.955f * H, mouth = 0.42f * W, rimDepth = 0.025f * H;
      break;
    }
    case CupShape::Mug: {
      const Vec2 center = at(0.42f, 0.48f), half{0.36f * W, 0.45f * H};
      outline = [=](Vec2 p) { return intersect(roundedBoxDistance(p, center, half, 0.1f * W), p.y - 0.93f * H); };
      top = 0.93f * H, mouth = 0.36f * W;
      const Vec2 handle = at(0.8f, 0.5f);
      const float handleRadius = 0.2f * H;
      extra = [=](Vec2 p) {
        const float ring = std::fabs(circleDistance(p, handle, handleRadius)) - wall;
        return intersect(ring, center.x + half.x - wall * 0.5f - p.x);
      };
      break;
    }
    case CupShape::Bowl: {
      const Vec2 center = at(0.5f, 0.88f), radii{0.48f * W, 0.8f * H};
      const Vec2 foot = at(0.5f, 0.05f), footHalf{0.16f * W, 0.045f * H};
      outline = [=](Vec2 p) {
        return unite(intersect(ellipseDistance(p, center, radii), p.y - center.y),
                     roundedBoxDistance(p, foot, footHalf, 4));
      };
      top = center.y, mouth = radii.x, rimDepth = 0.07f * H;
      break;
    }
    case CupShape::Bottle: {
      const std::vector<Vec2> body{at(0.1f, 0.015f), at(0.9f, 0.015f), at(0.9f, 0.58f),  at(0.82f, 0.68f),
                                   at(0.64f, 0.76f), at(0.64f, 0.96f), at(0.36f, 0.96f), at(0.36f, 0.76f),
                                   at(0.18f, 0.68f), at(0.1f, 0.58f)};
      outline = [body](Vec2 p) { return polygonDistance(p, body); };
      top = 0.96f * H, mouth = 0.14f * W, rimDepth = 0.018f * H;
      break;
    }
    case CupShape::Jar: {
      const Vec2 center = at(0.5f, 0.44f), half{0.44f * W, 0.42f * H};
      const Vec2 lip = at(0.5f, 0.9f), lipHalf{0.4f * W, 0.045f * H};
      outline = [=](Vec2 p) {
        return unite(roundedBoxDistance(p, center, half, 0.13f * W), roundedBoxDistance(p, lip, lipHalf, 3));
      };
      top = 0.945f * H, mouth = 0.4f * W, rimDepth = 0.03f * H;
      extra = [=](Vec2 p) { return innerBand(roundedBoxDistance(p, lip, lipHalf, 3), wall * 0.8f); };
      break;
    }
  }

  const Field body(canvas, outline);
  const Field rim(canvas, [&](Vec2 p) { return ellipseDistance(p, Vec2{0.5f * W, top}, Vec2{mouth, rimDepth}); });
  // The glass, the opening seen slightly from above included.
  canvas.fill([&](Vec2 p) { return unite(body(p), rim(p)); }, def.glass);
  // A frosted base, thicker than the walls.
  canvas.fill([&](Vec2 p) { return intersect(body(p), p.y - (0.02f * H + 3 * wall)); },
              def.wall.withAlpha(def.wall.a * 0.45f));
  // The walls, open at the top where the rim takes over.
  canvas.fill([&](Vec2 p) { return intersect(innerBand(body(p), wall), p.y - top); }, def.wall);
  if (extra) canvas.fill(extra, def.wall);
  // A highlight down the left of the glass.
  const Vec2 shineTop{0.5f * W - mouth * 0.62f, top - 0.16f * H}, shineBottom{0.5f * W - mouth * 0.55f, 0.2f * H};
  canvas.fill(
      [&](Vec2 p) { return intersect(segmentDistance(p, shineTop, shineBottom) - wall * 0.7f, body(p) + wall); },
      Color{1, 1, 1, 0.28f});
  canvas.fill([&](Vec2 p) { return std::fabs(rim(p)) - wall * 0.45f; }, def.wall);
  return canvas.finish(name, def.pixelsPerUnit, def.wall);
}

// ---- icons, drawn as strokes ----

std::shared_ptr<Sprite> makeIcon(const std::string& name, const IconDef& def) {
  Canvas canvas(def.size, def.size);
  const float s = canvas.w();
  const float stroke = 0.055f * s;  // half the line width
  auto at = [&](float u, float v) { return Vec2{u * s, v * s}; };
  const Vec2 center = at(0.5f, 0.5f);
  std::function<float(Vec2)> shape;
  switch (def.kind) {
    case IconKind::Back:
      shape = [=](Vec2 p) {
        const Vec2 tip = at(0.24f, 0.5f);
        return unite(segmentDistance(p, at(0.78f, 0.5f), tip),
                     unite(segmentDistance(p, tip, at(0.48f, 0.74f)), segmentDistance(p, tip, at(0.48f, 0.26f)))) -
               stroke;
      };
      break;
    case IconKind::Reset: {
      const float r = 0.3f * s, a0 = 40 * kDegToRad, a1 = 320 * kDegToRad;
      const Vec2 end = center + Vec2{std::cos(a0), std::sin(a0)} * r;
      const Vec2 along{std::sin(a0), -std::cos(a0)}, out{std::cos(a0), std::sin(a0)};
      const float head = 0.15f * s;
      const std::vector<Vec2> arrow{end + along * head, end + out * head, end - out * head};
      shape = [=](Vec2 p) { return unite(arcDistance(p, center, r, a0, a1) - stroke, polygonDistance(p, arrow)); };
      break;
    }
    case IconKind::Swap:
      shape = [=](Vec2 p) {
        const Vec2 right = at(0.8f, 0.64f), left = at(0.2f, 0.36f);
        const float upper =
            unite(segmentDistance(p, at(0.2f, 0.64f), right),
                  unite(segmentDistance(p, right, at(0.66f, 0.78f)), segmentDistance(p, right, at(0.66f, 0.5f))));
        const float lower =
            unite(segmentDistance(p, at(0.8f, 0.36f), left),
                  unite(segmentDistance(p, left, at(0.34f, 0.5f)), segmentDistance(p, left, at(0.34f, 0.22f))));
        return unite(upper, lower) - stroke;
      };
      break;
    case IconKind::Settings:
      shape = [=](Vec2 p) {
        const Vec2 q = p - center;
        const float sector = 2 * kPi / 8;
        const float angle = std::round(std::atan2(q.y, q.x) / sector) * sector;
        const float c = std::cos(-angle), sn = std::sin(-angle);
        const Vec2 local{c * q.x - sn * q.y, sn * q.x + c * q.y};
        const float tooth = roundedBoxDistance(local, Vec2{0.36f * s, 0}, Vec2{0.09f * s, 0.075f * s}, 0.02f * s);
        return subtract(unite(circleDistance(p, center, 0.29f * s), tooth), circleDistance(p, center, 0.12f * s));
      };
      break;
    case IconKind::Close:
      shape = [=](Vec2 p) {
        return unite(segmentDistance(p, at(0.26f, 0.26f), at(0.74f, 0.74f)),
                     segmentDistance(p, at(0.26f, 0.74f), at(0.74f, 0.26f))) -
               stroke;
      };
      break;
  }
  canvas.fill(shape, def.color);
  return canvas.finish(name, def.pixelsPerUnit, def.color.withAlpha(0));
}

}  // namespace

SpritePtr SpriteLibrary::roundedRect(const std::string& name, const RoundedRectDef& def) {
  return cached(name, [&] {
    Canvas canvas(def.width, def.height);
    const Vec2 center{canvas.w() / 2, canvas.h() / 2}, half = center;
    auto edge = [&](Vec2 p) { return roundedBoxDistance(p, center, half, def.radius); };
    canvas.fill(edge, def.fill);
    if (def.outlineWidth > 0) canvas.fill([&](Vec2 p) { return innerBand(edge(p), def.outlineWidth); }, def.outline);
    auto sprite = canvas.finish(name, def.pixelsPerUnit, def.fill.a > 0 ? def.fill : def.outline);
    if (def.nineSlice) {
      const float border = std::ceil(std::max(def.radius, def.outlineWidth) + 1);
      sprite->borderLeft = sprite->borderRight = std::min(border, std::floor((canvas.w() - 1) / 2));
      sprite->borderBottom = sprite->borderTop = std::min(border, std::floor((canvas.h() - 1) / 2));
    }
    return sprite;
  });
}

SpritePtr SpriteLibrary::circle(const std::string& name, const CircleDef& def) {
  return cached(name, [&] {
    Canvas canvas(def.diameter, def.diameter);
    const float radius = canvas.w() / 2;
    const Vec2 center{radius, radius};
    if (def.softness > 0) {
      const float fade = std::max(def.softness * radius, 1.f);
      canvas.paint(
          [&](Vec2 p) {
            const float t = clamp01((radius - (p - center).length()) / fade);
            return t * t * (3 - 2 * t);
          },
          def.fill);
    } else {
      canvas.fill([&](Vec2 p) { return circleDistance(p, center, radius); }, def.fill);
    }
    if (def.outlineWidth > 0)
      canvas.fill([&](Vec2 p) { return innerBand(circleDistance(p, center, radius), def.outlineWidth); }, def.outline);
    return canvas.finish(name, def.pixelsPerUnit, def.fill.a > 0 ? def.fill : def.outline);
  });
}

SpritePtr SpriteLibrary::gradient(const std::string& name, const GradientDef& def) {
  return cached(name, [&] {
    auto sprite = blankSprite(name, def.width, def.height, def.pixelsPerUnit);
    const bool across = def.direction == GradientDirection::LeftToRight;
    for (int row = 0; row < sprite->height; ++row) {
      for (int x = 0; x < sprite->width; ++x) {
        const float t =
            across ? (x + 0.5f) / static_cast<float>(sprite->width) : (row + 0.5f) / static_cast<float>(sprite->height);
        sprite->rgba[static_cast<size_t>(row * sprite->width + x)] = packRgba(def.from + (def.to - def.from) * t);
      }
    }
    return sprite;
  });
}

SpritePtr SpriteLibrary::cup(const std::string& name, const CupDef& def) {
  return cached(name, [&] { return makeCup(name, def); });
}

SpritePtr SpriteLibrary::candy(const std::string& name, const CandyDef& def) {
  return cached(name, [&] {
    Canvas canvas(def.size, def.size);
    const float s = canvas.w();
    const Vec2 center{s / 2, s / 2};
    std::function<float(Vec2)> shape;
    switch (def.shape) {
      case CandyShape::Round: shape = [=](Vec2 p) { return circleDistance(p, center, 0.46f * s); }; break;
      case CandyShape::Star:
        shape = [=](Vec2 p) { return starDistance(p, center - Vec2{0, 0.03f * s}, 0.48f * s, 0.45f) + 0.02f * s; };
        break;
      case CandyShape::Heart:
        shape = [=](Vec2 p) { return heartDistance(p, Vec2{s / 2, 0.06f * s}, 0.78f * s); };
        break;
    }
    canvas.fill(shape, def.color);
    canvas.fill([&](Vec2 p) { return innerBand(shape(p), 0.07f * s); }, shade(def.color, 0.72f));
    canvas.fill(
        [&](Vec2 p) {
          return intersect(ellipseDistance(p, Vec2{0.36f * s, 0.66f * s}, Vec2{0.12f * s, 0.07f * s}), shape(p));
        },
        Color{1, 1, 1, 0.6f});
    return canvas.finish(name, def.pixelsPerUnit, def.color.withAlpha(0));
  });
}

SpritePtr SpriteLibrary::iceCube(const std::string& name, const IceCubeDef& def) {
  return cached(name, [&] {
    Canvas canvas(def.size, def.size);
    const float s = canvas.w();
    const Vec2 center{s / 2, s / 2}, half{0.46f * s, 0.46f * s};
    auto cube = [&](Vec2 p) { return roundedBoxDistance(p, center, half, 0.16f * s); };
    canvas.fill(cube, def.tint);
    // A lighter inner face, then the clear edge and a glint.
    canvas.fill(
        [&](Vec2 p) {
          return roundedBoxDistance(p, center + Vec2{0.04f * s, -0.04f * s}, half * 0.62f, 0.1f * s);
        },
        tintOf(Color{1, 1, 1, 0.35f}, Color{1, 1, 1, def.tint.a}));
    canvas.fill([&](Vec2 p) { return innerBand(cube(p), 0.05f * s); }, Color{1, 1, 1, 0.8f});
    canvas.fill(
        [&](Vec2 p) {
          return segmentDistance(p, Vec2{0.22f * s, 0.62f * s}, Vec2{0.22f * s, 0.78f * s}) - 0.035f * s;
        },
        Color{1, 1, 1, 0.85f});
    return canvas.finish(name, def.pixelsPerUnit, Color{1, 1, 1, 0});
  });
}

SpritePtr SpriteLibrary::drop(const std::string& name, const DropDef& def) {
  return cached(name, [&] {
    Canvas canvas(def.diameter, def.diameter);
    const float radius = canvas.w() / 2;
    const Vec2 center{radius, radius};
    canvas.paint(
        [&](Vec2 p) {
          const float t = clamp01(1 - (p - center).lengthSquared() / (radius * radius));
          return t * t;
        },
        Color::white());
    return canvas.finish(name, def.pixelsPerUnit, Color{1, 1, 1, 0});
  });
}

SpritePtr SpriteLibrary::icon(const std::string& name, const IconDef& def) {
  return cached(name, [&] { return makeIcon(name, def); });
}

SpritePtr SpriteLibrary::find(std::string_view name) {
  const auto it = cache().find(std::string(name));
  return it == cache().end() ? nullptr : it->second;
}

size_t SpriteLibrary::size() { return cache().size(); }

}  // namespace engine
