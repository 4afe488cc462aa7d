/*
 * Fills and shows the reward popup and makes sure the caller's claim action is run and cleared.
 * Show ends any open claim, refills pooled cells and then arms the claim flags and the close
 * callback. A tap enters through Claim and a close from elsewhere through ClaimOnClose; both meet
 * in ClaimSuccess. The flags isClickedClaim and isClosing keep those two routes from claiming or
 * closing twice.
 */
#include "ui/PopupRewardBase.h"

#include "core/GameController.h"
#include "core/PathPrefabs.h"
#include "engine/log/log.h"
#include "engine/scene/tweening.h"
#include "engine/ui/grid_layout_group.h"

#include <utility>

namespace {

constexpr float kAppearSeconds = 0.5f;  // real time
constexpr float kClaimDelaySeconds = 0.8f;

MusicManager* HubMusic() {
  GameController* hub = GameController::Instance.get();
  return hub ? hub->musicManager.get() : nullptr;
}

const GiftDatabase* HubGifts() {
  GameController* hub = GameController::Instance.get();
  DataContain* data = hub ? hub->dataContain.get() : nullptr;
  return data ? data->giftDatabase.get() : nullptr;
}

// Puts a nested canvas on the popup layer at that draw order, above or below the popup's own.
void SortOnPopupLayer(engine::Canvas& canvas, int order) {
  canvas.sortingLayerName = "Popup";
  canvas.overrideSorting = true;
  canvas.sortingOrder = order;
}

}  // namespace

PopupRewardBase* PopupRewardBase::Setup(bool, bool, std::function<void()>) {
  return LoadBoxOnce(instance, PathPrefabs::POPUP_REWARD_BASE);
}

PopupRewardBase& PopupRewardBase::Show(std::vector<GiftRewardShow> reward, std::function<void()> actionClaim, float) {
  ShowState& shown = state_.value;
  if (gameObject().activeSelf() && !shown.isClickedClaim) {
    // Shown again while open: the open show's claim runs now, so that no show's claim is lost.
    shown.isClickedClaim = true;
    // The exchange empties the slot before the call, so an action that comes back into Show or
    // Claim can't run itself again.
    if (auto pending = std::exchange(shown._actionClaim, nullptr)) pending();
  }
  engine::log::info("============= AAA ============== ");
  if (engine::Button* button = claimBtn.get()) {
    // The same popup serves every show, so without this the listeners would grow by one each time.
    // ClaimSuccess leaves the button disabled, hence the reset of interactable below.
    button->onClick.removeAllListeners();
    button->onClick.addListener([this] { Claim(); });
    button->interactable = true;
  }
  if (engine::RectTransform* panel = mainPanel.get(); panel && isAnim) {
    panel->transform().setLocalScale({0, 0, 0});
    engine::tweenScale(panel->gameObject(), 1, kAppearSeconds).setEase(engine::Ease::OutBack).setRealTime(true);
  }
  BaseBox::Show();
  shown._actionClaim = std::move(actionClaim);
  // Must come before the cells are requested: it frees the last show's cells for reuse and hides
  // those this show doesn't need.
  ClearPool();
  // With a popup order of 10 the sparkles get 11 and the cells 12, so the rewards are drawn above
  // the sparkles. Without a popup canvas the orders are 1 and 2.
  const int popupOrder = popupCanvas ? popupCanvas->sortingOrder : 0;
  if (engine::Canvas* content = canvasRewardContent.get()) {
    SortOnPopupLayer(*content, popupOrder + 2);
    if (auto* grid = content->getComponent<engine::GridLayoutGroup>(); grid && reward.size() > kManyRewards) {
      grid->cellSize = kManyCellSize;
      grid->spacing = kManySpacing;
    }
  }
  for (const GiftRewardShow& line : reward) {
    RewardElement* cell = GetRewardElement();
    if (!cell) continue;
    // A reward's own icon and animation win over the catalogue's. Either lookup may give null,
    // which leaves the cell without that picture.
    engine::SpritePtr icon = line.icon ? line.icon : GetIcon(line.type);
    const TemplateRef* anim = line.rewardAnim.Empty() ? GetAnim(line.type) : &line.rewardAnim;
    cell->Init(std::move(icon), line.amount, anim ? anim->Load() : nullptr, true);
  }
  // Moved only now because the loop above still reads the list.
  shown._reward = std::move(reward);
  // Arms the new show: until this is cleared, Claim returns at once for a popup that was claimed
  // before.
  shown.isClickedClaim = false;
  shown.isClosing = false;
  OnCloseBox = [this] { ClaimOnClose(); };
  if (engine::Button* button = claimBtn.get()) {
    button->gameObject().setActive(true);
    button->transform().setLocalScale({1, 1, 1});
  }
  shown.isX2Reward = false;
  for (const auto& layer : parslayer)
    if (engine::Canvas* sparkles = layer.get()) SortOnPopupLayer(*sparkles, popupOrder + 1);
  if (MusicManager* music = HubMusic()) music->PlayOneShot(rewardClip, MusicManager::SourceAudio::Effect);
  return *this;
}

