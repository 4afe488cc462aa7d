// One fly effect: an item icon that pops up and flies to a point, or a label that rises and fades
// (an amount beside an item icon, or a line of text). Each set-up stops what the moving part was
// doing and runs one chain of real-time tweens, so it runs while game time is stopped; the chain
// ends by deactivating the effect, which gives it back to MoneyEffectController's pool.
// Positions are screen points (ui/ScreenPlacement.h); rises are in the canvas's reference units.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/GiftDatabase.h"

#include <cstdint>
#include <functional>
#include <string>

class MoneyEffect : public engine::Behaviour<MoneyEffect> {
 public:
  enum class TypeMoveEffect : int32_t { MoveToCome = 0, FlyUp = 1 };
  using Action = std::function<void()>;

  // The chain kind it was last set up for; the pool hands it out for that kind only.
  TypeMoveEffect typeMoveEffect = TypeMoveEffect::MoveToCome;
  // Set by the template.
  engine::Ref<engine::CanvasGroup> canvasGroup;  // fades the whole effect
  engine::Ref<engine::Image> iconItem;
  engine::Ref<engine::Text> addValueTxt;  // the amount beside the icon
  // While set and the object exists, the effect keeps its place relative to the object.
  bool isFollowObject = false;
  engine::Ref<engine::GameObject> objectFollow;
  engine::Vec3 offsetFollow;              // screen pixels: the effect's point minus the followed one's, taken at set-up
  engine::Ref<engine::Text> textContent;  // a free line of text
  engine::Ref<engine::RectTransform> childObj;  // the moving, scaling part; the chains animate it, not the root

  // The icon pops up (0.3 s), then flies to the screen point of posCome (1 s, taken when the
  // flight starts); on arrival the effect deactivates, then actionCome runs. value is not used.
  void SetUpMoveCome(engine::Vec3 posCome, Item itemType, int32_t value, Action actionCome, bool followObject,
                     engine::GameObject* followed);
  // An item icon with the amount, "+" before one of 0 or more: pops, rises 250 in 3 s as it fades.
  void SetMoveFlyUp(Item itemType, int32_t value, engine::Color colorText, bool followObject,
                    engine::GameObject* followed);
  // The same for an amount given as text: a whole number as above, any other text as it is.
  void SetMoveFlyUp(Item itemType, const std::string& value, engine::Color colorText, bool followObject,
                    engine::GameObject* followed);
  // The short amount style: "+" before a text that is a whole number of 0 or more, any other text
  // as it is; rises 65 in 1 s, then fades in 0.1 s.
  void SetMoveFlyUpCoinPlayer(Item itemType, const std::string& value, engine::Color colorText, bool followObject,
                              engine::GameObject* followed);
  // A line of text: pops, rises 180 in 1.5 s while fading in 1.2 s.
  void SetMoveTextFlyUp(const std::string& value, engine::Color colorText, bool followObject,
                        engine::GameObject* followed);
  // The short text style: rises 65 in 0.45 s, then fades in 0.1 s.
  void SetMoveTextFlyUpTypePlayer(const std::string& value, engine::Color colorText, bool followObject,
                                  engine::GameObject* followed);
  // The item's catalogue icon, shown; an item without an entry hides the icon.
  void SetSpriteIcon(Item itemType);
  // fromPoint + direction + (distance - 1) along direction: with a unit direction, fromPoint moved
  // by distance along it.
  static engine::Vec3 GetPointDistanceFromObject(float distance, engine::Vec3 direction, engine::Vec3 fromPoint);

  void update() override;
  void visitRefs(engine::RefVisitor& v) override {
    v(canvasGroup);
    v(iconItem);
    v(addValueTxt);
    v(objectFollow);
    v(textContent);
    v(childObj);
  }

 private:
  // One row of the fly-up chains.
  struct FlyUpStyle {
    float startScale = 0;
    float scaleSeconds = 0;
    float rise = 0;  // reference units, straight up
    float moveSeconds = 0;
    float fadeSeconds = 0;
    bool fadeAfterMove = false;  // else the fade starts with the move and the move's end deactivates
  };
  static const FlyUpStyle kFlyUp, kFlyUpCoinPlayer, kTextFlyUp, kTextFlyUpTypePlayer;

  void StoreFollow(bool followObject, engine::GameObject* followed);
  void StopChildTweens();
  void ShowParts(bool icon, bool amount, bool text);
  void ShowAmount(Item itemType, const std::string& label, engine::Color colorText);
  void ShowText(const std::string& value, engine::Color colorText);
  void StartFlyUp(const FlyUpStyle& style, bool followObject, engine::GameObject* followed);
  void Rise(const FlyUpStyle& style);
  void Fade(float seconds, Action done);
  // A real-time move of the moving part to a screen point.
  engine::Tween MoveChildTo(engine::Vec2 screenPoint, float seconds);
  void Finish(const Action& then);
};
