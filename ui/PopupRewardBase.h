// The reward popup ("UI/Popups/PopupRewardBase"): one cell per reward (picture and amount) in a
// grid, and a claim button. The caller's claim action runs exactly once per show, whether the player
// taps the button, the popup is closed some other way, or the popup is shown again while open.
#pragma once

#include "core/BaseBox.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/transient.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/GiftDatabase.h"
#include "ui/RewardElement.h"

#include <functional>
#include <memory>
#include <vector>

class PopupRewardBase : public engine::Behaviour<PopupRewardBase, BaseBox> {
 public:
  // The grid of a show of more than kManyRewards rewards (a later, shorter show keeps it).
  static constexpr size_t kManyRewards = 9;
  static constexpr engine::Vec2 kManyCellSize{240, 240};
  static constexpr engine::Vec2 kManySpacing{20, 80};

  static inline engine::Ref<PopupRewardBase> instance;

  // Set by the template.
  engine::Ref<RewardElement> rewardPrefab;         // the normal cell
  engine::Ref<RewardElement> smallRewardPrefab;    // the small cell (a RewardIAPElement)
  bool smallReward = false;                        // which cells this popup makes and reuses
  engine::Ref<engine::RectTransform> contentPool;  // the cells' parent
  engine::Ref<engine::Button> claimBtn;
  std::vector<engine::Ref<engine::Canvas>> parslayer;   // sparkle layers, drawn just above the popup's canvas
  engine::Ref<engine::Canvas> canvasRewardContent;      // holds the cells, with their grid layout
  std::shared_ptr<const engine::AudioClip> rewardClip;  // played when the popup shows

  // Run once when the popup closes after a show, then cleared; nothing sets it.
  std::function<void()> actionMoreClaim;

  // The popup, made from its template on first use; null when the template is missing. The
  // arguments are not used, and the popup is not shown.
  static PopupRewardBase* Setup(bool smallReward = false, bool isSaveBox = false,
                                std::function<void()> actionOpenBoxSave = nullptr);
  void Init() {}
  void InitState(bool _smallReward) { smallReward = _smallReward; }

  // Shows the popup with one cell per reward; actionClaim runs once, at the claim or when the
  // popup closes. Shown while still open, the open show's claim runs first. timeShowClaimNow is
  // not used. This hides BaseBox::Show on purpose: a reward show needs its rewards and its claim
  // (the base form, reached through a BaseBox, only activates the popup; see the private using).
  PopupRewardBase& Show(std::vector<GiftRewardShow> reward, std::function<void()> actionClaim,
                        float timeShowClaimNow = 0);
  // The first inactive cell of this popup's kind, activated; or a new one made from the template.
  RewardElement* GetRewardElement();
  // Deactivates every cell; none is destroyed.
  void ClearPool();
  static engine::SpritePtr GetIcon(Item type);
  static const TemplateRef* GetAnim(Item type);
  // The claim button: once per show, then the click sound.
  void Claim();
  void ClaimSuccess();
  // Waits 0.8 seconds of game time, then ClaimSuccess; nothing starts it.
  engine::Routine ClaimWithDelay();
  // The close callback of every show.
  void ClaimOnClose();

  // Every cell made so far, of both kinds, active or not; a cell destroyed since reads empty.
  const std::vector<engine::Ref<RewardElement>>& PoolReward() const { return state_.value._poolReward; }
  const std::vector<GiftRewardShow>& ShownRewards() const { return state_.value._reward; }
  bool IsClickedClaim() const { return state_.value.isClickedClaim; }

  void visitRefs(engine::RefVisitor& v) override {
    BaseBox::visitRefs(v);
    v(rewardPrefab);
    v(smallRewardPrefab);
    v(contentPool);
    v(claimBtn);
    v(parslayer);
    v(canvasRewardContent);
  }

 private:
  // The base form stays hidden from callers of a reward popup; the popup itself calls it.
  using BaseBox::Show;

  struct ShowState {
    std::vector<engine::Ref<RewardElement>> _poolReward;
    std::vector<GiftRewardShow> _reward;  // shown last
    std::function<void()> _actionClaim;
    bool isX2Reward = false;  // cleared by each show; nothing reads it
    bool isClickedClaim = false;
    bool isClosing = false;
    bool isAddValueItem = false;           // nothing uses it
    engine::RoutineHandle showBtnClaimIE;  // nothing uses it
  };
  engine::Transient<ShowState> state_;
};
