#include "engine/ui/scroll_rect.h"

#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far back a drag's speed is measured at its release: a finger that rests that long before
// lifting has not flicked.
constexpr double kFlickWindow = 0.1;
// Offsets this close to the viewport's centre count as on it (the scroll rect's units).
constexpr float kCentred = 0.5f;

}  // namespace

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

int ScrollRect::flickedPage(int direction) const {
  const std::vector<GameObject*> all = pages();
  const int count = static_cast<int>(all.size());
  if (direction > 0) {
    // Past the last page left of (or on) the centre.
    int last = -1;
    for (int i = 0; i < count; ++i)
      if (offsetOf(*all[static_cast<size_t>(i)]) <= kCentred) last = i;
    return std::min(last + 1, count - 1);
  }
  // Before the first page right of (or on) the centre.
  int first = count;
  for (int i = count - 1; i >= 0; --i)
    if (offsetOf(*all[static_cast<size_t>(i)]) >= -kCentred) first = i;
  return std::max(first - 1, 0);
}

float ScrollRect::recentSpeed() const {
  const std::vector<Sample>& samples = motion_.value.samples;
  const double now = Time::unscaledTime();
  const float width = RectTransform::placementOf(gameObject()).rect.width;
  if (samples.size() < 2 || width <= 0 || now - samples.back().time > kFlickWindow) return 0;
  // From the last sample at or before the window's start (else the first) to the last one.
  size_t from = 0;
  while (from + 2 < samples.size() && samples[from + 1].time <= now - kFlickWindow) ++from;
  const Sample& a = samples[from];
  const Sample& b = samples.back();
  if (b.time <= a.time) return 0;
  return (b.moved - a.moved) / width / static_cast<float>(b.time - a.time);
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
  if (isDragging()) return;
  Motion& m = motion_.value;
  m.dragPointer = event.pointerId;
  // The finger passed the drag threshold during this frame.
  m.samples.assign(1, {Time::unscaledTime() - Time::unscaledDeltaTime(), 0});
}

void ScrollRect::drag(const PointerEvent& event) {
  Motion& m = motion_.value;
  if (event.pointerId != m.dragPointer) return;
  const UiPlacement self = RectTransform::placementOf(gameObject());
  const Affine2 fromWindow = (RectTransform::toWindowOf(gameObject()) * self.toCanvas).inverse();
  const float dx = fromWindow.apply(event.position).x - fromWindow.apply(event.position - event.delta).x;
  moveContent(dx);
  const double now = Time::unscaledTime();
  const float moved = m.samples.back().moved + dx;
  // Moves of one frame count as one; of the moves before the window only the last is kept.
  if (m.samples.back().time == now) {
    m.samples.back().moved = moved;
  } else {
    m.samples.push_back({now, moved});
  }
  while (m.samples.size() > 2 && m.samples[1].time <= now - kFlickWindow) m.samples.erase(m.samples.begin());
}

void ScrollRect::endDrag(const PointerEvent& event) {
  if (event.pointerId != motion_.value.dragPointer) return;
  if (event.delta != Vec2{}) drag(event);  // the finger's last move, in the frame it lifted
  const float speed = recentSpeed();
  motion_.value.dragPointer = -1;
  motion_.value.samples.clear();
  // The content moving left brings later pages in.
  if (std::fabs(speed) >= flickSpeed) {
    changePage(flickedPage(speed < 0 ? 1 : -1));
  } else {
    changePage(nearestPage());
  }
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
