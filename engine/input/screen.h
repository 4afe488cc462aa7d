// The window or phone screen as game code sees it: size in pixels, the safe area, orientation and
// the link opener. The platform layer keeps these up to date; headless runs use the default
// portrait size and record the links they are asked to open.
#pragma once

#include "engine/math/math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // In pixels, origin at the bottom left; the whole screen unless the platform says otherwise,
  // less the simulated top inset.
  static Rect safeArea();
  static void setSize(int width, int height);
  static void setSafeArea(std::optional<Rect> area);
  // A strip of that many pixels along the top that is not safe, as a phone's notch makes one: for
  // desktop runs, which have none. It follows the screen's size; 0 (the default) removes it.
  static void setSimulatedTopInset(int pixels);

  static bool portraitLocked();
  static void lockPortrait(bool locked);

  // Opens a link in the system's browser without a shell. False when the browser could not open
  // it. A run without a browser (headless, tests) records the link instead and answers true.
  static bool openUrl(const std::string& url);
  using UrlOpener = std::function<bool(const std::string&)>;
  // The platform's browser; none (the default) records links.
  static void setUrlOpener(UrlOpener opener);
  // The links recorded since the last clear, oldest first.
  static const std::vector<std::string>& recordedUrls();
  static void clearRecordedUrls();
};

}  // namespace engine
