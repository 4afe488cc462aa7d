/*
 * Flattens the canvases, in drawing order, into one list of items that serves both drawing and hit
 * testing: draw reads it forwards, hitAmong backwards. beginFrame lays out, collects the hit list,
 * lets go of controls that can no longer hold a pointer, then turns the pointers into press, move
 * and release calls. held_ remembers between frames which handlers each pointer belongs to.
 * release and cancel erase that entry before they call a handler, so a hold ends only once.
 */
#include "engine/ui/ui_system.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_sorting.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace engine {
namespace {

// Rects that do not overlap give size zero, never a negative one: x 0 to 10 against 20 to 30 gives
// x 20 and width max(0, 10 - 20) = 0.
Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// No clip means unlimited, so the first rect becomes the clip as it is.
std::optional<Rect> clipWith(const std::optional<Rect>& clip, const Rect& r) { return clip ? intersect(*clip, r) : r; }

template <class T>
T* enabledOn(const GameObject& object) {
  for (const auto& c : object.components())
    if (auto* match = dynamic_cast<T*>(c.get()); match && match->enabled()) return match;
  return nullptr;
}

// What scroll views above an object clip it to, window pixels.
std::optional<Rect> clipAbove(const GameObject& object) {
  // A walk that starts at a nested canvas never passes through the scroll views above it, so their
  // clips are gathered here. The object's own scroll view is left to collectUnder.
  std::optional<Rect> clip;
  for (const GameObject* o = object.transform().parent(); o; o = o->transform().parent())
    if (enabledOn<ScrollRect>(*o)) {
      const UiPlacement p = RectTransform::placementOf(*o);
      clip = clipWith(clip, RectTransform::bounds(RectTransform::toWindowOf(*o) * p.toCanvas, p.rect));
    }
  return clip;
}

// A destroyed target and one that is no PointerHandler both give null, so callers need a single
// test.
PointerHandler* handlerOf(const Ref<Component>& ref) { return dynamic_cast<PointerHandler*>(ref.get()); }

// Whether a held control can still hold the pointer: alive, active, enabled and interactable.
bool canHold(const Ref<Component>& ref) {
  const Component* c = ref.get();
  if (!c) return false;
  if (const auto* s = dynamic_cast<const Selectable*>(c)) return s->isInteractable();
  return c->isActiveAndEnabled();
}

struct Handlers {
  Ref<Component> press, drag;
};

// The nearest press and drag handlers at or above the hit object.
Handlers handlersAbove(GameObject* hit) {
  // The two searches are independent: a hit on a button inside a scroll view can find the button
  // for the press and the scroll view for the drag.
  Handlers found;
  for (GameObject* o = hit; o && !(found.press && found.drag); o = o->transform().parent())
    for (const auto& c : o->components()) {
      const auto* h = dynamic_cast<const PointerHandler*>(c.get());
      if (!h || !c->isActiveAndEnabled()) continue;
      if (!found.press && h->acceptsPress()) found.press = c.get();
      if (!found.drag && h->acceptsDrag()) found.drag = c.get();
    }
  return found;
}

// Window pixels to reference units of the default scaling, for thresholds.
float referenceUnits(float windowPixels) {
  // At a scale factor of 0.5, 12 window pixels are 24 units, the default drag threshold.
  return windowPixels / Canvas::scaleFactorFor(Canvas::kReferenceResolution, ScaleMode::MatchWidthOrHeight, 0.5f);
}

}  // namespace

// What a canvas's walk passes down to an object's children.
struct UiSystem::Walk {
  Affine2 toWindow;  // root canvas units to window pixels
  UiPlacement placement;
  CanvasGroup::Effect effect;
  std::optional<Rect> clip;
};

// What a walk gathers over every canvas.
struct UiSystem::Collection {
  std::vector<Item> items;
  std::unordered_map<const Graphic*, Color> tints;  // each control's state colour for its graphic
  std::vector<UiComponent*> parts;
  bool forDrawing = false;
};

