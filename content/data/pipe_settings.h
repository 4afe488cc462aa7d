// The gameplay scene's two pipes, authored in content/data/PipeData.json:
//   {"pipes": {"Left": {"nozzle": [-0.3, 3.75]}, "Right": {"nozzle": [0.3, 3.75]}},
//    "length": 1.6, "dropOpacity": 0.88, "dropDrag": 1.5}
// World units. A member that is missing or out of range is logged as an error naming it and keeps
// the value below, so the scene always has both pipes.
#pragma once

#include "engine/math/math.h"

#include <string_view>

namespace content {

struct PipeSettings {
  engine::Vec2 leftNozzle{-0.3f, 3.75f};  // where each pipe pours from
  engine::Vec2 rightNozzle{0.3f, 3.75f};
  float length = 1.6f;        // of the pipe's picture, above its nozzle
  float dropOpacity = 0.88f;  // the liquid lets toppings in it show through a little
  float dropDrag = 1.5f;      // per second: caps the fall at about 13 units/s, so drops do not tunnel
};

PipeSettings readPipeSettings(std::string_view text);
// From the shipped file.
PipeSettings loadPipeSettings();

}  // namespace content
