// Resource paths of the popup templates; each popup's factory loads its template from one of these.
#pragma once

// Each constant is a compile-time pointer to a path without a file extension, so the compiler
// cannot notice a string that matches no template. Moving or renaming a template means changing
// its string here, while renaming a constant touches code only. Being static constexpr members,
// they are implicitly inline and need no definition in a .cpp file.
class PathPrefabs {
 public:
  static constexpr const char* POPUP_REWARD_BASE = "UI/Popups/PopupRewardBase";
  // The constant says popup, but the template it points to is called ConfirmBox; the string is
  // what has to match the resource.
  static constexpr const char* CONFIRM_POPUP = "UI/Popups/ConfirmBox";
  static constexpr const char* WAITING_BOX = "UI/Popups/WaitingBox";
  static constexpr const char* REWARD_IAP_BOX = "UI/Popups/RewardIAPBox";
  // Sits directly under UI/, as TRACKING_BOX and POPUP_DELAY_INTER below do; code that put a
  // shared "UI/Popups/" prefix before a name would miss these three.
  static constexpr const char* SHOP_BOX = "UI/ShopBox";
  static constexpr const char* RATE_GAME_BOX = "UI/Popups/RateGameBox";
  static constexpr const char* REWARD_CONGRATULATION_BOX = "UI/Popups/RewardCongratulationBox";
  static constexpr const char* TRACKING_BOX = "UI/TrackingBox";
  static constexpr const char* POPUP_DELAY_INTER = "UI/PopupDelayInter";

