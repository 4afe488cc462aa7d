/*
 * Draws test ads over the game: one full-screen card and two bottom strips, built once under an
 * object that outlives scene loads. showFullScreen() stores the ad with its callback and activates
 * the card; the close control or the timer in update() ends it through closeFullScreen(), which
 * reports whether the reward was earned. Timing uses unscaled time, so a changed game time scale
 * does not affect it. Focus and pause events are folded into one foreground state, and only its
 * changes are reported.
 */
#include "sdk/ads/ad_stage.h"

#include "engine/input/screen.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ads/ad_settings.h"

#include <cmath>

namespace sdk {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Above every canvas of the game and its popups, as a native ad view is.
constexpr int kStageSortingOrder = 30000;
constexpr float kBannerHeight = 150;  // reference pixels: a 50-point strip on a phone
constexpr float kExpandedBannerHeight = 560;
constexpr float kHeadlessAutoCloseSeconds = 4;

// Kept outside the stage, so it can be set before the stage exists.
bool g_headless = false;

// Where the anchors span the parent, size is added to that span: the strips pass width 0 to be
// exactly as wide as the canvas.
engine::RectTransform& place(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  auto& rect = object.addComponent<engine::RectTransform>();
  rect.setAnchors(anchorMin, anchorMax);
  rect.setPivot(pivot);
  rect.setAnchoredPosition(position);
  rect.setSizeDelta(size);
  return rect;
}

// Nine-slicing lets one small sprite serve both the large card and the close controls without
// stretching its corners.
engine::SpritePtr cardSprite() {
  return engine::SpriteLibrary::roundedRect(
      "ads/card", {.width = 96, .height = 96, .radius = 32, .fill = Color::white(), .nineSlice = true});
}

// blocksTaps decides whether a tap stops at this image. The backdrop and the strips stop it before
// it reaches the game; the card lets it fall through to the backdrop.
engine::Image& addImage(GameObject& object, Color color, bool blocksTaps, bool rounded = true) {
  auto& image = object.addComponent<engine::Image>();
  if (rounded) image.sprite = cardSprite();
  image.color = color;
  image.raycastTarget = blocksTaps;
  return image;
}

// The anchors are fractions of the parent: 0.82 to 0.95 on the 1180-unit card gives a box about
// 153 units high. The offsets inset the label by 20 units at the left and right.
engine::Text& addText(GameObject& parent, const char* name, const std::string& text, float size, Color color,
                      Vec2 anchorMin, Vec2 anchorMax) {
  GameObject& object = GameObject::create(name, &parent);
  auto& rect = object.addComponent<engine::RectTransform>();
  rect.setAnchors(anchorMin, anchorMax);
  rect.setOffsetMin({20, 0});
  rect.setOffsetMax({-20, 0});
  auto& label = object.addComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  // Labels let taps through, so a tap on the "X" reaches the button under it.
  label.raycastTarget = false;
  return label;
}

// anchor also serves as the pivot, so position is measured between matching corners: {1, 1} with
// {-40, -40} puts the control 40 units in from the parent's top right corner.
engine::Button& addCloseControl(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, float size) {
  GameObject& object = GameObject::create(name, &parent);
  place(object, anchor, anchor, anchor, position, {size, size});
  addImage(object, Color::fromRgb(0x30303A, 0.9f), true);
  addText(object, "Label", "X", size * 0.45f, Color::white(), {0, 0}, {1, 1});
  return object.addComponent<engine::Button>();
}

}  // namespace

AdStage& AdStage::get() {
  static engine::Ref<AdStage> stage;
  // Should the stage have been destroyed, the reference is empty and the next call builds a new
  // one.
  if (AdStage* live = stage.get()) return *live;
  GameObject& holder = GameObject::create("AdStage");
  engine::dontDestroyOnLoad(holder);
  AdStage& made = holder.addComponent<AdStage>();
  // The other methods work on the objects made here, so this runs before the stage is handed out.
  made.build();
  stage = &made;
  return made;
}

void AdStage::setHeadless(bool headless) { g_headless = headless; }

