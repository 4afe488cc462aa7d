#include "core/MatchWidth.h"

#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"

void MatchWidth::Init() {
  engine::Camera* camera = getComponent<engine::Camera>();
  if (!camera) {
    engine::log::error("MatchWidth on '{}' has no camera on its object to fit; add a Camera there", name());
    return;
  }
  // In 32-bit floats and in this order, so a size matches the one the layout was checked with.
  const float desiredHalfHeight =
      sceneWidth / static_cast<float>(engine::Screen::width()) * 0.5f * static_cast<float>(engine::Screen::height());
  camera->setOrthographicSize(desiredHalfHeight);
  engine::log::info("desiredHalfHeight {}", desiredHalfHeight);
}
