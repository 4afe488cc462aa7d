// The cups' pictures and their colliders come from one outline: along the inner face of every wall
// the picture shows its wall just outside and its glass just inside. A wall moved inward (or a
// picture redrawn elsewhere) breaks that, which is what the second test makes sure the check sees.
#include "content/templates/templates.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/gameplay_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// A wall's inner face in the cup picture's pixels (y up), and which way the inside is.
struct Face {
  Vec2 from, to, inward;
};

std::vector<Face> wallFaces(const engine::GameObject& cup, const engine::Sprite& picture) {
  std::vector<Face> faces;
  const Vec2 centre{static_cast<float>(picture.width) / 2, static_cast<float>(picture.height) / 2};
  for (const engine::GameObject* wall : cup.transform().children()) {
    const auto* box = wall->getComponent<engine::BoxCollider>();
    if (!box) continue;
    const float angle = wall->transform().localRotation() * engine::kDegToRad;
    const Vec2 along{std::cos(angle), std::sin(angle)}, inward{-along.y, along.x};
    const Vec2 middle = Vec2{wall->transform().localPosition().x, wall->transform().localPosition().y} +
                        along * box->offset().x + inward * (box->offset().y + box->size().y / 2);
    auto toPixels = [&](Vec2 p) { return p * picture.pixelsPerUnit + centre; };
    faces.push_back(
        {toPixels(middle - along * (box->size().x / 2)), toPixels(middle + along * (box->size().x / 2)), inward});
  }
  return faces;
}

int alphaAt(const engine::Sprite& s, Vec2 p) {
  const int x = static_cast<int>(std::floor(p.x)),
            row = static_cast<int>(std::floor(static_cast<float>(s.height) - p.y));
  if (x < 0 || row < 0 || x >= s.width || row >= s.height) return 0;
  return static_cast<int>(s.rgba[static_cast<size_t>(row * s.width + x)] & 0xff);
}

// Places along the middle of each face where the picture has no wall just outside it, or nothing
// fainter than that wall just inside it (glass, or a rim line seen through the glass).
std::vector<std::string> disagreements(const engine::Sprite& picture, const std::vector<Face>& faces) {
  constexpr float kDepth = 3;  // pixels to either side of the face: the middle of the picture's 6-pixel wall
  constexpr int kWallAlpha = 170, kFainter = 24;
  std::vector<std::string> found;
  for (size_t i = 0; i < faces.size(); ++i) {
    for (float t : {0.35f, 0.5f, 0.65f}) {
      const Vec2 p = faces[i].from + (faces[i].to - faces[i].from) * t;
      const int wall = alphaAt(picture, p - faces[i].inward * kDepth),
                glass = alphaAt(picture, p + faces[i].inward * kDepth);
      if (wall < kWallAlpha || glass > wall - kFainter)
        found.push_back("wall " + std::to_string(i) + " at (" + std::to_string(static_cast<int>(p.x)) + ", " +
                        std::to_string(static_cast<int>(p.y)) + "): outside " + std::to_string(wall) + ", inside " +
                        std::to_string(glass));
    }
  }
  return found;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct BuiltCup {
  std::string name;
  engine::SpritePtr picture;
  std::vector<Face> faces;
};

std::vector<BuiltCup> builtCups(game_testing::GamePlayScene& scene) {
  std::vector<BuiltCup> cups;
  for (const content::CupDesign& design : content::cupDesigns()) {
    engine::GameObject* cup = scene.game.engine.resources().loadTemplate("Prefabs/Cups/" + design.name);
    if (!cup) continue;
    const engine::SpritePtr picture = cup->getComponent<engine::SpriteRenderer>()->sprite();
    cups.push_back({design.name, picture, wallFaces(*cup, *picture)});
  }
  return cups;
}

TEST(CupArt, EveryWallLiesAlongThePicturesInnerWall) {
  game_testing::GamePlayScene scene;
  scene.StartFirstScene();
  const auto cups = builtCups(scene);
  ASSERT_EQ(cups.size(), content::cupDesigns().size());
  for (const BuiltCup& cup : cups) {
    SCOPED_TRACE(cup.name);
    EXPECT_GE(cup.faces.size(), 3u);
    const auto found = disagreements(*cup.picture, cup.faces);
    EXPECT_TRUE(found.empty()) << joined(found);
  }
}

TEST(CupArt, AWallMovedInwardIsSeen) {
  game_testing::GamePlayScene scene;
  scene.StartFirstScene();
  for (const BuiltCup& cup : builtCups(scene)) {
    SCOPED_TRACE(cup.name);
    const float by = 0.15f * static_cast<float>(std::min(cup.picture->width, cup.picture->height));
    for (const Face& face : cup.faces) {
      const Face moved{face.from + face.inward * by, face.to + face.inward * by, face.inward};
      EXPECT_FALSE(disagreements(*cup.picture, {moved}).empty());
    }
  }
}

}  // namespace
