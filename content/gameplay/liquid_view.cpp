/*
 * Switches the sibling camera on and off through a pair of frame hooks, which stay registered with
 * the current engine only while the component is enabled.
 */
#include "content/gameplay/liquid_view.h"

namespace content {

void LiquidView::awake() { hook_.camera = getComponent<engine::Camera>(); }

void LiquidView::onEnable() {
  engine_ = &engine::Engine::current();
  engine_->addSystem(hook_);
}

void LiquidView::onDisable() {
  if (engine_) engine_->removeSystem(hook_);
  engine_ = nullptr;
}

void LiquidView::Hook::beginFrame() {
  if (engine::Camera* view = camera.get()) view->setEnabled(true);
}

void LiquidView::Hook::endUpdate() {
  if (engine::Camera* view = camera.get()) view->setEnabled(false);
}

}  // namespace content