std::vector<Canvas*> UiSystem::canvasesInOrder() const {
  const std::vector<const Scene*> scenes = engine_.scenes().loadedScenes();
  struct Entry {
    std::tuple<int, int, int, float> sort;
    std::vector<int> hierarchy;
    Canvas* canvas;
  };
  std::vector<Entry> entries;
  for (Canvas* c : Canvas::enabledCanvases()) {
    if (!c->sortsOnItsOwn() || !c->gameObject().activeInHierarchy()) continue;
    const Canvas& root = c->rootCanvas();
    const bool camera = root.renderMode == RenderMode::ScreenSpaceCamera;
    // Compared left to right: 0 puts camera canvases before overlays. The distance is negated so
    // farther planes come first: 100 and 10 become -100 and -10.
    Entry e{{camera ? 0 : 1, CanvasSorting::layerIndex(c->sortingLayerName), c->sortingOrder,
             camera ? -root.planeDistance : 0.f},
            {},
            c};
    const GameObject* o = &c->gameObject();
    // Sibling indices are gathered from the canvas up, then the scene's index, and reversed to
    // compare from the top down. Child 2 of root 0 in scene 1 gives {1, 0, 2}, which sorts after
    // its parent's {1, 0}.
    for (; o->transform().parent(); o = o->transform().parent()) e.hierarchy.push_back(o->transform().siblingIndex());
    e.hierarchy.push_back(o->transform().siblingIndex());
    const auto scene = std::find(scenes.begin(), scenes.end(), o->scene());
    e.hierarchy.push_back(static_cast<int>(scene - scenes.begin()));
    std::reverse(e.hierarchy.begin(), e.hierarchy.end());
    entries.push_back(std::move(e));
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.sort, a.hierarchy) < std::tie(b.sort, b.hierarchy);
  });
  std::vector<Canvas*> out;
  for (const Entry& e : entries) out.push_back(e.canvas);
  return out;
}

std::vector<UiSystem::Item> UiSystem::collect(bool forDrawing) const {
  Collection out;
  out.forDrawing = forDrawing;
  for (Canvas* canvas : canvasesInOrder()) {
    GameObject& root = canvas->gameObject();
    const GameObject* parent = root.transform().parent();
    // collectUnder adds the canvas object's own groups and scroll view, so the starting effect and
    // clip cover only what lies above it.
    const Walk start{canvas->toWindow(), RectTransform::placementOf(root),
                     parent ? CanvasGroup::effectOn(*parent) : CanvasGroup::Effect{}, clipAbove(root)};
    collectUnder(root, start, true, out);
  }
  return std::move(out.items);
}

