#include "core/BaseBox.h"

#include "core/BoxController.h"
#include "engine/scene/tweening.h"
#include "engine/ui/canvas_sorting.h"

namespace {

constexpr float kAppearSeconds = 0.5f;
constexpr float kPopupPlaneDistance = 5;

}  // namespace

void BaseBox::awake() {
  popupCanvas = getComponent<engine::Canvas>();
  OnAwake();
}

void BaseBox::SetIDPopup() { iDPopup = TypeNameOf(typeid(*this)); }

void BaseBox::InitBoxSave(bool isSaveBox, std::function<void()> actionOpenBoxSave) {
  isBoxSave = isSaveBox;
  actionOpenSaveBox = std::move(actionOpenBoxSave);
}

void BaseBox::Show() {
  // A box that has never been active has not run its creation step yet.
  if (!popupCanvas) popupCanvas = getComponent<engine::Canvas>();
  if (engine::Canvas* canvas = popupCanvas.get(); canvas && isPopup) {
    // Overlay canvases draw over every camera-space one here, and the scenes' own UI is overlay, so a
    // popup stays an overlay canvas; the "Popup" layer and its stack order put it above the scene.
    canvas->sortingLayerName = "Popup";
    canvas->overrideSorting = true;
  }
  gameObject().setActive(true);
}

void BaseBox::onEnable() {
  if (!isNotStack) {
    if (engine::CanvasGroup* group = canvasGroupPanel.get(); group && !isPopup) group->blocksRaycasts = false;
    BoxController::Current().AddNewBackObj(*this);
  }
  SetIDPopup();
  DoAppear();
  OnStart();
}

void BaseBox::DoAppear() {
  engine::RectTransform* panel = mainPanel.get();
  if (!isAnim || !panel) return;
  panel->gameObject().transform().setLocalScale({0, 0, 0});
  engine::tweenScale(panel->gameObject(), 1, kAppearSeconds).setEase(engine::Ease::OutBack).setRealTime(true);
}

void BaseBox::ChangeLayerHandle(int& indexInStack) {
  if (isPopup) {
    engine::Canvas* canvas = popupCanvas.get();
    if (!canvas) return;
    canvas->sortingOrder = indexInStack + BoxController::BASE_INDEX_LAYER;
    canvas->planeDistance = kPopupPlaneDistance;
    if (OnChangeLayer) OnChangeLayer(engine::CanvasSorting::layerIndex(canvas->sortingLayerName));
    indexInStack += 40;
  } else if (contentPanel) {
    transform().setAsLastSibling();
  }
}

void BaseBox::Close() {
  if (!isNotStack)
    if (BoxController* controller = BoxController::Instance.get()) controller->Remove();
  DoClose();
}

void BaseBox::CloseToPoint(engine::Transform& point) {
  if (!isNotStack)
    if (BoxController* controller = BoxController::Instance.get()) controller->Remove();
  DoCloseToPoint(point);
}

void BaseBox::DoClose() {
  gameObject().setActive(false);
  if (engine::CanvasGroup* group = canvasGroupPanel.get(); group && !isPopup) group->blocksRaycasts = true;
}

void BaseBox::DoCloseToPoint(engine::Transform&) { DoClose(); }

void BaseBox::onDisable() {
  // Run, then cleared: a callback that the action itself stores goes with it.
  if (OnCloseBox) {
    const auto onClose = OnCloseBox;
    onClose();
    OnCloseBox = nullptr;
  }
  if (BoxController* controller = BoxController::Instance.get())
    if (controller->actionOnClosedOneBox) controller->actionOnClosedOneBox();
}

void BaseBox::SaveBox() {
  if (!isBoxSave) return;
  if (BoxController* controller = BoxController::Instance.get()) controller->AddBoxSave(iDPopup, actionOpenSaveBox);
}

void BaseBox::RemoveSaveBox() {
  if (BoxController* controller = BoxController::Instance.get()) controller->RemoveBoxSave(iDPopup);
}

void BaseBox::DestroyBox() {
  if (auto onClose = std::exchange(OnCloseBox, nullptr)) onClose();
  engine::destroy(gameObject());
}
