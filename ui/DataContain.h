// Holds the gift catalogue for the hub: the reward popups and fly effects look item pictures up in
// GameController::Instance->dataContain->giftDatabase.
#pragma once

#include "engine/scene/component.h"
#include "ui/GiftDatabase.h"

#include <memory>

class DataContain : public engine::Behaviour<DataContain> {
 public:
  std::shared_ptr<const GiftDatabase> giftDatabase;  // set by the scene; may be empty
};
