#include "game/PourKeys.h"

#include "engine/input/input.h"
#include "game/UiManager.h"

void PourKeys::update() {
  UiManager* ui = uiManager.get();
  if (!ui) return;
  const bool left = engine::Input::getKey(engine::Key::A), right = engine::Input::getKey(engine::Key::L);
  // Only changes count, so the keys never fight the pour controls held with the mouse.
  if (left != left_) left ? ui->StartSpawner1() : ui->StopSpawner1();
  if (right != right_) right ? ui->StartSpawner2() : ui->StopSpawner2();
  left_ = left, right_ = right;
}

void PourKeys::onDisable() {
  if (UiManager* ui = uiManager.get()) {
    if (left_) ui->StopSpawner1();
    if (right_) ui->StopSpawner2();
  }
  left_ = right_ = false;
}
