/*
 * Runs the fly effects as chains of tweens in which each step starts the next from its completion
 * callback. A set-up chooses the visible parts, records what to follow, stops the moving part's
 * old tweens and puts that part back at the root's pivot before scaling it. The icon chain then
 * flies to a world point, while the label chains share StartFlyUp, Rise and Fade and differ only
 * in their style row. Both kinds end in Finish. Callbacks hold a Ref to the effect, since it may
 * be destroyed between steps.
 */
#include "ui/MoneyEffect.h"

#include "core/GameController.h"
#include "core/baselib/Helper.h"
#include "engine/scene/tweening.h"
#include "engine/text/number_text.h"
#include "ui/ScreenPlacement.h"

#include <utility>

namespace {

constexpr engine::Vec3 kUp{0, 1, 0};
constexpr float kPopSeconds = 0.3f;
constexpr float kFlightSeconds = 1;

// "+7" for 7 and "+0" for 0; "-3", and a text that is not a whole number ("Max"), as they are.
std::string SignedAmountText(const std::string& value) {
  const auto number = engine::parseNumber<int32_t>(value);
  return number && *number >= 0 ? "+" + value : value;
}

// A part that the template leaves unset is skipped, so a template may lack an icon or a label.
template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
  if (T* p = part.get()) p->gameObject().setActive(shown);
}

// Null when the hub, its data holder or the catalogue is absent; SetSpriteIcon then treats the
// item as having no entry.
const GiftDatabase* Gifts() {
  const GameController* hub = GameController::Instance.get();
  const DataContain* data = hub ? hub->dataContain.get() : nullptr;
  return data ? data->giftDatabase.get() : nullptr;
}

}  // namespace

const MoneyEffect::FlyUpStyle MoneyEffect::kFlyUp{
    .startScale = 0, .scaleSeconds = 0.3f, .rise = 250, .moveSeconds = 3, .fadeSeconds = 3};
// A start scale of 1 makes the scale tween run from 1 to 1: nothing visibly changes, and it serves
// as a 0.1 s wait before the rise.
const MoneyEffect::FlyUpStyle MoneyEffect::kFlyUpCoinPlayer{
    .startScale = 1, .scaleSeconds = 0.1f, .rise = 65, .moveSeconds = 1, .fadeSeconds = 0.1f, .fadeAfterMove = true};
// The fade ends before the move: the text is invisible after 1.2 s of the rise, and the effect is
// deactivated at 1.5 s.
const MoneyEffect::FlyUpStyle MoneyEffect::kTextFlyUp{
    .startScale = 0, .scaleSeconds = 0.2f, .rise = 180, .moveSeconds = 1.5f, .fadeSeconds = 1.2f};
const MoneyEffect::FlyUpStyle MoneyEffect::kTextFlyUpTypePlayer{.startScale = 1,
                                                                .scaleSeconds = 0.1f,
                                                                .rise = 65,
                                                                .moveSeconds = 0.45f,
                                                                .fadeSeconds = 0.1f,
                                                                .fadeAfterMove = true};

// The group's alpha is not reset here: this chain never fades, and an effect is reused only for
// the kind it was last set up for.
void MoneyEffect::SetUpMoveCome(engine::Vec3 posCome, Item itemType, int32_t /*value*/, Action actionCome,
                                bool followObject, engine::GameObject* followed) {
  SetShown(addValueTxt, false);
  SetShown(iconItem, true);
  SetShown(textContent, false);
  StoreFollow(followObject, followed);
  typeMoveEffect = TypeMoveEffect::MoveToCome;
  // Must come before the scale and position are reset: a chain left from an earlier use would go
  // on writing both, and its end could deactivate the effect in the middle of the new flight.
  StopChildTweens();
  engine::RectTransform* child = childObj.get();
  if (!child) return;
  child->transform().setLocalScale({0, 0, 0});
  // Local (0, 0) is the root's pivot, so the moving part starts there wherever its last flight
  // left it.
  child->setAnchoredPosition(AnchoredPositionAt(*child, ScreenPointOfLocal(gameObject(), {0, 0})));
  engine::tweenScale(child->gameObject(), 1, kPopSeconds)
      .setEase(engine::Ease::OutBack)
      .setRealTime(true)
      .onComplete([self = engine::Ref<MoneyEffect>(this), posCome, itemType, action = std::move(actionCome)] {
        MoneyEffect* effect = self.get();
        // The moving part is checked again because it may have gone during the pop, and
        // MoveChildTo uses it without a check.
        if (!effect || !effect->childObj) return;
        effect->SetSpriteIcon(itemType);
        SetShown(effect->addValueTxt, false);
        // Where the destination is on screen now, not when the icon popped.
        effect->MoveChildTo(ScreenPointOfWorld(posCome), kFlightSeconds)
            .setEase(engine::Ease::InBack)
            .onComplete([self, action] {
              if (MoneyEffect* arrived = self.get()) arrived->Finish(action);
            });
      });
}

