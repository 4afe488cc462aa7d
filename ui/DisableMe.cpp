/*
 * Each enabling starts a delayed routine; its callback goes through a Ref, so an object destroyed
 * meanwhile is left alone.
 */
#include "ui/DisableMe.h"

#include "core/SimplePool.h"
#include "core/baselib/Helper.h"

void DisableMe::onEnable() {
  startRoutine(Helper::StartAction(
      [self = engine::Ref<DisableMe>(this)] {
        if (DisableMe* alive = self.get()) alive->DisableHandle();
      },
      time));
}

void DisableMe::DisableHandle() {
  if (isPool)
    SimplePool::Despawn(gameObject());
  else
    gameObject().setActive(false);
}