float AdStage::autoCloseSeconds() {
  // A value in the settings wins over the mode, so an explicit 0 makes even a headless run wait
  // for the close control.
  return AdsSettings::current().autoCloseSeconds.value_or(g_headless ? kHeadlessAutoCloseSeconds : 0);
}

void AdStage::visitRefs(engine::RefVisitor& v) {
  v(fullScreen_);
  v(banner_);
  v(collapsible_);
  v(collapsibleBody_);
  v(title_);
  v(countdown_);
}

void AdStage::build() {
  GameObject& canvasObject = GameObject::create("AdCanvas", &gameObject());
  auto& canvas = canvasObject.addComponent<engine::Canvas>();
  canvas.sortingLayerName = "Popup";
  canvas.sortingOrder = kStageSortingOrder;

  // The full-screen ad: a backdrop that takes every tap, the card, and the close control.
  GameObject& full = GameObject::create("adFullScreen", &canvasObject);
  full.addComponent<engine::RectTransform>().stretchToParent();
  addImage(full, Color::fromRgb(0x101018, 0.96f), true, false);
  GameObject& card = GameObject::create("adCard", &full);
  place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 1180});
  addImage(card, Color::fromRgb(0xFFF4D6), false);
  addText(card, "adBadge", "TEST AD", 56, Color::fromRgb(0xC0392B), {0, 0.82f}, {1, 0.95f});
  addText(card, "adNotice", "A stand-in ad of the local network.\nNothing here is real.", 38, Color::fromRgb(0x5A4E3C),
          {0, 0.12f}, {1, 0.3f});
  title_ = &addText(card, "adTitle", "", 64, Color::fromRgb(0x2C2440), {0, 0.45f}, {1, 0.75f});
  countdown_ = &addText(card, "adCountdown", "", 48, Color::fromRgb(0x1E7A46), {0, 0.32f}, {1, 0.44f});
  // The listener can hold a bare this, because the button sits under the stage's own object and
  // goes with it.
  addCloseControl(full, "adCloseBtn", {1, 1}, {-40, -40}, 140).onClick.addListener([this] { closeFullScreen(); });
  full.setActive(false);
  fullScreen_ = &full;

  GameObject& banner = GameObject::create("adBanner", &canvasObject);
  place(banner, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight});
  addImage(banner, Color::fromRgb(0x2E86C1), true, false);
  addText(banner, "Label", "TEST BANNER  -  mediation network", 40, Color::white(), {0, 0}, {1, 1});
  banner.setActive(false);
  banner_ = &banner;

  GameObject& collapsible = GameObject::create("adCollapsibleBanner", &canvasObject);
  place(collapsible, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight});
  addImage(collapsible, Color::fromRgb(0x7D3C98), true, false);
  addText(collapsible, "Label", "TEST BANNER  -  collapsible", 40, Color::white(), {0, 0}, {1, 1});
  GameObject& body = GameObject::create("adBannerBody", &collapsible);
  // The body has no image of its own. It only carries the collapse control, so toggling the body
  // shows or hides that control.
  body.addComponent<engine::RectTransform>().stretchToParent();
  addCloseControl(body, "adBannerCollapseBtn", {1, 1}, {-20, -20}, 110).onClick.addListener([this] {
    collapseCollapsibleBanner();
  });
  collapsible.setActive(false);
  collapsible_ = &collapsible;
  collapsibleBody_ = &body;
}

bool AdStage::showFullScreen(FullScreenAd ad, Closed closed) {
  // A second ad is refused, not queued. Its callback is dropped without being called, so the
  // caller has to act on the false result.
  if (showingFullScreen()) return false;
  ad_ = std::move(ad);
  closed_ = std::move(closed);
  openedAt_ = engine::Time::unscaledTime();
  if (engine::Text* title = title_.get())
    title->text = ad_.kind + "\n\"" + (ad_.placement.empty() ? "-" : ad_.placement) + "\"";
  // Clears what the previous ad left; update() writes the countdown only for ads with a reward
  // time.
  if (engine::Text* countdown = countdown_.get()) countdown->text.clear();
  fullScreen_->setActive(true);
  return true;
}

bool AdStage::showingFullScreen() const {
  const GameObject* full = fullScreen_.get();
  return full && full->activeSelf();
}

