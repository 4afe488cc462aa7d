/*
 * Keeps one flag in step with the trigger's water contacts: stays raise it, exits lower it.
 */
#include "game/CheckSinkIn.h"

#include "game/ToppingType.h"

void CheckSinkIn::onTriggerStay(engine::Collider& other) {
  if (other.compareTag(ToppingTypeName(ToppingType::Water))) sinkIn = true;
}

void CheckSinkIn::onTriggerExit(engine::Collider* other) {
  if (!other || other->compareTag(ToppingTypeName(ToppingType::Water))) sinkIn = false;
}