  // Popups of other games built on the same template; no such template ships with this game.
  static constexpr const char* WIN_BOX = "UI/Popups/WinBox";
  static constexpr const char* SETTING_BOX = "UI/Popups/SettingBox";
  static constexpr const char* LOSE_BOX = "UI/Popups/LoseBox";
  // Not the same path as SHOP_BOX above or PANEL_SHOP further down; the three name separate
  // templates and cannot stand in for one another.
  static constexpr const char* SHOP_GAME_BOX = "UI/Popups/ShopGameBox";
  static constexpr const char* CONGRATULATION_BOX = "UI/Popups/CongratulationBox";
  static constexpr const char* POPUP_SUGGEST_ITEM_BOMB = "UI/Popups/PopupSuggestItemBomb";
  // This pack popup lives one folder deeper, in PackBoxes, so the folder is part of what has to be
  // typed.
  static constexpr const char* STARTER_PACK_BOX = "UI/Popups/PackBoxes/StarterPackBox";
  static constexpr const char* THREE_SKIN_BIRD_PACK_BOX = "UI/Popups/PackBoxes/ThreeSkinBirdPackBox";
  static constexpr const char* BRANCH_AND_THEME_PACK_BOX = "UI/Popups/PackBoxes/BranchAndThemePackBox";
  static constexpr const char* POPUP_SUGGEST_ITEM_WANDS = "UI/Popups/PopupSuggestItemWands";
  static constexpr const char* POPUP_NO_INTERNET = "UI/Popups/PopupNoInternet";
  static constexpr const char* BIG_REMOVE_ADS_PACK_BOX = "UI/Popups/PackBoxes/BigRemoveAdsPackBox";
  static constexpr const char* SALE_WEEKEND_1_PACK_BOX = "UI/Popups/PackBoxes/SaleWeekend1PackBox";
  static constexpr const char* MINI_GAME_CONNECT_BIRD_BOX = "UI/Popups/MiniGameConnectBirdBox";
  // The words come in another order than in MINI_GAME_CONNECT_BIRD_BOX: here ConnectBird precedes
  // MiniGame, in the path as well as in the constant.
  static constexpr const char* CONNECT_BIRD_MINI_GAME_SHOP_BOX = "UI/Popups/ConnectBirdMiniGameShopBox";
  static constexpr const char* REWARD_CONNECT_BIRD_MN_BOX = "UI/Popups/RewardConnectBirdMnBox";
  static constexpr const char* POPUP_VIP = "UI/Popups/PopupVip";
  static constexpr const char* POPUP_CLAIM_VIP = "UI/Popups/PopupClaimVip";
  static constexpr const char* PANEL_CAMERA = "UI/Popups/PanelCamera";
  static constexpr const char* POPUP_PERMISSION = "UI/Popups/PopupPermission";
  static constexpr const char* POPUP_DAILY_REWARD = "UI/Popups/PopupDailyReward";
  static constexpr const char* POPUP_GET_MORE_BOMB = "UI/Popups/PopupGetMoreBomb";
  static constexpr const char* POPUP_GET_MORE_WAND = "UI/Popups/PopupGetMoreWand";
  static constexpr const char* POPUP_DAILY_QUEST = "UI/Popups/PopupDailyQuest";
  // Begins with Noti rather than Popup although it shares the folder, so the prefix of a name
  // cannot be used to pick out the popups.
  static constexpr const char* NOTI_CLAIM_DAILY_QUEST = "UI/Popups/NotiClaimDailyQuest";
  static constexpr const char* POPUP_BACK_HOME = "UI/Popups/PopupBackHome";
  static constexpr const char* POPUP_REMOVE_LOGO = "UI/Popups/PopupRemoveLogo";
  static constexpr const char* POPUP_NOTI_EVENT = "UI/Popups/PopupNotiEvent";
  static constexpr const char* POPUP_TUT_PEN = "UI/Popups/PopupTutPen";
  static constexpr const char* LUCKY_SPIN = "UI/Popups/LuckySpin";
  static constexpr const char* POPUP_REWARD_SPIN = "UI/Popups/PopupRewardSpin";
  // Despite the word pack, this path is in UI/Popups/ itself and not in the PackBoxes folder.
  static constexpr const char* POPUP_PACK_SALE = "UI/Popups/PopupPackSale";
  static constexpr const char* POPUP_DRAW_PIXEL = "UI/Popups/PopupDrawPixel";
  static constexpr const char* POPUP_CONTINUE_DRAW = "UI/Popups/PopupContinueDraw";
  static constexpr const char* PANEL_SHOP = "UI/Popups/PanelShop";
  static constexpr const char* POPUP_RENAME = "UI/Popups/PopupRename";
  static constexpr const char* POPUP_EVENT_JIGSAW = "UI/Popups/PopupEventJigsaw";
  // Written Farmbuilding with a small b; a lookup that compares letter case does not find
  // FarmBuilding.
  static constexpr const char* POPUP_EVENT_FARMBUILDING = "UI/Popups/PopupEventFarmbuilding";
  static constexpr const char* POPUP_PIG_GEM = "UI/Popups/PopupPigGem";
  static constexpr const char* POPUP_SUGGEST_EVENT = "UI/Popups/PopupSuggestEvent";
  static constexpr const char* POPUP_SUGGEST_FARM_EVENT = "UI/Popups/PopupSuggestFarmEvent";
  static constexpr const char* POPUP_GAMETIMEOUT = "UI/Popups/PopupGametimeout";
  static constexpr const char* POPUP_REWARD_FARM = "UI/Popups/PopupRewardFarm";
  static constexpr const char* POPUP_COMPLETELEVEL = "UI/Popups/PopupCompletelevel";
  static constexpr const char* POPUP_HEAD_PHONE = "UI/Popups/PopupHeadPhone";
  static constexpr const char* POPUP_REMOVE_ADS_PLUS = "UI/Popups/PopupRemoveAdsPlus";
  // The spelling Recive belongs to the path too, so the string may change only together with the
  // name of the template.
  static constexpr const char* POPUP_RECIVE_GIFT_INGAME = "UI/Popups/PopupReciveGiftIngame";
  static constexpr const char* POPUP_EVENT_HALLOWEEN = "UI/Popups/PopupEventHalloween";
  static constexpr const char* POPUP_OPEN_CHEST = "UI/Popups/PopupOpenChest";
  static constexpr const char* POPUP_SUGGEST_ON_BLINK = "UI/Popups/PopupSuggestOnBlink";
  static constexpr const char* POPUP_TOTAL_PUMPKIN = "UI/Popups/PopupTotalPumpkin";
  static constexpr const char* POPUP_EVENT_NOEL = "UI/Popups/PopupEventNoel";
};
