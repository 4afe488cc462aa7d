/*
 * Scrolls by shifting the content's anchored x, while page_ holds the page to rest on. A drag
 * moves the content directly and its end picks the nearest page; with no drag running, update()
 * closes the remaining distance to that page. Offsets are measured from current placements, so the
 * glide also corrects for layout changes.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<GameObject*> ScrollRect::pages() const {
  std::vector<GameObject*> out;
  if (const RectTransform* c = content.get())
    for (GameObject* child : c->transform().children())
      if (child->activeSelf() && child->getComponent<RectTransform>()) out.push_back(child);
  return out;
}

float ScrollRect::offsetOf(const GameObject& page) const {
  const UiPlacement self = RectTransform::placementOf(gameObject());
  const UiPlacement p = RectTransform::placementOf(page);
  const Vec2 centre = p.toCanvas.apply({p.rect.x + p.rect.width / 2, p.rect.y + p.rect.height / 2});
  return self.toCanvas.inverse().apply(centre).x - (self.rect.x + self.rect.width / 2);
}

int ScrollRect::nearestPage() const {
  const std::vector<GameObject*> all = pages();
  // With no pages the current index is returned; on a tie the lower index wins.
  int best = page_;
  float bestDistance = INFINITY;
  for (size_t i = 0; i < all.size(); ++i) {
    const float d = std::fabs(offsetOf(*all[i]));
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void ScrollRect::setPage(int page, bool animate) {
  // The inner max keeps the clamp range valid when there are no pages.
  changePage(std::clamp(page, 0, std::max(pageCount() - 1, 0)));
  if (!animate) motion_.value.jump = true;
}

void ScrollRect::changePage(int page) {
  if (page == page_) return;
  // Stored before the event, so a listener that asks for currentPage() gets the new page.
  page_ = page;
  onPageChanged.invoke(page);
}

void ScrollRect::moveContent(float dx) {
  if (RectTransform* c = content.get()) c->setAnchoredPosition(c->anchoredPosition() + Vec2{dx, 0});
}

void ScrollRect::beginDrag(const PointerEvent& event) {
  // The first pointer owns the drag; others are ignored until it ends.
  if (!isDragging()) motion_.value.dragPointer = event.pointerId;
}

void ScrollRect::drag(const PointerEvent& event) {
  if (event.pointerId != motion_.value.dragPointer) return;
  const UiPlacement self = RectTransform::placementOf(gameObject());
  const Affine2 fromWindow = (RectTransform::toWindowOf(gameObject()) * self.toCanvas).inverse();
  // Subtracting two mapped points cancels the translation and leaves the movement in the scroll
  // rect's units.
  moveContent(fromWindow.apply(event.position).x - fromWindow.apply(event.position - event.delta).x);
}

void ScrollRect::endDrag(const PointerEvent& event) {
  if (event.pointerId != motion_.value.dragPointer) return;
  motion_.value.dragPointer = -1;
  changePage(nearestPage());
}

void ScrollRect::update() {
  if (isDragging()) return;
  const std::vector<GameObject*> all = pages();
  if (all.empty()) return;
  // Pages may have been removed or hidden; this correction does not raise onPageChanged.
  page_ = std::min(page_, static_cast<int>(all.size()) - 1);
  const float offset = offsetOf(*all[static_cast<size_t>(page_)]);
  Motion& m = motion_.value;
  if (m.jump || std::fabs(offset) < 0.5f) {
    moveContent(-offset);
    m.jump = false;
    return;
  }
  // The exponential keeps the glide's pace independent of frame rate: speed 12 at 1/60 s covers
  // about 18% of the distance left.
  moveContent(-offset * (1 - std::exp(-snapSpeed * Time::unscaledDeltaTime())));
}

}  // namespace engine
