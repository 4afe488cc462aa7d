/*
 * Builds the banner strips and the full-screen ad once, hidden, under one kept object, and from
 * then on toggles, moves and relabels them. showFullScreen stores the ad, its callback and the
 * opening time; the close control and update's timer both end in closeFullScreen, which works out
 * whether the ad was watched to its end and tells the callback. Banner changes end in
 * placeBanners, which lays out both strips. Times are unscaled, so a game paused through its time
 * scale does not hold up a countdown.
 */
#include "sdk/ads/ad_stage.h"

#include "engine/input/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "sdk/ads/ad_settings.h"
#include "sdk/stand_in_look.h"

#include <cmath>

namespace sdk {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectDef;

// Above every canvas of the game and its popups, as a native ad view is; a full-screen ad is above
// the banners too.
constexpr int kBannerSortingOrder = 30000;
constexpr int kFullScreenSortingOrder = kBannerSortingOrder + 1;
constexpr float kBannerHeight = 150;  // reference pixels: a 50-point strip on a phone
constexpr float kExpandedBannerHeight = 560;
// Longer than the default 3-second reward countdown, so with default settings a rewarded ad that
// closes by itself has already earned its reward.
constexpr float kHeadlessAutoCloseSeconds = 4;

bool g_headless = false;

// A line of the card or a strip, spanning it between two heights, a little in from its sides.
engine::Text& addLine(GameObject& parent, const char* name, const std::string& text,
                      const engine::ui::LabelStyle& style, Vec2 anchorMin, Vec2 anchorMax) {
  return engine::ui::label(engine::ui::element(parent, name, RectDef::span(anchorMin, anchorMax, {20, 0}, {20, 0})),
                           text, style);
}

engine::Button& addCloseControl(GameObject& parent, const char* name, Vec2 position, float side) {
  // Anchored to the parent's top right corner, so callers pass negative offsets: {-40, -40} moves
  // the button 40 units left and down from there.
  return engine::ui::button(parent, {.name = name, .rect = RectDef::at({1, 1}, position, {side, side}), .text = "X"},
                            look::adClose(side));
}

}  // namespace

AdStage& AdStage::get() {
  // When this reference no longer yields a stage, a new one is built below, so callers should ask
  // through get each time instead of keeping the address.
  static engine::Ref<AdStage> stage;
  if (AdStage* live = stage.get()) return *live;
  GameObject& holder = GameObject::create("AdStage");
  engine::dontDestroyOnLoad(holder);
  AdStage& made = holder.addComponent<AdStage>();
  // Built before any caller sees the stage, so the references that showFullScreen and the banner
  // methods use are already filled in.
  made.build();
  stage = &made;
  return made;
}

void AdStage::setHeadless(bool headless) { g_headless = headless; }