void UiSystem::collectUnder(GameObject& object, const Walk& above, bool isStart, Collection& out) const {
  if (!object.activeInHierarchy()) return;
  // The object's enabled UI components, found with one cast each; reused by every object.
  std::vector<UiComponent*>& parts = out.parts;
  parts.clear();
  const RectTransform* rect = nullptr;
  for (const auto& c : object.components()) {
    auto* ui = dynamic_cast<UiComponent*>(c.get());
    if (!ui) continue;
    // The rect is taken whether or not it is enabled, and only the first one counts.
    if (ui->uiRole() == UiRole::Rect) {
      if (!rect) rect = static_cast<const RectTransform*>(ui);
    } else if (ui->enabled()) {
      // A nested canvas that sorts on its own is drawn in its own turn.
      if (!isStart && ui->uiRole() == UiRole::Canvas && static_cast<const Canvas*>(ui)->overrideSorting) return;
      parts.push_back(ui);
    }
  }

  // A copy, so what this object changes reaches its children but not its siblings.
  Walk walk = above;
  if (!isStart) walk.placement = RectTransform::placeChild(rect, object.transform(), above.placement);
  bool clips = false;
  // Groups are applied before any graphic is collected, so the order of components on the object
  // does not matter.
  for (UiComponent* ui : parts) {
    if (ui->uiRole() == UiRole::Group) walk.effect = static_cast<const CanvasGroup*>(ui)->applyTo(walk.effect);
    clips = clips || ui->uiRole() == UiRole::Scroll;
  }
  // State feedback is drawn only: the hit area keeps its size so a finger at the edge stays on.
  if (out.forDrawing)
    for (UiComponent* ui : parts) {
      if (ui->uiRole() != UiRole::Control) continue;
      const auto* s = static_cast<const Selectable*>(ui);
      const bool canInteract = s->interactable && walk.effect.interactable;
      // Parents are walked before children and controls before graphics, so the tint is stored by
      // the time a graphic on this object or below looks it up.
      if (const Graphic* g = s->tintedGraphic()) out.tints[g] = s->tintFor(canInteract);
      const float scale = s->scaleFor(canInteract);
      if (scale == 1) continue;
      // About the rect's centre, whatever the pivot, so a held button shrinks in place.
      const Rect& r = walk.placement.rect;
      const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
      // Read right to left: move the centre to the origin, scale, move back. With x 0 to 100 and
      // scale 0.9, the left edge goes 0, -50, -45, 5 and the right edge ends at 95. Children
      // inherit the change through the placement.
      walk.placement.toCanvas = walk.placement.toCanvas * Affine2::translation(centre) *
                                Affine2::scaling({scale, scale}) * Affine2::translation(-centre);
    }

  const Affine2 toWindow = walk.toWindow * walk.placement.toCanvas;
  for (UiComponent* ui : parts) {
    if (ui->uiRole() != UiRole::Graphic) continue;
    auto* g = static_cast<Graphic*>(ui);
    const auto tint = out.tints.find(g);
    out.items.push_back({g, toWindow, walk.placement.rect, walk.effect.alpha,
                         tint == out.tints.end() ? Color::white() : tint->second, walk.clip,
                         walk.effect.blocksRaycasts && g->raycastTarget});
  }

  // Set after this object's graphics were collected: a scroll view clips its children, not its own
  // background.
  if (clips) walk.clip = clipWith(walk.clip, RectTransform::bounds(toWindow, walk.placement.rect));
  // The calls below refill the shared parts list, so this object's parts must not be used after
  // this point.
  for (GameObject* child : object.transform().children()) collectUnder(*child, walk, false, out);
}

GameObject* UiSystem::hitAmong(const std::vector<Item>& items, Vec2 p) const {
  // The last item drawn is on top, so the search runs from the end.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->takesHits || (it->clip && !it->clip->contains(p))) continue;
    // The point is taken into the graphic's local units, so a rotated or scaled graphic is tested
    // by its true shape. The clip above is in window pixels and needs no conversion.
    if (it->rect.contains(it->toWindow.inverse().apply(p))) return &it->graphic->gameObject();
  }
  return nullptr;
}

GameObject* UiSystem::raycast(Vec2 windowPixels) const { return hitAmong(collect(false), windowPixels); }

void UiSystem::layout() {
  for (Canvas* c : Canvas::enabledCanvases())
    if (c->isRootCanvas()) LayoutGroup::arrangeTree(c->gameObject());
}

void UiSystem::draw(Painter& painter) {
  layout();
  std::optional<Rect> clip;
  for (const Item& item : collect(true)) {
    // The painter hears of a clip only when it changes between neighbouring items, which relies on
    // it having none at the start; the end of draw clears it again.
    if (item.clip != clip) {
      clip = item.clip;
      painter.setClip(clip);
    }
    GraphicDraw where = GraphicDraw::place(item.toWindow, item.rect);
    where.alpha = item.alpha;
    where.tint = item.tint;
    item.graphic->draw(painter, where);
  }
  if (clip) painter.setClip(std::nullopt);
}

void UiSystem::beginFrame() {
  layout();
  // One list serves all of this frame's presses and releases, even if a handler moves or hides
  // something in between.
  hits_ = collect(false);
  // Must come before the pointers: a control disabled since the last frame then gets its pointerUp
  // without a click, even if the finger lifts in this frame.
  letGoOfVanishedTargets();
  const std::vector<Pointer> pointers = Input::pointers();
  for (const Pointer& p : pointers) {
    // A pointer pressed and released within one frame goes through press and then release, so a
    // quick tap still clicks.
    if (p.pressedThisFrame) {
      press(p.id, p.position);
    } else if (held_.contains(p.id)) {
      move(p.id, p.position);
    }
    // A pointer that went down before this system ran belongs to nothing.
    if (p.releasedThisFrame && held_.contains(p.id)) release(p.id, p.position);
  }
  // Pointers gone without going up (input reset, the app lost focus) let go with no click.
  std::vector<int> gone;
  // Ids are gathered first because cancel erases from held_, which would break this loop.
  for (const auto& [id, h] : held_)
    if (std::none_of(pointers.begin(), pointers.end(), [id = id](const Pointer& p) { return p.id == id; }))
      gone.push_back(id);
  for (int id : gone) cancel(id);
  hits_.clear();  // its graphics may be destroyed at the end of the frame
}

