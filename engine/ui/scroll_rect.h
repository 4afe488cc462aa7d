// A horizontally paged scroll view (level pages, shop pages): drag to move the pages, let go and
// it glides to the page nearest the viewport's centre, or, after a flick, to the next page the
// flick points to, as a phone's pager does.
#pragma once

#include "engine/scene/transient.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_event.h"

#include <vector>

namespace engine {

// Its own rect is the viewport, which clips everything under it. The content's active children
// are the pages, laid side by side (a HorizontalLayoutGroup on the content).
class ScrollRect : public Behaviour<ScrollRect, UiComponent>, public PointerHandler {
 public:
  UiRole uiRole() const override { return UiRole::Scroll; }

  // Under the scroll rect, with no scale between the two.
  Ref<RectTransform> content;
  float snapSpeed = 12;  // per second of real time: a frame of dt glides 1 - e^(-snapSpeed dt) of the way left
  // A drag let go at this speed or faster (viewport widths a second, over its last tenth of a
  // second) is a flick.
  float flickSpeed = 0.5f;
  // The new page index, when a drag or setPage changes it.
  UiEvent<int> onPageChanged;

  int pageCount() const { return static_cast<int>(pages().size()); }
  int currentPage() const { return page_; }
  // Clamped to the pages there are. Animated it glides there; otherwise it is there from the next
  // update (the content is placed after the frame's layout).
  void setPage(int page, bool animate = true);
  bool isDragging() const { return motion_.value.dragPointer >= 0; }

  bool acceptsDrag() const override { return true; }
  void beginDrag(const PointerEvent& event) override;
  void drag(const PointerEvent& event) override;
  void endDrag(const PointerEvent& event) override;

  void onEnable() override { motion_.value.jump = true; }
  void update() override;
  void visitRefs(RefVisitor& v) override {
    v(content);
    onPageChanged.visitRefs(v);
  }

 private:
  std::vector<GameObject*> pages() const;
  // How far right of the viewport's centre the page's centre is, in the scroll rect's units.
  float offsetOf(const GameObject& page) const;
  int nearestPage() const;
  // The page a flick towards later pages (direction 1) or earlier ones (-1) ends on: the next one
  // past the viewport's centre in that direction.
  int flickedPage(int direction) const;
  // Viewport widths a second the content moved over the drag's last tenth of a second.
  float recentSpeed() const;
  void changePage(int page);
  void moveContent(float dx);

  struct Sample {
    double time;  // real seconds
    float moved;  // how far the content has moved since the drag began, in the scroll rect's units
  };
  struct Motion {
    int dragPointer = -1;
    bool jump = true;             // place the content at once: first update, after setPage without animation
    std::vector<Sample> samples;  // the drag's recent moves, oldest first
  };
  int page_ = 0;
  Transient<Motion> motion_;
};

}  // namespace engine
