/*
 * Keeps the open boxes in order and renumbers their layers after each push and pop. Boxes push
 * themselves when activated and pop the top entry when closed, so the back action only asks the
 * top box to close. With no entry left, saved actions run first, and the scene script is told only
 * if none ran.
 */
#include "core/BoxController.h"

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"

BoxController& BoxController::Current() {
  if (BoxController* controller = Instance.get()) return *controller;
  engine::log::info("No box controller in this scene: one is made for its popups");
  return engine::GameObject::create("BoxController").addComponent<BoxController>();
}

void BoxController::awake() {
  Instance = this;
  gameObject().setName("BoxController");
}

void BoxController::update() {
  // The back key is ignored: boxes close through their own buttons.
  if (engine::Input::getKeyDown(engine::Key::Space)) DebugStack();
}

void BoxController::AddNewBackObj(BaseBox& box) {
  boxStack.emplace_back(&box);
  SettingOderLayerPopup();
}

void BoxController::Remove() {
  if (boxStack.empty()) return;
  boxStack.pop_back();
  // The entry is popped first so that the action sees an empty stack and may open a box; the
  // re-sort below then covers whatever it pushed.
  if (boxStack.empty() && actionStackEmty) actionStackEmty();
  SettingOderLayerPopup();
}

void BoxController::SettingOderLayerPopup() {
  // For a popup, a plain box and a popup, the first gets 0 + 20 = 20 and moves index to 40, the
  // plain box leaves it, and the last gets 40 + 20 = 60.
  int index = 0;
  for (const auto& entry : boxStack)
    if (BaseBox* box = entry.get()) box->ChangeLayerHandle(index);
}

bool BoxController::IsShowingPopup() const {
  for (const auto& entry : boxStack)
    if (const BaseBox* box = entry.get(); box && box->isPopup) return true;
  return false;
}

bool BoxController::IsEmptyStackBox() const { return boxStack.empty(); }

void BoxController::OnStackEmpty() {
  if (actionStackEmty) actionStackEmty();
}

void BoxController::AddBoxSave(const std::string& idPopup, std::function<void()> actionOpen) {
  for (const auto& [id, action] : lstActionSaveBox)
    if (id == idPopup) return;
  lstActionSaveBox.emplace_back(idPopup, std::move(actionOpen));
}

void BoxController::RemoveBoxSave(const std::string& idPopup) {
  std::erase_if(lstActionSaveBox, [&](const auto& entry) { return entry.first == idPopup; });
}

bool BoxController::OpenBoxSave() {
  bool ran = false;
  // A copy: an action may open a box that saves itself.
  const auto actions = lstActionSaveBox;
  for (const auto& [id, action] : actions) {
    if (!action) continue;
    action();
    ran = true;
  }
  return ran;
}

void BoxController::ProcessBackBtn() {
  if (isLoadingShow || isLockEscape) return;
  if (!boxStack.empty()) {
    if (BaseBox* top = boxStack.back().get()) {
      top->Close();
    } else {
      Remove();  // the top box is gone: its entry goes
    }
    return;
  }
  if (!OpenBoxSave()) OnPressEscapeStackEmpty();
}

BaseScene* BoxController::CurrentScene() {
  if (!currentScene) currentScene = engine::findFirstObjectOfType<BaseScene>();
  return currentScene.get();
}

void BoxController::OnPressEscapeStackEmpty() {
  if (BaseScene* scene = CurrentScene()) scene->OnEscapeWhenStackBoxEmpty();
}

void BoxController::onSceneLoaded(const engine::Scene&) {
  CurrentScene();
  // Cleared before the saved actions run, because the boxes they open push themselves onto this
  // stack and a later clear would drop them. Clearing runs neither close callbacks nor
  // actionStackEmty.
  boxStack.clear();
  OpenBoxSave();
}

void BoxController::DebugStack() const {
  for (const auto& entry : boxStack)
    if (const BaseBox* box = entry.get())
      engine::log::info(" =============== {} ===============", box->gameObject().name());
}

void BoxController::GetBoxAsync(engine::Ref<BaseBox> instance, std::function<void(BaseBox&)> OnLoadedFirst,
                                std::function<void(BaseBox&)> OnLoaded, std::string resourcePath) {
  // Everything is passed as a parameter, not captured: the coroutine keeps its own copies of
  // parameters, while captures would live in this temporary lambda, which is gone before the
  // routine resumes.
  startRoutine([](engine::Ref<BaseBox> box, std::function<void(BaseBox&)> onFirst,
                  std::function<void(BaseBox&)> onLoaded, std::string path) -> engine::Routine {
    if (!box) {
      co_await engine::nextFrame();  // the resource load that the old platform ran in the background
      engine::GameObject* prefab = engine::Engine::current().resources().loadTemplate(path);
      BaseBox* asset = prefab ? prefab->getComponent<BaseBox>() : nullptr;
      if (!asset) {
        engine::log::error("The box template \"{}\" is missing or holds no box", path);
        co_return;
      }
      // Only the routine's own Ref is filled, as instance came by value; a caller that wants to
      // keep the box stores it in a callback.
      box = &engine::instantiate(*asset);
      if (onFirst) onFirst(*box);
    }
    // Read again because onFirst may have destroyed the box.
    if (BaseBox* loaded = box.get(); loaded && onLoaded) onLoaded(*loaded);
  }(std::move(instance), std::move(OnLoadedFirst), std::move(OnLoaded), std::move(resourcePath)));
}