void UiSystem::letGoOfVanishedTargets() {
  for (auto& [id, h] : held_) {
    const PointerEvent event{id, h.lastPosition, h.pressPosition, {}, false};
    if (h.press && !canHold(h.press)) {
      if (PointerHandler* p = handlerOf(h.press)) p->pointerUp(event);
      // Emptied so that a later release or cancel does not send a second pointerUp.
      h.press = {};
    }
    if (h.dragging && !canHold(h.drag)) {
      if (PointerHandler* d = handlerOf(h.drag)) d->endDrag(event);
      h.drag = {};
      h.dragging = false;
    }
  }
}

void UiSystem::press(int id, Vec2 position) {
  // The same id pressed again without a release: the old hold is ended first, or overwriting it
  // would lose its pointerUp.
  if (held_.contains(id)) cancel(id);
  const Handlers handlers = handlersAbove(hitAmong(hits_, position));
  held_[id] = {handlers.press, handlers.drag, position, position, false};
  if (PointerHandler* p = handlerOf(handlers.press)) p->pointerDown({id, position, position, {}, false});
}

void UiSystem::move(int id, Vec2 position) {
  Held& h = held_.at(id);
  // A finger that rests sends no drag events.
  if (position == h.lastPosition) return;
  PointerEvent event{id, position, h.pressPosition, position - h.lastPosition, false};
  h.lastPosition = position;
  if (!h.drag) return;
  if (!h.dragging) {
    // A control that takes both press and drag starts dragging at the first movement; the
    // threshold only decides when another handler may take the pointer away.
    const bool ownPress = h.drag == h.press;
    if (!ownPress && referenceUnits((position - h.pressPosition).length()) < dragThreshold) return;
    h.dragging = true;
    if (!ownPress && h.press) {
      if (PointerHandler* p = handlerOf(h.press)) p->pointerUp(event);
      h.press = {};
    }
    if (PointerHandler* d = handlerOf(h.drag)) d->beginDrag(event);
    // Pressed at x 100, then at 110 and 130 with a scale of 1: 10 is under the threshold, 30
    // passes it. beginDrag sees the last step, 20, but the first drag gets 30, so no movement is
    // lost.
    event.delta = position - h.pressPosition;  // the drag follows the finger from where it went down
  }
  if (PointerHandler* d = handlerOf(h.drag)) d->drag(event);
}

void UiSystem::release(int id, Vec2 position) {
  // A copy, since the entry is erased before the handlers run.
  const Held h = held_.at(id);
  held_.erase(id);
  PointerEvent event{id, position, h.pressPosition, position - h.lastPosition, false};
  if (PointerHandler* p = handlerOf(h.press)) {
    // A click needs the nearest press handler under the finger now to be the one pressed, so
    // lifting over a button's child still clicks the button.
    event.click = handlersAbove(hitAmong(hits_, position)).press == h.press;
    p->pointerUp(event);
    // The same event goes to endDrag, which must not see a click.
    event.click = false;
  }
  if (h.dragging)
    if (PointerHandler* d = handlerOf(h.drag)) d->endDrag(event);
}

void UiSystem::cancel(int id) {
  const Held h = held_.at(id);
  held_.erase(id);
  // Ends at the last known position, with no movement and no click.
  const PointerEvent event{id, h.lastPosition, h.pressPosition, {}, false};
  if (PointerHandler* p = handlerOf(h.press)) p->pointerUp(event);
  if (h.dragging)
    if (PointerHandler* d = handlerOf(h.drag)) d->endDrag(event);
}

}  // namespace engine
