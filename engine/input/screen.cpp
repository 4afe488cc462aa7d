/*
 * Holds one screen state for the whole process, which the setters write and the getters read back.
 * The safe area is worked out afresh on each call from the stored size, rectangle and inset, so
 * the order of the setters does not matter. Links go to the installed opener, or to a list while
 * there is none.
 */
#include "engine/input/screen.h"

#include "engine/log/log.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
  int width = 540;
  int height = 960;
  std::optional<Rect> safeArea;
  int simulatedTopInset = 0;
  bool portraitLocked = true;
  Screen::UrlOpener opener;
  std::vector<std::string> recordedUrls;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }

Rect Screen::safeArea() {
  const State& s = state();
  Rect area = s.safeArea.value_or(Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)});
  if (s.simulatedTopInset > 0) {
    // The lower of the two tops wins, so an inset already covered is not taken off twice: with
    // height 960 and inset 40 the limit is 920, and an area ending at 900 keeps its top.
    const float top = std::min(area.yMax(), static_cast<float>(s.height - s.simulatedTopInset));
    area.height = std::max(top - area.y, 0.f);
  }
  return area;
}

void Screen::setSize(int width, int height) {
  state().width = width;
  state().height = height;
}

// An empty optional brings back the whole screen.
void Screen::setSafeArea(std::optional<Rect> area) { state().safeArea = area; }

void Screen::setSimulatedTopInset(int pixels) { state().simulatedTopInset = std::max(pixels, 0); }

bool Screen::portraitLocked() { return state().portraitLocked; }
void Screen::lockPortrait(bool locked) { state().portraitLocked = locked; }

bool Screen::openUrl(const std::string& url) {
  State& s = state();
  if (!s.opener) {
    // Nothing starts a browser here: the link is kept where tests and scripts can see it.
    log::info("No browser in this run: the link is recorded, not opened");
    s.recordedUrls.push_back(url);
    return true;
  }
  return s.opener(url);
}

void Screen::setUrlOpener(UrlOpener opener) { state().opener = std::move(opener); }

const std::vector<std::string>& Screen::recordedUrls() { return state().recordedUrls; }
void Screen::clearRecordedUrls() { state().recordedUrls.clear(); }

}  // namespace engine
