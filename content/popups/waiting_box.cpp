// "UI/Popups/WaitingBox": a dimmed full-screen overlay that takes every tap, with a small panel
// saying what the player waits for. It draws over every popup, under the fly effects and the fade.
#include "content/popups/popups.h"
#include "content/ui/ui_kit.h"
#include "core/PathPrefabs.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "ui/WaitingBox.h"

namespace content {
namespace {

namespace build = engine::ui;

// Popups take 20, 60, 100, ...; the fly effects draw at 20000 and the scene fade at 30000.
constexpr int kOverPopups = 10000;

void buildWaitingBox(engine::GameObject& root) {
  root.setActive(false);
  build::place(root, build::RectDef::fill());
  auto& canvas = root.addComponent<engine::Canvas>();
  canvas.sortingLayerName = "Popup";
  canvas.sortingOrder = kOverPopups;
  auto& overlay = root.addComponent<WaitingBox>();

  build::image(build::element(root, "Backdrop", build::RectDef::fill()),
               {.color = ui::kDialog.backdrop.withAlpha(0.7f), .takesHits = true});
  engine::GameObject& panel = build::element(root, "Panel", {.size = {640, 200}});
  build::panel(panel, ui::kDialog.panel);
  overlay.msgText =
      &build::label(build::element(panel, "msgText", build::RectDef::fill()), "Please wait...", ui::text(52));
}

}  // namespace

void registerWaitingBox() { engine::Resources::registerTemplate(PathPrefabs::WAITING_BOX, &buildWaitingBox); }

}  // namespace content
