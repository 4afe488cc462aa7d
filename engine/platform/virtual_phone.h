// On a desktop there is no accelerometer: the arrow keys tilt a make-believe phone instead. Left and
// Right roll it, Up lays it back towards flat and Down stands it up again, F lays it flat and R stands
// it upright. Its reading follows the device convention: an upright phone reads (0, -1, 0).
#pragma once

#include "engine/math/math.h"

namespace engine {

class Painter;

class VirtualPhone {
 public:
  static constexpr float kDegreesPerSecond = 90;  // how fast a held key tilts, per second of real time
  static constexpr float kMaxRoll = 90;           // degrees either way: on its side

  // Follows the keys held now (engine::Input) for `realSeconds`; F and R act when pressed.
  void update(float realSeconds);

  // Gravity in g on the device axes.
  Vec3 acceleration() const;
  float roll() const { return roll_; }    // degrees, positive with the top turned to the right
  float pitch() const { return pitch_; }  // degrees, 0 upright, 90 lying face up
  bool upright() const { return roll_ == 0 && pitch_ == 0; }
  void layFlat() { roll_ = 0, pitch_ = 90; }
  void standUpright() { roll_ = 0, pitch_ = 0; }

  // A small phone (body, screen, home indicator) left of the top middle, turned and foreshortened
  // as the phone is.
  // Nothing while upright.
  void drawIndicator(Painter& painter) const;

 private:
  float roll_ = 0;
  float pitch_ = 0;
};

}  // namespace engine
