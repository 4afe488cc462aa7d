/*
 * Schedules a timed end when the drop starts and checks its position every frame; whichever limit
 * is met first destroys it.
 */
#include "game/DropDestroyer.h"

#include "engine/scene/engine.h"
#include "game/GameManager.h"
#include "game/GamePlayControl.h"

void DropDestroyer::start() {
  if (destroyAfterSeconds > -1) engine::destroy(gameObject(), destroyAfterSeconds);
}

void DropDestroyer::update() {
  if (!destroyOutsideBound) return;
  const engine::Vec3 p = transform().position();
  // The bounds are inclusive: a drop exactly at maxX stays.
  if (p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY) return;
  // Drunk: the sound manager's cooldown lets one drinking sound play per length of its clip.
  const GamePlayControl* control = GamePlayControl::instance.get();
  if (control && control->Tilting)
    if (GameManager* manager = GameManager::Instance())
      if (MusicManager* music = manager->musicManager.get())
        music->PlaySingle(music->drinking, MusicManager::SourceAudio::Drinking);
  engine::destroy(gameObject());
}