// Cells of the other kind stay in the pool and are passed over, so switching smallReward never
// shows the wrong cell.
RewardElement* PopupRewardBase::GetRewardElement() {
  std::vector<engine::Ref<RewardElement>>& pool = state_.value._poolReward;
  for (const auto& ref : pool) {
    RewardElement* cell = ref.get();
    if (cell && !cell->gameObject().activeSelf() && cell->smallRewardElement == smallReward) {
      cell->gameObject().setActive(true);
      return cell;
    }
  }
  const RewardElement* prefab = smallReward ? smallRewardPrefab.get() : rewardPrefab.get();
  if (!prefab) {
    engine::log::error("The reward popup has no {} cell template; the reward is left out",
                       smallReward ? "smallRewardPrefab" : "rewardPrefab");
    return nullptr;
  }
  engine::RectTransform* parent = contentPool.get();
  // Without contentPool the cell goes directly under the popup.
  RewardElement& cell = engine::instantiate(*prefab, parent ? &parent->gameObject() : &gameObject());
  pool.emplace_back(&cell);
  return &cell;
}

void PopupRewardBase::ClearPool() {
  for (const auto& ref : state_.value._poolReward)
    if (RewardElement* cell = ref.get()) cell->gameObject().setActive(false);
}

engine::SpritePtr PopupRewardBase::GetIcon(Item type) {
  const GiftDatabase* gifts = HubGifts();
  return gifts ? gifts->GetIconItem(type) : nullptr;
}

const TemplateRef* PopupRewardBase::GetAnim(Item type) {
  const GiftDatabase* gifts = HubGifts();
  return gifts ? gifts->GetAnimItem(type) : nullptr;
}

// A second tap returns before the sound, so it is silent too.
void PopupRewardBase::Claim() {
  if (state_.value.isClickedClaim) return;
  ClaimSuccess();
  if (MusicManager* music = HubMusic()) music->PlayClickSound();
}

// The flag is set before Close because the close callback calls Claim again, which must then
// return early. When the close came first, isClosing is already set and Close is not called a
// second time.
void PopupRewardBase::ClaimSuccess() {
  ShowState& shown = state_.value;
  shown.isClickedClaim = true;
  if (!shown.isClosing) Close();
  if (auto action = std::exchange(shown._actionClaim, nullptr)) action();
  if (engine::Button* button = claimBtn.get()) button->interactable = false;
}

// Goes past Claim, so this route plays no click sound.
engine::Routine PopupRewardBase::ClaimWithDelay() {
  co_await engine::waitSeconds(kClaimDelaySeconds);
  ClaimSuccess();
}

void PopupRewardBase::ClaimOnClose() {
  // Set before Claim, so that ClaimSuccess doesn't try to close a popup that is already closing.
  state_.value.isClosing = true;
  Claim();
  if (auto more = std::exchange(actionMoreClaim, nullptr)) more();
}
