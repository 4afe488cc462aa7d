// The stack of open boxes of one scene. Every popup on it gets a draw order from its place: 20 for
// the lowest, 40 more for each popup above it; boxes that are not popups take no step. The back
// action closes the top box, or, with none open, reopens saved boxes or tells the scene script.
#pragma once

#include "core/BaseBox.h"
#include "core/BaseScene.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class BoxController : public engine::Behaviour<BoxController> {
 public:
  // The newest controller; empty once its object is destroyed (boxes then carry on without a stack
  // until the next one exists, see Current).
  static inline engine::Ref<BoxController> Instance;
  static constexpr int BASE_INDEX_LAYER = 20;

  bool isLoadingShow = true;  // while set the back action does nothing; nothing clears it
  bool isLockEscape = false;  // while set the back action does nothing (the forced update box, the waiting overlay)
  std::function<void()> actionStackEmty;       // run when a close empties the stack, and by OnStackEmpty
  std::function<void()> actionOnClosedOneBox;  // run at every deactivation of any box

  // The scene's controller; a scene that has none gets one in its active scene, so a box never
  // opens without a stack.
  static BoxController& Current();

  void AddNewBackObj(BaseBox& box);
  // Pops the top entry, if any; an emptied stack runs actionStackEmty. Then re-sorts.
  void Remove();
  void SettingOderLayerPopup();
  bool IsShowingPopup() const;
  bool IsEmptyStackBox() const;
  void OnStackEmpty();
  // An id already in the list keeps its first action.
  void AddBoxSave(const std::string& idPopup, std::function<void()> actionOpen);
  void RemoveBoxSave(const std::string& idPopup);
  // Runs every saved action in the order saved; true when one ran.
  bool OpenBoxSave();
  virtual void ProcessBackBtn();
  virtual void OnPressEscapeStackEmpty();
  void DebugStack() const;
  // A routine of this controller: with `instance` empty, loads the box at resourcePath on the next
  // frame, instantiates it and runs OnLoadedFirst; then OnLoaded in every case. A missing template
  // or one without a box runs neither.
  void GetBoxAsync(engine::Ref<BaseBox> instance, std::function<void(BaseBox&)> OnLoadedFirst,
                   std::function<void(BaseBox&)> OnLoaded, std::string resourcePath);

  // The boxes from the bottom of the stack; an entry may be a box destroyed since.
  const std::vector<engine::Ref<BaseBox>>& Stack() const { return boxStack; }

  void awake() override;
  // The back key is read and ignored, as on the old platform; Space logs the stack.
  void update() override;
  void onSceneLoaded(const engine::Scene& scene) override;

 private:
  BaseScene* CurrentScene();

  engine::Ref<BaseScene> currentScene;
  std::vector<engine::Ref<BaseBox>> boxStack;
  std::vector<std::pair<std::string, std::function<void()>>> lstActionSaveBox;
};
