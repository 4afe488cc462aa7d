/*
 * Describes six cup shapes as fractions of a width and height, and paints a cup sprite from that
 * description. One function, design(), yields the outline, the opening and the extra parts;
 * cupOutline() hands out just its outline, while drawCup() turns all of it into signed distances,
 * negative inside, and fills them layer by layer. Picture and walls therefore agree only when both
 * are asked for the same shape at the same size. Later fills cover earlier ones, so the order in
 * drawCup() matters.
 */
#include "content/art/cups.h"

#include "engine/render/distance.h"
#include "engine/render/sprite_canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content::art {
namespace {

using engine::Color;
using engine::Vec2;
namespace d = engine::distance;

constexpr float kPi = 3.14159265358979f;

struct Size {
  int width, height;
};

Size ownSize(CupShape shape) {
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

// What a shape draws: its outline, where its opening is, and the parts outside the outline.
struct Design {
  CupOutline outline;
  float top, mouth, rimDepth;        // the opening: its height, half width and the rim's half depth
  std::function<float(Vec2)> solid;  // glass outside the outline (a foot), or none
  std::function<float(Vec2)> trim;   // wall-coloured parts (a handle, a lip), or none
};

// Positions are fractions of W and H with y up, so a shape stretches with its size. `wall` affects
// only the trim, never the outline. The solid and trim lambdas outlive this call inside the
// returned Design, which is why they capture by value; `at` captures by reference and must stay
// local.
Design design(CupShape shape, float W, float H, float wall) {
  auto at = [&](float u, float v) { return Vec2{u * W, v * H}; };
  Design out;
  // Defaults for the opening; a case overrides what differs. Glass keeps this rimDepth: at 260
  // high, 0.035 * 260 = 9.1 pixels.
  out.top = 0.92f * H, out.mouth = 0.45f * W, out.rimDepth = 0.035f * H;
  switch (shape) {
    case CupShape::Glass:
      out.outline.to(at(0.045f, 0.93f)).to(at(0.16f, 0.02f)).to(at(0.84f, 0.02f)).to(at(0.955f, 0.93f));
      out.top = 0.93f * H, out.mouth = 0.455f * W;
      break;
    case CupShape::TallGlass:
      out.outline.to(at(0.08f, 0.955f)).to(at(0.2f, 0.015f)).to(at(0.8f, 0.015f)).to(at(0.92f, 0.955f));
      out.top = 0.955f * H, out.mouth = 0.42f * W, out.rimDepth = 0.025f * H;
      break;
    case CupShape::Mug: {
      const float r = 0.1f * W, left = 0.06f * W, right = 0.78f * W, bottom = 0.03f * H;
      out.outline.to({left, 0.93f * H})
          .arc({left + r, bottom + r}, {r, r}, 180, 270, 4)
          .arc({right - r, bottom + r}, {r, r}, 270, 360, 4)
          .to({right, 0.93f * H});
      out.top = 0.93f * H, out.mouth = (right - left) / 2;
      const Vec2 handle = at(0.8f, 0.5f);
      const float handleRadius = 0.2f * H;
      // A ring two walls thick, cut to what lies right of the body's side. The cut starts half a
      // wall inside that side, so the handle overlaps the wall and leaves no gap.
      out.trim = [=](Vec2 p) {
        const float ring = std::fabs(d::circle(p, handle, handleRadius)) - wall;
        return d::intersect(ring, right - wall * 0.5f - p.x);
      };
      break;
    }
    case CupShape::Bowl: {
      const Vec2 center = at(0.5f, 0.88f), radii{0.48f * W, 0.8f * H};
      // The lower half of an ellipse. At the bowl's own 300 x 170 the colliders get 14 pieces, the
      // picture 43.
      out.outline.arc(center, radii, 180, 360, 14);
      const Vec2 foot = at(0.5f, 0.05f), footHalf{0.16f * W, 0.045f * H};
      // The foot reaches up to 0.095 H and the bowl comes down to 0.08 H, so the two overlap and
      // merge into one body.
      out.solid = [=](Vec2 p) { return d::roundedBox(p, foot, footHalf, 4); };
      out.top = center.y, out.mouth = radii.x, out.rimDepth = 0.07f * H;
      break;
    }
    case CupShape::Bottle:
      out.outline.to(at(0.36f, 0.96f))
          .to(at(0.36f, 0.76f))
          .to(at(0.18f, 0.68f))
          .to(at(0.1f, 0.58f))
          .to(at(0.1f, 0.015f))
          .to(at(0.9f, 0.015f))
          .to(at(0.9f, 0.58f))
          .to(at(0.82f, 0.68f))
          .to(at(0.64f, 0.76f))
          .to(at(0.64f, 0.96f));
      out.top = 0.96f * H, out.mouth = 0.14f * W, out.rimDepth = 0.018f * H;
      break;
    case CupShape::Jar: {
      // A rounded body with a narrower lip on top; the lip's sides meet the body's top corners.
      const float r = 0.13f * W, left = 0.06f * W, right = 0.94f * W, bottom = 0.02f * H, body = 0.86f * H;
      const float lipLeft = 0.1f * W, lipRight = 0.9f * W, lipTop = 0.945f * H;
      // The angle at which the corner arc crosses x = lipLeft: (0.06 + 0.13 - 0.1) / 0.13 = 0.69,
      // so about 46 degrees at any width. The left arc then starts at 134 degrees, exactly under
      // the lip's side. Changing r, left or lipLeft must keep this ratio within -1 to 1, or acos
      // gives NaN.
      const float meet = std::acos((left + r - lipLeft) / r) * 180 / kPi;  // angle from the corner's centre
      out.outline.to({lipLeft, lipTop})
          .arc({left + r, body - r}, {r, r}, 180 - meet, 180, 3)
          .arc({left + r, bottom + r}, {r, r}, 180, 270, 4)
          .arc({right - r, bottom + r}, {r, r}, 270, 360, 4)
          .arc({right - r, body - r}, {r, r}, 0, meet, 3)
          .to({lipRight, lipTop});
      out.top = lipTop, out.mouth = (lipRight - lipLeft) / 2, out.rimDepth = 0.03f * H;
      const Vec2 lip = at(0.5f, 0.9f), lipHalf{0.4f * W, 0.045f * H};
      out.trim = [=](Vec2 p) { return d::innerBand(d::roundedBox(p, lip, lipHalf, 3), wall * 0.8f); };
      break;
    }
  }
  return out;
}

}  // namespace

std::string_view cupShapeName(CupShape shape) {
  switch (shape) {
    case CupShape::Glass: return "Glass";
    case CupShape::Mug: return "Mug";
    case CupShape::TallGlass: return "TallGlass";
    case CupShape::Bowl: return "Bowl";
    case CupShape::Bottle: return "Bottle";
    case CupShape::Jar: return "Jar";
  }
  return "Glass";
}

// Exact, case-sensitive match; a shape is found only if it is listed in kCupShapes.
std::optional<CupShape> cupShapeFromName(std::string_view name) {
  for (CupShape shape : kCupShapes)
    if (cupShapeName(shape) == name) return shape;
  return std::nullopt;
}

// Width and height must be positive: unlike drawCup(), nothing here falls back to the shape's own
// size. A wall of 0 will do, as the outline doesn't use it.
CupOutline cupOutline(CupShape shape, int width, int height) {
  return design(shape, static_cast<float>(width), static_cast<float>(height), 0).outline;
}

std::shared_ptr<engine::Sprite> drawCup(const std::string& name, const CupLook& look) {
  // Both sizes must be positive to count: 200 x 0 gives the shape's own size, not a 200 wide cup.
  const Size size = look.width > 0 && look.height > 0 ? Size{look.width, look.height} : ownSize(look.shape);
  engine::SpriteCanvas canvas(size.width, size.height);
  const float W = canvas.w(), H = canvas.h();
  const float wall = std::max(look.wallWidth, 1.f);
  const Design cup = design(look.shape, W, H, wall);

  const std::vector<Vec2> line = cup.outline.pictureLine();  // closed straight across the top
  const engine::DistanceField outline = engine::DistanceField::polygon(canvas, line, 4 * wall + 4);
  // The foot is joined before any band is taken, so no wall line runs between it and the cup.
  const engine::DistanceField body(canvas,
                                   [&](Vec2 p) { return cup.solid ? d::unite(outline(p), cup.solid(p)) : outline(p); });
  const engine::DistanceField rim(canvas, [&](Vec2 p) {
    return d::ellipse(p, Vec2{0.5f * W, cup.top}, Vec2{cup.mouth, cup.rimDepth});
  });
  // The glass, the opening seen slightly from above included.
  canvas.fill([&](Vec2 p) { return d::unite(body(p), rim(p)); }, look.glass);
  // A frosted base, thicker than the walls.
  canvas.fill([&](Vec2 p) { return d::intersect(body(p), p.y - (0.02f * H + 3 * wall)); },
              look.wall.withAlpha(look.wall.a * 0.45f));
  // The walls, open at the top where the rim takes over.
  canvas.fill([&](Vec2 p) { return d::intersect(d::innerBand(body(p), wall), p.y - cup.top); }, look.wall);
  if (cup.trim) canvas.fill(cup.trim, look.wall);
  // A highlight down the left of the glass.
  const Vec2 shineTop{0.5f * W - cup.mouth * 0.62f, cup.top - 0.16f * H},
      shineBottom{0.5f * W - cup.mouth * 0.55f, 0.2f * H};
  // Adding `wall` to the body's distance shrinks the body by that much, which keeps the highlight
  // off the walls where the cup narrows.
  canvas.fill([&](Vec2 p) { return d::intersect(d::segment(p, shineTop, shineBottom) - wall * 0.7f, body(p) + wall); },
              Color{1, 1, 1, 0.28f});
  // A stroke 0.9 walls wide, centred on the opening's ellipse.
  canvas.fill([&](Vec2 p) { return std::fabs(rim(p)) - wall * 0.45f; }, look.wall);
  // The edge: the outside of the walls and of trim outside the glass (a handle), and the rim.
  const float edge = std::max(0.3f * wall, 1.2f);
  canvas.fill([&](Vec2 p) { return d::intersect(d::innerBand(body(p), edge), p.y - cup.top); }, look.edge);
  // Trim inside the body gets no edge line, so the handle runs into the mug without a seam.
  if (cup.trim) canvas.fill([&](Vec2 p) { return d::subtract(d::innerBand(cup.trim(p), edge), body(p)); }, look.edge);
  // Shifted by 0.45 walls, this line follows the outer border of the rim stroke above.
  canvas.fill([&](Vec2 p) { return std::fabs(rim(p) - wall * 0.45f) - edge / 2; }, look.edge);
  return canvas.finish(name, look.pixelsPerUnit, look.wall);
}

}  // namespace content::art