void MoneyEffect::SetMoveFlyUp(Item itemType, int32_t value, engine::Color colorText, bool followObject,
                               engine::GameObject* followed) {
  ShowAmount(itemType, value >= 0 ? "+" + std::to_string(value) : std::to_string(value), colorText);
  StartFlyUp(kFlyUp, followObject, followed);
}

void MoneyEffect::SetMoveFlyUp(Item itemType, const std::string& value, engine::Color colorText, bool followObject,
                               engine::GameObject* followed) {
  // A whole number is printed anew from its value by the other overload; SetMoveFlyUpCoinPlayer
  // instead keeps the caller's spelling and at most puts a "+" before it.
  if (const auto number = engine::parseNumber<int32_t>(value)) {
    SetMoveFlyUp(itemType, *number, colorText, followObject, followed);
    return;
  }
  ShowAmount(itemType, value, colorText);
  StartFlyUp(kFlyUp, followObject, followed);
}

void MoneyEffect::SetMoveFlyUpCoinPlayer(Item itemType, const std::string& value, engine::Color colorText,
                                         bool followObject, engine::GameObject* followed) {
  ShowAmount(itemType, SignedAmountText(value), colorText);
  StartFlyUp(kFlyUpCoinPlayer, followObject, followed);
}

void MoneyEffect::SetMoveTextFlyUp(const std::string& value, engine::Color colorText, bool followObject,
                                   engine::GameObject* followed) {
  ShowText(value, colorText);
  StartFlyUp(kTextFlyUp, followObject, followed);
}

void MoneyEffect::SetMoveTextFlyUpTypePlayer(const std::string& value, engine::Color colorText, bool followObject,
                                             engine::GameObject* followed) {
  ShowText(value, colorText);
  StartFlyUp(kTextFlyUpTypePlayer, followObject, followed);
}

void MoneyEffect::SetSpriteIcon(Item itemType) {
  engine::Image* icon = iconItem.get();
  if (!icon) return;
  const GiftDatabase* gifts = Gifts();
  const Gift* gift = nullptr;
  const bool found = gifts && gifts->GetGift(itemType, gift);
  // The gift pointer is read only when the lookup succeeded. Otherwise the sprite is cleared too,
  // so a reused effect does not keep the previous item's picture.
  icon->sprite = found ? gift->getGiftSprite() : nullptr;
  icon->gameObject().setActive(found);
}

engine::Vec3 MoneyEffect::GetPointDistanceFromObject(float distance, engine::Vec3 direction, engine::Vec3 fromPoint) {
  return Helper::GetPointDistanceFromObject(distance, direction, fromPoint);
}

void MoneyEffect::update() {
  const engine::GameObject* followed = objectFollow.get();
  engine::RectTransform* root = getComponent<engine::RectTransform>();
  // When the followed object is gone, the root simply stays where it last was and the running
  // chain goes on to its end.
  if (!isFollowObject || !followed || !root) return;
  // With an offset of (0, 40) and the followed object at (300, 200), the root goes to the screen
  // point (300, 240). The chains write only the moving part, so the two do not compete for one
  // position.
  root->setAnchoredPosition(AnchoredPositionAt(*root, ScreenPointOf(*followed) + offsetFollow.xy()));
}

// The effect must already stand at its starting place when this runs, because the offset is
// measured from where the root is now. Without following, the old offset stays but update never
// reads it.
void MoneyEffect::StoreFollow(bool followObject, engine::GameObject* followed) {
  isFollowObject = followObject;
  objectFollow = followed;
  if (followObject && followed)
    offsetFollow = engine::Vec3(ScreenPointOfLocal(gameObject(), {0, 0}) - ScreenPointOf(*followed));
}

void MoneyEffect::StopChildTweens() {
  engine::RectTransform* child = childObj.get();
  if (!child) return;
  // The scale tween is the object's, the move the rect's.
  engine::killTweens(child->gameObject());
  engine::killTweens(*child);
}

void MoneyEffect::ShowAmount(Item itemType, const std::string& label, engine::Color colorText) {
  SetSpriteIcon(itemType);
  SetShown(textContent, false);
  SetShown(addValueTxt, true);
  if (engine::Text* amount = addValueTxt.get()) {
    amount->text = label;
    amount->color = colorText;
  }
}

