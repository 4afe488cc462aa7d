// The window's events as the engine sees them, once a frame: quit, resizes, pointers (the mouse is
// pointer 0, each finger its own id from 1), keys (Escape and the phone's back key are Key::Escape),
// pause and focus, and the accelerometer, real or, on a desktop, the arrow-key VirtualPhone.
// Windowed runs only: headless runs feed engine::Input from their scripts.
#pragma once

#include "engine/platform/virtual_phone.h"
#include "engine/scene/engine.h"

#include <memory>

namespace engine {

class RenderSystem;

class EventPump final : public EngineSystem {
 public:
  // Both must outlive the pump. Draws the virtual phone's indicator through a screen pass.
  EventPump(Engine& engine, RenderSystem& render);
  ~EventPump() override;
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  void pollInput() override;

  // True when the device has an accelerometer, which then stands in for the virtual phone.
  bool hasSensor() const;
  const VirtualPhone& virtualPhone() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