float AdStage::autoCloseSeconds() {
  // A value in the settings wins even when it is 0, so a headless run can be told to wait for the
  // close control; only an unset value falls back to 4 or 0.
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

engine::GameObject& AdStage::addCanvas(const char* name, int sortingOrder) {
  GameObject& canvasObject = GameObject::create(name, &gameObject());
  auto& canvas = canvasObject.addComponent<engine::Canvas>();
  canvas.sortingLayerName = "Popup";
  canvas.sortingOrder = sortingOrder;
  return canvasObject;
}

void AdStage::build() {
  // The strips: the bottom edge's width, their height above it (placeBanners keeps them on the
  // safe area's bottom).
  GameObject& banners = addCanvas("AdBannerCanvas", kBannerSortingOrder);
  // Stretched over the parent's width, with the pivot on the bottom edge, so a height set later
  // grows the strip upwards and its foot stays put.
  const RectDef strip{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, kBannerHeight}};
  GameObject& banner = engine::ui::element(banners, "adBanner", strip);
  engine::ui::image(banner, {.color = look::kBanner, .takesHits = true});
  addLine(banner, "Label", "TEST BANNER  -  mediation network", look::kBannerText, {0, 0}, {1, 1});
  banner.setActive(false);
  banner_ = &banner;

  GameObject& collapsible = engine::ui::element(banners, "adCollapsibleBanner", strip);
  engine::ui::image(collapsible, {.color = look::kCollapsibleBanner, .takesHits = true});
  addLine(collapsible, "Label", "TEST BANNER  -  collapsible", look::kBannerText, {0, 0}, {1, 1});
  GameObject& body = engine::ui::element(collapsible, "adBannerBody", RectDef::fill());
  addCloseControl(body, "adBannerCollapseBtn", {-20, -20}, 110).onClick.addListener([this] {
    collapseCollapsibleBanner();
  });
  collapsible.setActive(false);
  collapsible_ = &collapsible;
  collapsibleBody_ = &body;

  // The full-screen ad: a backdrop that takes every tap, the card, and the close control.
  GameObject& full =
      engine::ui::element(addCanvas("AdFullScreenCanvas", kFullScreenSortingOrder), "adFullScreen", RectDef::fill());
  engine::ui::image(full, {.color = look::kAdBackdrop, .takesHits = true});
  GameObject& card = engine::ui::element(full, "adCard", {.size = {880, 1180}});
  engine::ui::panel(card, look::kAdCard).raycastTarget = false;
  addLine(card, "adBadge", "TEST AD", look::kAdBadge, {0, 0.82f}, {1, 0.95f});
  addLine(card, "adNotice", "A stand-in ad of the local network.\nNothing here is real.", look::kAdNotice, {0, 0.12f},
          {1, 0.3f});
  title_ = &addLine(card, "adTitle", "", look::kAdTitle, {0, 0.45f}, {1, 0.75f});
  countdown_ = &addLine(card, "adCountdown", "", look::kAdCountdown, {0, 0.32f}, {1, 0.44f});
  addCloseControl(full, "adCloseBtn", {-40, -40}, 140).onClick.addListener([this] { closeFullScreen(); });
  full.setActive(false);
  fullScreen_ = &full;
}

bool AdStage::showFullScreen(FullScreenAd ad, Closed closed) {
  if (showingFullScreen()) return false;
  ad_ = std::move(ad);
  closed_ = std::move(closed);
  openedAt_ = engine::Time::unscaledTime();
  if (engine::Text* title = title_.get())
    title->text = ad_.kind + "\n\"" + (ad_.placement.empty() ? "-" : ad_.placement) + "\"";
  // update writes the countdown only for rewarded ads, so text left from an earlier one would
  // otherwise stay on an interstitial.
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
  // The ad is already hidden and the callback is taken out before it runs, so it may show another
  // ad at once without wiping out that ad's callback.
  Closed closed = std::exchange(closed_, nullptr);
  // With a 3-second countdown, closing at 2.5 s passes false and at 3 s true; an ad without a
  // countdown passes true at any time.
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
  // Dividing by the canvas scale turns screen pixels into canvas units: a safe area starting at 90
  // with scale 1.5 gives 60. With no canvas the scale counts as 1, and a scale of zero or below
  // gives 0 instead of a division by zero.
  const float scale = canvas ? canvas->scaleFactor() : 1;
  const float bottom = scale > 0 ? engine::Screen::safeArea().y / scale : 0;
  if (auto* rect = banner_ ? banner_->getComponent<engine::RectTransform>() : nullptr)
    rect->setAnchoredPosition({0, bottom});
  if (auto* rect = collapsible_ ? collapsible_->getComponent<engine::RectTransform>() : nullptr) {
    rect->setAnchoredPosition({0, bottom});
    rect->setSizeDelta({0, expanded_ ? kExpandedBannerHeight : kBannerHeight});
  }
  if (GameObject* body = collapsibleBody_.get()) body->setActive(expanded_);
}

void AdStage::update() {
  const double now = engine::Time::unscaledTime();
  const float autoClose = autoCloseSeconds();
  if (showingFullScreen()) {
    if (ad_.rewardSeconds > 0) {
      // Rounded up so that the text does not reach 0 while time remains: 0.4 s into a 3-second
      // countdown 2.6 s are left and it reads 3; at 3 s it turns to "Reward earned".
      const int left = static_cast<int>(std::ceil(ad_.rewardSeconds - (now - openedAt_)));
      if (engine::Text* countdown = countdown_.get())
        countdown->text = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
    }
    if (autoClose > 0 && now - openedAt_ >= autoClose) closeFullScreen();
  }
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
  // Losing focus and then being paused changes the combined state once, so the listener hears one
  // false; true comes only after both are undone.
  const bool foreground = focused_ && !paused_;
  if (foreground == foreground_) return;
  foreground_ = foreground;
  if (onAppState) onAppState(foreground);
}

}  // namespace sdk