void AdStage::closeFullScreen() {
  if (!showingFullScreen()) return;
  const double watched = engine::Time::unscaledTime() - openedAt_;
  fullScreen_->setActive(false);
  // The ad is hidden and its callback taken out before the call, so the callback may open the next
  // ad at once. Clearing closed_ afterwards would wipe the new ad's callback.
  Closed closed = std::exchange(closed_, nullptr);
  // With a reward time of 3, closing after 2.5 s passes false and after 3 s true; an ad without a
  // reward time passes true. The value is worked out before the callback can replace ad_.
  if (closed) closed(ad_.rewardSeconds <= 0 || watched >= ad_.rewardSeconds);
}

void AdStage::setBannerVisible(BannerStrip strip, bool visible) {
  GameObject* object = strip == BannerStrip::Mediation ? banner_.get() : collapsible_.get();
  if (!object) return;
  object->setActive(visible);
  placeBanners();
}

bool AdStage::bannerVisible(BannerStrip strip) const {
  const GameObject* object = strip == BannerStrip::Mediation ? banner_.get() : collapsible_.get();
  return object && object->activeSelf();
}

// Changes the size only; setBannerVisible decides whether the strip is seen. Expanding again
// restarts the auto-collapse time.
void AdStage::expandCollapsibleBanner() {
  expanded_ = true;
  expandedAt_ = engine::Time::unscaledTime();
  placeBanners();
}

void AdStage::collapseCollapsibleBanner() {
  expanded_ = false;
  placeBanners();
}

void AdStage::placeBanners() {
  // The strips sit on the safe area's bottom edge, in the canvas's reference units.
  const auto* canvas = banner_ ? banner_->transform().parent()->getComponent<engine::Canvas>() : nullptr;
  const float scale = canvas ? canvas->scaleFactor() : 1;
  // The safe area is in pixels, so a 68-pixel inset at scale 2 becomes 34 canvas units. A scale of
  // 0 gives 0 instead of a division by zero.
  const float bottom = scale > 0 ? engine::Screen::safeArea().y / scale : 0;
  if (auto* rect = banner_ ? banner_->getComponent<engine::RectTransform>() : nullptr)
    rect->setAnchoredPosition({0, bottom});
  if (auto* rect = collapsible_ ? collapsible_->getComponent<engine::RectTransform>() : nullptr) {
    rect->setAnchoredPosition({0, bottom});
    // The pivot is on the bottom edge, so the strip grows upwards from 150 to 560.
    rect->setSizeDelta({0, expanded_ ? kExpandedBannerHeight : kBannerHeight});
  }
  if (GameObject* body = collapsibleBody_.get()) body->setActive(expanded_);
}

void AdStage::update() {
  const double now = engine::Time::unscaledTime();
  const float autoClose = autoCloseSeconds();
  if (showingFullScreen()) {
    if (ad_.rewardSeconds > 0) {
      // Rounded up, so 0.2 s into a 3 s countdown still reads 3, and "Reward earned" appears only
      // when the full time has passed.
      const int left = static_cast<int>(std::ceil(ad_.rewardSeconds - (now - openedAt_)));
      if (engine::Text* countdown = countdown_.get())
        countdown->text = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
    }
    // The timer does not wait for the countdown: closing after 2 s with a reward time of 3 reports
    // no reward.
    if (autoClose > 0 && now - openedAt_ >= autoClose) closeFullScreen();
  }
  // The strip has its own start time, so it collapses independently of any full-screen ad.
  if (expanded_ && autoClose > 0 && now - expandedAt_ >= autoClose) collapseCollapsibleBanner();
}

void AdStage::onApplicationFocus(bool focused) {
  focused_ = focused;
  setAppInForeground();
}

void AdStage::onApplicationPause(bool paused) {
  paused_ = paused;
  setAppInForeground();
}

void AdStage::setAppInForeground() {
  // Losing focus and then pausing reports one move to the background, as the second event changes
  // nothing. The return is reported once both are undone.
  const bool foreground = focused_ && !paused_;
  if (foreground == foreground_) return;
  // Stored before the call, so a callback that leads back here finds the new state and is not
  // called twice.
  foreground_ = foreground;
  if (onAppState) onAppState(foreground);
}

}  // namespace sdk
