// A cup's outer outline, open at the top: from the top of its left side, down and round the bottom,
// to the top of its right side, in the picture's pixels (y up). Both the cup's picture and its
// colliders are made from it: the picture follows each arc closely, the walls take it in a few
// straight pieces, one box each.
#pragma once

#include "engine/math/math.h"

#include <vector>

namespace content::art {

class CupOutline {
 public:
  // A corner of the outline; the one before it joins it with a straight side.
  CupOutline& to(engine::Vec2 point);
  // The arc of the ellipse round `center` from angle a0 to a1 (degrees, counter-clockwise when
  // a1 > a0), both ends included, as `walls` straight pieces for the colliders.
  CupOutline& arc(engine::Vec2 center, engine::Vec2 radii, float a0, float a1, int walls);

  // The line the walls follow: every corner, and each arc in its pieces.
  std::vector<engine::Vec2> wallLine() const;
  // The line the picture follows: each arc within a tenth of a pixel.
  std::vector<engine::Vec2> pictureLine() const;

 private:
  struct Arc {
    engine::Vec2 center, radii;
    float a0, a1;  // degrees
    int walls;
  };
  struct Piece {
    bool isArc;
    engine::Vec2 point;  // a corner
    Arc arc;
  };
  std::vector<engine::Vec2> line(bool forPicture) const;

  std::vector<Piece> pieces_;
};

}  // namespace content::art
