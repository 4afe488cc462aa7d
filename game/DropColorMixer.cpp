/*
 * Blends liquid colours on contact and keeps a slot-indexed table that makes finding the other
 * drop cheap. awake enters the drop in the table, start caches its colour, and each contact
 * compares that cached colour with the other's material, then writes the mean to both materials.
 */
#include "game/DropColorMixer.h"

#include "engine/render/material.h"
#include "engine/scene/layers.h"

#include <vector>

namespace {

// Mixers by their object's slot index: a contact finds the other drop's mixer with one look-up
// instead of a search through its components. Handles, so an entry of a gone drop reads empty.
std::vector<engine::Ref<DropColorMixer>>& MixersBySlot() {
  static std::vector<engine::Ref<DropColorMixer>> mixers;
  return mixers;
}

int DropColorId() {
  static const int id = engine::Material::propertyToId(engine::kDropColorProperty);
  return id;
}

}  // namespace

DropColorMixer* DropColorMixer::OfObject(const engine::GameObject& object) {
  const auto& mixers = MixersBySlot();
  const uint32_t index = object.slotId().index;
  if (index >= mixers.size()) return nullptr;
  DropColorMixer* mixer = mixers[index].get();
  // Slots can be reused, so the entry counts only if its mixer really sits on this object.
  return mixer && &mixer->gameObject() == &object ? mixer : nullptr;
}

void DropColorMixer::awake() {
  renderer_ = getComponent<engine::SpriteRenderer>();
  auto& mixers = MixersBySlot();
  const uint32_t index = gameObject().slotId().index;
  if (index >= mixers.size()) mixers.resize(index + 1);
  mixers[index] = this;
}

void DropColorMixer::onDestroy() {
  auto& mixers = MixersBySlot();
  const uint32_t index = gameObject().slotId().index;
  // Clears only its own entry; a newer drop may already have taken the slot.
  if (index < mixers.size() && mixers[index] == engine::Ref<DropColorMixer>(this)) mixers[index] = nullptr;
}

void DropColorMixer::start() {
  if (engine::SpriteRenderer* renderer = renderer_.get()) dropColor_ = renderer->material()->getColor(DropColorId());
}

void DropColorMixer::onCollisionEnter(const engine::Collision& collision) {
  if (!mixColors || !collision.gameObject || collision.gameObject->layer() != engine::Layers::kWater) return;
  engine::SpriteRenderer* own = renderer_.get();
  engine::SpriteRenderer* other = nullptr;
  if (DropColorMixer* otherMixer = OfObject(*collision.gameObject))
    other = otherMixer->renderer_.get();
  else
    other = collision.gameObject->getComponent<engine::SpriteRenderer>();  // liquid that is not a drop
  if (!own || !other) return;

  const int id = DropColorId();
  const engine::MaterialPtr& otherMaterial = other->material();
  const engine::Color theirs = otherMaterial->getColor(id);
  if (theirs.distanceSquared(dropColor_) < kSameColorDistanceSquared) return;
  // Red (1, 0, 0, 1) meeting blue (0, 0, 1, 1) gives (0.5, 0, 0.5, 0).
  const engine::Color mixed{(dropColor_.r + theirs.r) / 2, (dropColor_.g + theirs.g) / 2, (dropColor_.b + theirs.b) / 2,
                            0};
  own->material()->setColor(id, mixed);
  otherMaterial->setColor(id, mixed);
  // Only this drop's cache is updated. If the blue drop then handles the same contact, it mixes
  // its cached blue with the new colour and sets both materials to (0.25, 0, 0.75, 0).
  dropColor_ = mixed;
}
