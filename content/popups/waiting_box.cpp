// "UI/Popups/WaitingBox": a dimmed full-screen overlay that takes every tap, with a small panel
// saying what the player waits for. It draws over every popup and under the scene fade.
#include "content/popups/popups.h"
#include "content/ui/ui_kit.h"
#include "core/PathPrefabs.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/WaitingBox.h"

namespace content {
namespace {

constexpr int kOverPopups = 20000;  // popups take 20, 60, 100, ...; the scene fade is at 30000

void buildWaitingBox(engine::GameObject& root) {
  root.setActive(false);
  root.addComponent<engine::RectTransform>();
  auto& canvas = root.addComponent<engine::Canvas>();
  canvas.sortingLayerName = "Popup";
  canvas.sortingOrder = kOverPopups;
  auto& overlay = root.addComponent<WaitingBox>();

  engine::GameObject& backdrop = ui::object("Backdrop", &root);
  ui::fill(backdrop);
  ui::image(backdrop, nullptr, engine::Color{0.16f, 0.10f, 0.22f, 0.7f}, /*takesHits=*/true);

  engine::GameObject& panel = ui::object("Panel", &root);
  ui::place(panel, {0.5f, 0.5f}, {0, 0}, {640, 200});
  ui::image(panel, ui::panelSprite(), engine::Color::white()).type = engine::ImageType::Sliced;
  engine::GameObject& message = ui::object("msgText", &panel);
  ui::fill(message);
  overlay.msgText = &ui::label(message, "Please wait...", 52);
}

}  // namespace

void registerWaitingBox() { engine::Resources::registerTemplate(PathPrefabs::WAITING_BOX, &buildWaitingBox); }

}  // namespace content
