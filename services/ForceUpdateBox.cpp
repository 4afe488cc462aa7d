/*
 * Shows the update prompt in an optional form, which can be declined, and a required form, which
 * hides that button and locks escape. Setup loads the box and wires its buttons once, and Show
 * then picks the form.
 */
#include "services/ForceUpdateBox.h"

#include "core/BoxController.h"
#include "core/Config.h"
#include "engine/input/screen.h"

ForceUpdateBox* ForceUpdateBox::Setup() {
  // Must be read before LoadBoxOnce fills instance; running Init again would add duplicate click
  // listeners.
  const bool made = !instance;
  ForceUpdateBox* box = LoadBoxOnce(instance, FORCE_UPDATE_BOX);
  if (box && made) box->Init();
  return box;
}

void ForceUpdateBox::Init() {
  if (engine::Button* button = forceUpdateBtn.get()) button->onClick.addListener([this] { ForceUpdate(); });
  if (engine::Button* button = noThanksBtn.get()) button->onClick.addListener([this] { NoThanks(); });
}

void ForceUpdateBox::Show(bool isNothanks) {
  BaseBox::Show();
  if (engine::Button* button = noThanksBtn.get()) button->gameObject().setActive(isNothanks);
  engine::Text* text = forceUpdateTxt.get();
  if (isNothanks) {
    if (text)
      text->text =
          "New version is available on the store. Please update to the lastest version to get more new features.";
  } else {
    // The optional branch leaves this lock unchanged.
    BoxController::Current().isLockEscape = true;
    if (text) text->text = "You need to update the lastest version to play.";
  }
}

void ForceUpdateBox::ForceUpdate() { engine::Screen::openUrl(Config::StoreLink()); }

void ForceUpdateBox::NoThanks() { Close(); }