void MoneyEffect::ShowText(const std::string& value, engine::Color colorText) {
  // All three parts are set each time, since a reused effect still has the parts of its last use
  // switched on or off.
  SetShown(iconItem, false);
  SetShown(addValueTxt, false);
  SetShown(textContent, true);
  if (engine::Text* line = textContent.get()) {
    line->text = value;
    line->color = colorText;
  }
}

void MoneyEffect::StartFlyUp(const FlyUpStyle& style, bool followObject, engine::GameObject* followed) {
  StoreFollow(followObject, followed);
  typeMoveEffect = TypeMoveEffect::FlyUp;
  StopChildTweens();
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    // The fade belongs to the canvas group, so StopChildTweens does not reach it. It has to stop
    // before alpha returns to 1, or it would go on dimming the new label; the last run also left
    // alpha at 0.
    engine::killTweens(*group);
    group->alpha = 1;
  }
  engine::RectTransform* child = childObj.get();
  if (!child) return;
  child->setAnchoredPosition(AnchoredPositionAt(*child, ScreenPointOfLocal(gameObject(), {0, 0})));
  child->transform().setLocalScale({style.startScale, style.startScale, style.startScale});
  engine::tweenScale(child->gameObject(), 1, style.scaleSeconds)
      .setEase(engine::Ease::OutBack)
      .setRealTime(true)
      .onComplete([self = engine::Ref<MoneyEffect>(this), style] {
        if (MoneyEffect* effect = self.get()) effect->Rise(style);
      });
}

// For a rise of 250 the helper gives (0, 1, 0) plus 249 more along it, so (0, 250, 0). That point
// goes through screen coordinates into the moving part's own anchored position.
void MoneyEffect::Rise(const FlyUpStyle& style) {
  if (!childObj) return;
  // In the root's own units, whose origin is the root's pivot.
  engine::Vec3 top = GetPointDistanceFromObject(style.rise, kUp, {});
  top.z = 0;
  engine::Tween move = MoveChildTo(ScreenPointOfLocal(gameObject(), top.xy()), style.moveSeconds);
  const engine::Ref<MoneyEffect> self(this);
  // Here the steps follow one another: the short text style takes 0.1 s of scaling, 0.45 s of rise
  // and 0.1 s of fade, 0.65 s in all.
  if (style.fadeAfterMove) {
    move.onComplete([self, fadeSeconds = style.fadeSeconds] {
      if (MoneyEffect* effect = self.get())
        effect->Fade(fadeSeconds, [self] {
          if (MoneyEffect* faded = self.get()) faded->Finish({});
        });
    });
  } else {
    // Fade and move run together and only the move's end finishes the effect, so such a style
    // needs a fade no longer than its move; a longer one would be cut off while still visible.
    Fade(style.fadeSeconds, {});
    move.onComplete([self] {
      if (MoneyEffect* effect = self.get()) effect->Finish({});
    });
  }
}

void MoneyEffect::Fade(float seconds, Action done) {
  engine::CanvasGroup* group = canvasGroup.get();
  // Without a canvas group there is nothing to fade, but the next step still runs, at once, so
  // that the chain reaches Finish.
  if (!group) {
    if (done) done();
    return;
  }
  engine::Tween fade =
      engine::tweenValue(
          *group, [group] { return group->alpha; }, 0.f, seconds, [group](float alpha) { group->alpha = alpha; })
          .setRealTime(true);
  if (done) fade.onComplete(std::move(done));
}

// The moving part must exist; both callers check it first. Start and end are fixed when the move
// begins, and the tween runs only the fraction t: from (0, 0) to (0, 250), t = 0.5 gives (0, 125).
// Callers add their easing and completion step to the returned tween.
engine::Tween MoneyEffect::MoveChildTo(engine::Vec2 screenPoint, float seconds) {
  engine::RectTransform* child = childObj.get();
  const engine::Vec2 from = child->anchoredPosition();
  const engine::Vec2 to = AnchoredPositionAt(*child, screenPoint);
  return engine::tweenValue(
             *child, [] { return 0.f; }, 1.f, seconds,
             [child, from, to](float t) { child->setAnchoredPosition(from + (to - from) * t); })
      .setRealTime(true);
}

void MoneyEffect::Finish(const Action& then) {
  // Deactivation comes before the callback: the callback may start another effect and be given
  // this same object from the pool, and deactivating afterwards would switch that new effect off.
  gameObject().setActive(false);
  if (then) then();
}
