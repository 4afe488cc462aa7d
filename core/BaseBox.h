// Every dialog and panel of the template is a box: a component on its own template object, loaded
// by resource path (PathPrefabs) and instantiated once by its class's Setup. Activating the box
// pushes it on the scene's BoxController stack, which gives popups their draw order; closing pops
// the top entry and hides the box; deactivation runs the owner's close callback once.
// Box templates are stored inactive, so that Show() is what activates (and stacks) a box.
#pragma once

#include "core/baselib/TypeName.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include <functional>
#include <string>
#include <string_view>

class BaseBox : public engine::Component {
 public:
  // Set by the template.
  engine::Ref<engine::RectTransform> mainPanel;  // scaled by the appear tween
  engine::Ref<engine::RectTransform>
      contentPanel;         // a box that is not a popup and has one goes last among its siblings at each re-sort
  bool isNotStack = false;  // never pushed; its close pops nothing
  bool isPopup = false;     // draws on its own canvas with a draw order from its place in the stack
  bool isAnim = true;       // play the built-in appear tween
  engine::Ref<engine::Canvas> popupCanvas;            // the canvas on the box's own object, found at creation
  engine::Ref<engine::CanvasGroup> canvasGroupPanel;  // not a popup: stops taking hits while stacked
  bool isBoxSave = false;
  std::string iDPopup;  // the run-time class name, set at each activation
  // One-shot close callback of the box's owner: taken, cleared and run at the next deactivation.
  std::function<void()> OnCloseBox;
  // Run with the canvas's sorting layer index each time the box receives a draw order.
  std::function<void(int)> OnChangeLayer;
  std::function<void()> actionOpenSaveBox;

  virtual void SetIDPopup();
  std::string GetIDPopup() const { return iDPopup; }
  void InitBoxSave(bool isSaveBox, std::function<void()> actionOpenBoxSave);
  // Stores both through InitBoxSave and returns no box; kept for boxes that bind it.
  template <class T>
  engine::Ref<T> SetupBase(bool isSaveBox, std::function<void()> actionOpenBoxSave) {
    InitBoxSave(isSaveBox, std::move(actionOpenBoxSave));
    return {};
  }
  virtual void OnAwake() {}
  virtual void DoAppear();
  virtual void OnStart() {}
  // A popup's canvas goes on the "Popup" sorting layer, then the box's object is activated (an
  // open box stays as it is, stacked once).
  virtual void Show();
  virtual void SaveBox();
  virtual void RemoveSaveBox();
  // Pops the top of the stack (unless isNotStack), whichever box that is, then DoClose.
  virtual void Close();
  virtual void CloseToPoint(engine::Transform& point);
  // The hiding step alone: deactivates the box.
  virtual void DoClose();
  virtual void DoCloseToPoint(engine::Transform& point);
  virtual bool IsActive() const { return true; }
  // Runs the close callback once (taken and cleared, so the deactivation that follows does not run
  // it again), then destroys the box's object.
  void DestroyBox();
  // One step of the stack's re-sort; indexInStack is the running draw-order counter.
  void ChangeLayerHandle(int& indexInStack);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(mainPanel);
    v(contentPanel);
    v(popupCanvas);
    v(canvasGroupPanel);
  }

 protected:
  BaseBox() = default;
  BaseBox(const BaseBox&) = default;
};

// The factory every box class shares: while `instance` is empty, the template at `path` is
// instantiated once and its box stored; later calls return the stored box. A missing template or
// one without a T leaves `instance` empty (the loader logs why) and returns null.
template <class T>
T* LoadBoxOnce(engine::Ref<T>& instance, std::string_view path) {
  if (T* box = instance.get()) return box;
  engine::GameObject* prefab = engine::Engine::current().resources().loadTemplate(path);
  if (!prefab) return nullptr;
  if (!prefab->getComponent<T>()) {
    engine::log::error("The template \"{}\" holds no {}; the box cannot open", path, TypeName<T>());
    return nullptr;
  }
  T& box = engine::instantiate(*prefab->getComponent<T>());
  instance = &box;
  return &box;
}
