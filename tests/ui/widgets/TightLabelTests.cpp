#include <doctest/doctest.h>

#include <algorithm>
#include <span>

#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "engine/text/LineBreaks.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "game/session/Calendar.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/ui/Layouts.h"
#include "support/ui/WindowCheck.h"
#include "ui/hangar/crystal/UI_CrystalCore.h"

namespace {

/// A small label of a cell or badge, and the text that it shows: a key's, filled with the widest figures that a
/// player meets, or else the widest name that a player may take.
struct Tight {
    std::string_view prefab;
    std::string_view label;
    std::string_view key = {};
};

/// A player's id as the server gives it.
constexpr std::string_view kPlayerId = "c982f6db-67f8-9fe9-e981-72b24cf82f38";

/// As many wide letters as the name field takes.
constexpr std::string_view kLongestName = "WWWWWWWWWWWWWWWWWWWWWWWW";

constexpr Tight kTight[] = {
    {"Homeland/ForgeAllCannon", "Lv", "Homeland_CannonLevel"},
    {"Homeland/Defence/CannonCell", "Lv", "Homeland_CannonLevel"},
    {"Windows/Holidays/UI_Holiday_Christmas", "Bg_5th/Label", "Holiday_BestValue"},
    {"Windows/Holidays/UI_Holiday_ChineseNewYear", "Bg_5th/Label", "Holiday_BestValue"},
    {"Windows/Holidays/UI_Holiday_FirstBirthday", "Bg_FirstBirthday_5th/Label", "Holiday_BestValue"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Normal"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Silver"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Gold"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Super"},
    {"Menu/Ranking/Btn_RankBg", "Names/Name_Normal"},
    {"Menu/Ranking/Btn_RankBg", "Names/Name_Super"},
};

/// A label of a tab, badge or cell that was widened to read at the windows' smallest size, 22 pixels, and the size
/// below which it shrinks in no language: a text that no width lets stand whole at that size in one language may fall
/// a little short of it there.
struct Readable {
    std::string_view prefab;
    std::string_view label;
    std::string (*text)() = nullptr;
    float smallest = 22.f;
    /// A label that a second line would crowd keeps to one line.
    bool oneLine = false;
};

/// The first clear's rockets in Japanese: one line each, clear of their cells' frames, at a size the whole row takes.
constexpr Readable kJapaneseRockets[] = {
    {"Windows/Menu/UI_SelectStage", "Bg_SkillUnlocked_Item/Text_SkillName",
     [] { return Localizer::Get("StageSkill.RocketFire.Name"); }, 20.f, true},
    {"Windows/Menu/UI_SelectStage", "Bg_SkillUnlocked_Item/Text_SkillName",
     [] { return Localizer::Get("StageSkill.RocketIce.Name"); }, 20.f, true},
    {"Windows/Menu/UI_SelectStage", "Bg_SkillUnlocked_Item/Text_SkillName",
     [] { return Localizer::Get("StageSkill.RocketEle.Name"); }, 20.f, true},
};

constexpr Readable kReadable[] = {
    // A cruise's widest range of gold under its reward.
    {"Windows/Modes/UI_FormationCruise", "MaybeRewardItem/Text_Count", [] { return std::string("x10000~47500"); }},
    {"Windows/Holidays/UI_Holiday_Christmas", "Bg_5th/Label"},
    {"Windows/Holidays/UI_Holiday_ChineseNewYear", "Bg_5th/Label"},
    {"Windows/Holidays/UI_Holiday_FirstBirthday", "Bg_FirstBirthday_5th/Label"},
    // Five tabs in a row: the Russian "Предметы" takes 21 pixels.
    {"Windows/Draws/UI_LuckyChest_New", "ShowTypeToggles/Tgl_Armor/Label", nullptr, 21.f},
    {"Windows/Draws/UI_LuckyChest_New", "ShowTypeToggles/Tgl_Wingman/Label", nullptr, 21.f},
    {"Windows/Draws/UI_LuckyChest_New", "ShowTypeToggles/Tgl_Item/Label", nullptr, 21.f},
    // Beside the raid's button: the German "Festungstruhe" and the Turkish "Kale sandığı" at the windows' size.
    {"Windows/Homeland/UI_Home_Initial", "Btn_FortChest/Label"},
    // A free booster slot of the hub says so.
    {"Windows/Homeland/UI_Home_Initial", "Booster_Add1/Free/Label", nullptr, 18.f},
    // Names and hints that take two lines; the German "Gönnerbelohnungen", of one piece, keeps to one at 18 pixels.
    {"Windows/Pvp/UI_PvpMenu", "Text_RewardHint"},
    {"Windows/Modes/UI_Endless_Main", "Text_ChestName_Bronze"},
    {"Windows/Modes/UI_Endless_Main", "Text_ChestName_Golden"},
    {"Menu/Activities/WonderfulActivity_Ex", "TotalPay/Text_Name",
     [] { return Localizer::Get("TimedActivity.TotalPay.Name"); }, 18.f},
    // The shop's fighter pack: its rewards in a line under their cells, the longest of the packs, in up to three
    // lines, each count beside what it counts; the Russian "Комплект планера x120" takes 17 pixels.
    {"Cells/PlanePack", "Text_PlanePack_Desc",
     [] {
         return Format("{0}, {1} x800, {2} x120", Localizer::Get("Plane.MagicMirror.Name"),
                       ItemData::Create(ItemType::eDiamond, 1)->mName_(),
                       ItemData::Create(ItemType::eMaterialPlane, 1)->mName_());
     },
     17.f},
    // The idle reward's furthest stage and wave at their widest, in one line: the Indonesian takes 24 pixels.
    {"Menu/Plane_TimeBonus_Item_Stage", "MainStage/Text_Stage_Level",
     [] { return Format(Localizer::Get("TimeBonus_Stage"), 27, 30); }},
    // The first-payment gift's word of its value on its badge in the corner of its picture.
    {"Windows/Shop/Offers/UI_OfferGift_SpecialGift_Comet", "Badge_BestValue/Text_OnlyOne_2"},
    // The endless run's title of the player's best run, above its wave: the French "Meilleure partie" is the longest.
    {"Windows/Modes/UI_Endless_Main", "SelfRow/Text_Best"},
    // The timed packs' badge of their discount: the Spanish "50% de descuento" is the longest.
    {"Windows/Shop/Offers/UI_OfferGift_BoostPack", "Badge/Text_Title",
     [] { return Format(Localizer::Get("TimedPack_Discount"), 70); }},
    {"Windows/Shop/Offers/UI_OfferGift_LevelPack", "Badge/Text_Title",
     [] { return Format(Localizer::Get("TimedPack_Discount"), 70); }},
    {"Windows/Shop/Offers/UI_OfferGift_LoginPack", "Badge/Text_Title",
     [] { return Format(Localizer::Get("TimedPack_Discount"), 70); }},
    // The crystal core level that a locked bonus needs, at the right of its row: the French "Niveau du noyau" is the
    // longest.
    {"Windows/Hangar/UI_CrystalCore", "LevelAb/Text_Level",
     [] { return Format(Localizer::Get("Crystal_NeedsLevel"), 14); }},
    // The rescue packs' badge of the best value: the French "Meilleure offre" is the longest.
    {"Windows/Shop/Offers/UI_RescueBuy", "Img_Recommend_R/Label", nullptr, 20.f},
    // The plane material offer's badge of an ability for all planes, and the level at which the ability opens beside
    // it: the Spanish "Todos los aviones" and "Se desbloquea en el nivel" are the longest.
    {"Windows/Shop/Offers/UI_OfferGift_UpgradeMaterial_Plane", "Bg_Status/Bg_Type/Label", nullptr, 20.f},
    {"Windows/Shop/Offers/UI_OfferGift_UpgradeMaterial_Plane", "Bg_Status/Text_UnlockLevel",
     [] { return Format(Localizer::Get("PlaneGift_Unlock"), 20); }, 20.f},
};

/// A label and the panel that holds it: its letters stay inside the panel's edge, clear of it by a grid step or, across
/// a cell whose foot the label sits on, by the bevel of its frame; an empty text keeps the one that the label's key
/// gives.
struct Within {
    std::string_view prefab;
    std::string_view label;
    std::string_view panel;
    std::string (*text)() = nullptr;
    float across = 8.f;
    float upright = 8.f;
    /// For a panel as tall as its text: at most this between the letters' foot and the panel's, its margin and a
    /// line's descent and leading; 0 where the panel may run on below.
    float atMostBelow = 0.f;
};

constexpr Within kWithin[] = {
    // The gem wheel's and the epic box's rules, in panels as tall as they are, with no band left empty under them.
    {"Windows/Draws/UI_GemWheel_Rule", "Text_Desc_Odds", "PopupRule", nullptr, 8.f, 8.f, 40.f + 24.f},
    {"Windows/Shop/UI_MainShop_Epicbox_Rule", "Text_Rule", "Panel", nullptr, 8.f, 8.f, 32.f + 8.f + 24.f},
    // The special offer's two packs, and the one left once the other is bought.
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "Popup_SO_1/Pack_A/Desc", "Popup_SO_1/Pack_A"},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "Popup_SO_1/Pack_B/Desc", "Popup_SO_1/Pack_B"},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "SpecialOffer_2/Desc", "SpecialOffer_2"},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "SpecialOffer_3/Desc", "SpecialOffer_3"},
    // The levels of the profile's planes and pilots, in their small cells.
    {"Windows/Menu/UI_PlayerInfo", "PlaneItem/Text_Level", "PlaneItem",
     [] { return Format(Localizer::Get("Common_Level"), 20); }, 4.f, 0.f},
    {"Windows/Menu/UI_PlayerInfo", "PilotItem/Text_Level", "PilotItem",
     [] { return Format(Localizer::Get("Common_Level"), 20); }, 4.f, 0.f},
    // The badge of a new piece, in the hangar's list and on a piece's cell.
    {"Windows/Hangar/Page_Equip", "MarkNew/Text", "MarkNew", nullptr, 2.f, 0.f},
    {"Items/Item_Equip", "Tips_New/Text", "Tips_New", nullptr, 2.f, 0.f},
    // The passes' price on the face of their buying button, under its word.
    {"Windows/Homeland/UI_HomeBattlePass", "Btn_BuyToken/Text_TMP_MedalPrice", "Btn_BuyToken",
     [] { return std::string("$4.99"); }},
    {"Windows/Modes/UI_BattingMaster_EventPass", "Btn_BuyToken/Text_TMP_MedalPrice", "Btn_BuyToken",
     [] { return std::string("$4.99"); }},
    // The play page's badge of a new link in its menu: the French "NOUVEAU" is the longest.
    {"Windows/Menu/Page_Play", "Img_FB/Label", "Img_FB", nullptr, 2.f, 0.f},
    // The levels and counts on the foot or the head of a tile, inside its frame's bevel: a cannon received or forged,
    // a crystal fused, and the largest counts of a reward's tile (the expedition's box, the shop's gold). The
    // forge-all's cannon names its level under its frame, within its cell.
    {"Homeland/ForgeAllCannon", "Lv", "ForgeAllCannon",
     [] { return Format(Localizer::Get("Homeland_CannonLevel"), 20, 20); }, 6.f, 0.f},
    // The platform's energy named over its figure, in its box.
    {"Windows/Homeland/UI_HomePlatformUp", "Energy/Caption", "Energy", nullptr, 4.f, 4.f},
    {"Homeland/RowCell_HomeCannon", "Lv", "CannonItem",
     [] { return Format(Localizer::Get("Homeland_CannonLevel"), 20, 20); }, 8.f, 8.f},
    {"Items/Item_Crystal", "Text_Lv", "Bg", [] { return Format(Localizer::Get("Item_Level"), 20); }, 10.f, 8.f},
    {"Items/Item_Crystal", "Text_Num", "Bg", [] { return std::string("x99"); }, 10.f, 8.f},
    {"Items/Item_Normal", "Text_Num", "Item_Normal", [] { return std::string("x350000"); }, 10.f, 8.f},
    {"Items/Item_Cannon", "Text_Num", "Item_Cannon", [] { return std::string("x99"); }, 10.f, 8.f},
    // Words over the dimmed screen, or over the battle, lie on a card of their own: a line of the story, a feature
    // opened, the word to go on under the goods received, the taps of a box opening, and the steering lesson's line.
    {"Windows/Menu/Tips/UI_StoryText", "Text_Story", "Card"},
    {"Windows/Menu/UI_Main_SkillEquip_Unlock", "Caption", "Card"},
    {"Windows/Menu/UI_Main_SkillEquip_Unlock", "Text_Unlock_Tip_Recast", "Card"},
    {"Windows/Menu/UI_Main_SkillEquip_Unlock", "Text_TouchTips", "Card"},
    {"Windows/Rewards/UI_GotItem", "Text_TMP_Close", "Glow"},
    {"Windows/Homeland/UI_GotItemInHomeland", "Text_TMP_Close", "Glow"},
    {"Windows/Activities/UI_OpenTimeLimitBox", "Text_TMP_ClickTips/Label", "Text_TMP_ClickTips"},
    {"Windows/Activities/UI_OpenTimeLimitBox", "Text_TMP_CloseTips/Label", "Text_TMP_CloseTips"},
    {"Windows/Menu/Tutorial/UI_Tutorial_Control", "Text_Hint", "Hint_Back"},
    // The old prices above the price on a buying button's face.
    {"Windows/Shop/UI_OpenChest", "Btn_BuyAgain/Text_TMP_FakeNum", "Btn_BuyAgain", [] { return std::string("600"); }},
    {"Windows/Vip/UI_LoyaltyCard_CN", "Btn_Buy_Pro/Text_OriginalPrice_Pro", "Btn_Buy_Pro",
     [] { return std::string("$20"); }},
    // The rewards of a stage's first clear, each named under its picture: "炎ロケット".
    {"Windows/Menu/UI_SelectStage", "Bg_SkillUnlocked_Item/Text_SkillName", "Bg_SkillUnlocked_Item",
     [] { return Localizer::Get("StageSkill.RocketFire.Name"); }, 6.f, 0.f},
    {"Windows/Menu/UI_SelectStage", "Bg_SkillUnlocked_Item/Text_SkillName", "Bg_SkillUnlocked_Item",
     [] { return Localizer::Get("StageSkill.RocketIce.Name"); }, 6.f, 0.f},
    {"Windows/Menu/UI_SelectStage", "Bg_SkillUnlocked_Item/Text_SkillName", "Bg_SkillUnlocked_Item",
     [] { return Localizer::Get("StageSkill.RocketEle.Name"); }, 6.f, 0.f},
    // The home defence's buttons of its platforms and its guardian, the longest words of their row.
    {"Windows/Homeland/UI_HomeDefense", "Btn_Platform/Label", "Btn_Platform", nullptr, 16.f, 0.f},
    {"Windows/Homeland/UI_HomeDefense", "Btn_Boss/Label", "Btn_Boss", nullptr, 16.f, 0.f},
};

/// An old price, whose line that strikes it through is its child "Strike", as the kit's struck price draws it.
struct Struck {
    std::string_view prefab;
    std::string_view label;
    std::string (*text)() = nullptr;
};

/// The cheapest and the dearest old prices of the store's table.
std::string CheapestPrice() {
    return "$0.99";
}
std::string DearestPrice() {
    return "$199.99";
}

/// Every old price that a window strikes through: the chests' and the forge's in gems, the packs' in money.
constexpr Struck kStruck[] = {
    // The chest window's price of ten chests one by one, in gems.
    {"Windows/Shop/UI_OpenChest", "Btn_BuyAgain/Text_TMP_FakeNum", [] { return std::string("60"); }},
    {"Windows/Shop/UI_OpenChest", "Btn_BuyAgain/Text_TMP_FakeNum", [] { return std::string("1200"); }},
    // The forge's weekend recast, in gems.
    {"Windows/Hangar/Forge/UI_Equip_Forge", "Btn_RecastGem_Off/Text_RecastGem_Off1",
     [] { return std::string("1200"); }},
    // The month cards, and every pack of the shop and its offers, at their cheapest and dearest old prices.
    {"Windows/Vip/UI_LoyaltyCard_CN", "Btn_Buy_Pro/Text_OriginalPrice_Pro", CheapestPrice},
    {"Windows/Vip/UI_LoyaltyCard_CN", "Btn_Buy_Pro/Text_OriginalPrice_Pro", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_PlanePromotion", "PlanePromotion/Price_Group/Text_OriginalPrice",
     [] { return std::string("$40"); }},
    {"Windows/Shop/Offers/UI_OfferGift_PlanePromotion_1", "Text_OriginalPrice", DearestPrice},
    {"Cells/PlanePack", "Text_OriginalPrice", DearestPrice},
    {"Cells/SpecialGift", "Text_OriginalPrice_SpecialGift", DearestPrice},
    {"Cells/SpecialGift_Comet", "Text_OriginalPrice", DearestPrice},
    {"Cells/SpecialGift_Game", "Text_OriginalPrice", DearestPrice},
    {"Cells/StageGift", "Text_OriginalPrice_StageGift", DearestPrice},
    {"Windows/Vip/UI_DynamicOffer", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_SpecialGift_Popup", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_ComeBack_GlodFighter", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_FighterPack", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_FighterPack_All", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_FighterPack_Dark", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_FighterPack_Light", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_FighterPack_LimitOff", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_FighterPack_Sage", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_FighterPack_Walker", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_PerfectEpic", "Text_OriginalPrice1", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_PerfectEpic", "Text_OriginalPrice2", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_RemotePack", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialGift_Comet", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialGift_Comet_New", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialGift_Comet_New2022", "Text_4", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialGift_Comet_Old", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_StageGift", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_SuperValue", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_UpgradeMaterial_Equip", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_UpgradeMaterial_Plane", "Text_OriginalPrice", DearestPrice},
    {"Windows/Shop/Offers/UI_OfferGift_YouNeed", "Text_OriginalPrice", DearestPrice},
};

/// A label and what stands beside it in its row, a text or a picture, each filled as a player meets it at its
/// longest; an empty text keeps the one that the label's key gives. Where the two are read as one line, a word and
/// its figure, they keep a gap between them as wide as `gap`.
struct Beside {
    std::string_view prefab;
    std::string_view label;
    std::string_view neighbour;
    std::string (*labelText)() = nullptr;
    std::string (*neighbourText)() = nullptr;
    float gap = 0.f;
};

constexpr Beside kBeside[] = {
    // The supply's name, right-aligned in Arabic, and the clock before its hours.
    {"Windows/Activities/UI_TimingLogin", "Supply_Noon/Text_SupplyName", "Supply_Noon/Clock"},
    {"Windows/Activities/UI_TimingLogin", "Supply_Night/Text_SupplyName", "Supply_Night/Clock"},
    // The supply's hours stand a little apart from their clock.
    {"Windows/Activities/UI_TimingLogin", "Supply_Noon/Text_Time", "Supply_Noon/Clock", nullptr, nullptr, 4.f},
    // The token store's longest reward name and the exchanges left.
    {"Cells/ExchangeCell", "Text_Name", "Text_LimitTimes",
     [] { return ItemData::Create(ItemType::eRandMaterialPilot, 1)->mName_(); },
     [] { return Format(Localizer::Get("Exchange_Left"), "10/10"); }},
    // A locked sweep's label and its lock.
    {"Windows/Activities/UI_Activity_Ready", "Btn_Sweep/Label", "Btn_Sweep/Bg_Lock/Lock"},
    {"Windows/Modes/UI_Endless_Main", "Btn_Sweep/Label", "Btn_Sweep/Bg_Lock"},
    // The daily tasks' tab and the count of its claims.
    {"Windows/Activities/UI_Task_Popup", "Toggle_Daily/Label", "Badge_Daily", nullptr, [] { return std::string("9"); }},
    // The sweeps' difficulty tabs and the count of stages to sweep.
    {"Windows/Modes/UI_MopUp", "Btn_StageSimple/Label", "Mark_HintNum_StageSimple", nullptr,
     [] { return std::string("9"); }},
    {"Windows/Modes/UI_MopUp", "Btn_StageHell/Label", "Mark_HintNum_StageHell", nullptr,
     [] { return std::string("9"); }},
    // A page's title and the back button before it.
    {"Windows/Menu/UI_Daily_Activities", "Text_Title", "Btn_Back"},
    // The pass's line of the next big reward, and the reward's cell.
    {"Windows/Pass/UI_Token", "Text_TMP_Token_Lv", "Reward_Token_Tips",
     [] { return Format(Localizer::Get("Pass_TipLevel"), 28); }},
    // The flash sale's own pack: the most copies of a piece stand apart from the steppers' buttons.
    {"Windows/Shop/Offers/UI_OfferGift_FlashSale", "FlashSaleSelectCell/Text_Count", "FlashSaleSelectCell/Btn_Plus",
     [] { return std::string("x10"); }, nullptr, 4.f},
    {"Windows/Shop/Offers/UI_OfferGift_FlashSale", "FlashSaleSelectCell/Text_Count", "FlashSaleSelectCell/Btn_Minus",
     [] { return std::string("x10"); }, nullptr, 4.f},
    // The endless run's chests: each name and the count of chests in the corner.
    {"Windows/Modes/UI_Endless_Main", "Text_ChestName_Bronze", "Bg_ChestNum"},
    {"Windows/Modes/UI_Endless_Main", "Text_ChestName_Golden", "Bg_ChestNum"},
    // A fighter pack's skill and the button that tells more of it.
    {"Windows/Shop/Offers/UI_OfferGift_FighterPack_All", "Text_TMP_SkillDesc_FP", "Btn_Info",
     [] { return Localizer::Get("Plane.MagicMirror.Description"); }},
    {"Windows/Shop/Offers/UI_OfferGift_FighterPack_LimitOff", "Text_TMP_SkillDesc_FP", "Btn_Info",
     [] { return Localizer::Get("Plane.MagicMirror.Description"); }},
    // The proving ground's rule of the level, and the arrow and figure of its bonus.
    {"Windows/Modes/UI_ProvingGround_LevelInfo", "Text_Buff_Desc", "Icon_Buff"},
    {"Windows/Modes/UI_ProvingGround_LevelInfo", "Text_Buff_Desc", "Text_Buff_Num"},
    // The daily tasks' time to their reset and the points to the next chest, side by side above the chests: in French
    // both are the longest.
    {"Windows/Activities/UI_Task_Popup", "Text_DayEndTime", "Bubble_NeedExp/Text_NeedExp",
     [] { return Format(Localizer::Get("Task_DayEnds"), "11 h 58 min"); },
     [] { return Format(Localizer::Get("Task_NeedExp"), 20); }, 8.f},
    // The week's trophy and the medals' title beside it, and the trophy of the coming week's preview.
    {"Windows/Activities/UI_Task_Popup", "Text_WeekCoinTitle", "Icon_WeekCoin"},
    {"Windows/Activities/UI_Task_Popup", "Text_PreviewCoin", "Icon_PreviewCoin", [] { return std::string("50"); }},
    // The dot that says a button has something to do, and the button's label.
    {"Windows/Modes/UI_ProvingGround_PlaneUpgrade", "Btn_Upgrade_Hp/Label", "Mark_Hint_Upgrade_Hp"},
    {"Windows/Modes/UI_ProvingGround_Main", "PlaneUpgrade/Label", "Red_Dot_PlaneUpgrade"},
    {"Windows/Modes/UI_WorldBoss", "Btn_Redeem/Label", "Mark_Hint_Redeem"},
    {"Windows/Draws/UI_OfferGift_LootEpic", "Text_Free", "Mark_Hint_FreeClaim"},
    {"Windows/Homeland/UI_HomeDefense", "Btn_Fuse/Label", "Mark_Hint_Fuse"},
    {"Windows/Homeland/UI_HomeBossUp", "Btn_Equip_Upgrade/Face/Label", "Btn_Equip_Upgrade/Mark_Hint_Upgrade"},
    {"Windows/Homeland/UI_HomeCannonPop", "Btn_Equip_Upgrade/Face/Label", "Btn_Equip_Upgrade/Mark_Hint_Upgrade"},
    {"Windows/Homeland/UI_HomePlatformUp", "Btn_Equip_Upgrade/Face/Label", "Btn_Equip_Upgrade/Mark_Hint_Upgrade"},
    // The home base's ladder and the dot that says a reward of it waits: the Spanish "Clasificación" is the longest.
    {"Windows/Homeland/UI_Home_Initial", "Btn_Ladder/Label", "Btn_Ladder/Bg_Ladder_CanClaim"},
    // The home defence's deck tabs and their numbers, and the deck's attack and its figure: the Turkish "Güverte", the
    // Spanish "Cubierta" and the French "Attaque" are the longest.
    {"Windows/Homeland/UI_HomeDefense", "Decks/Btn_Platform1/Label", "Decks/Btn_Platform1/Num", nullptr, nullptr, 8.f},
    {"Windows/Homeland/UI_HomeDefense", "Summary/Atk/Label", "Summary/Atk/Text_Cannon_Atk_Num", nullptr,
     [] { return std::string("544"); }, 6.f},
    // The sign-in's day of today and the dot that says it waits to be signed: the French "Aujourd'hui" is the longest.
    {"Menu/Tasks/Day_Item", "Text_Today", "Mark_Claim"},
    // A rescue pack's name and the badge of the best value in the corner of its row.
    {"Windows/Shop/Offers/UI_RescueBuy", "RescueBuyItem/Text_Name", "RescueBuyItem/Img_Recommend_R",
     [] { return Localizer::Get("PayId.Row135.Name"); }},
    // The level at which the plane material offer's ability opens, and the badge of an ability for all planes.
    {"Windows/Shop/Offers/UI_OfferGift_UpgradeMaterial_Plane", "Bg_Status/Text_UnlockLevel", "Bg_Status/Bg_Type",
     [] { return Format(Localizer::Get("PlaneGift_Unlock"), 20); }},
    // The fighter's strength and its figure.
    {"Windows/Shop/Offers/UI_OfferGift_PlanePromotion_1", "Hp/Label", "Text_TMP_HpNum", nullptr,
     [] { return std::string("19800"); }},
    {"Windows/Shop/Offers/UI_OfferGift_PlanePromotion_1", "Atk/Label", "Text_TMP_AtkNum", nullptr,
     [] { return std::string("1980"); }},
    // A pilot's and a plane's attack and its figure: the Indonesian "Serangan" is the longest.
    {"Windows/Hangar/Fleet/UI_Pilot_Upgrade", "AtkRow/Label", "AtkRow/Text_AtkNum", nullptr,
     [] { return std::string("30"); }, 8.f},
    {"Windows/Hangar/Fleet/UI_Plane_Upgrade", "AtkRow/Label", "AtkRow/Text_AtkNum", nullptr,
     [] { return std::string("100"); }, 8.f},
    // The fighter promotion's price before the discount, and the pack's tiles above it.
    {"Windows/Shop/Offers/UI_OfferGift_PlanePromotion", "PlanePromotion/Price_Group/Text_OriginalPrice",
     "PlanePromotion/Rewards", [] { return std::string("$40"); }, nullptr, 8.f},
    // The gold shortage shop's largest pack and its price.
    {"Windows/Shop/UI_LackShop_Coin", "Btn_BuyCoin_LackShop_Video/Text_TMP_Des", "Btn_BuyCoin_LackShop_Video/Price",
     [] { return Localizer::Get("GoldPack.Hold.Description"); }, nullptr, 16.f},
};

/// What Japanese fits with room to spare, where another language fills its box: the expedition's box of this run,
/// "ボスの宝箱", under its chest.
constexpr Within kJapaneseWithin[] = {
    {"Windows/Modes/UI_Expedition_Main", "Btn_Box/Name", "Btn_Box", nullptr, 12.f, 0.f},
};

/// What Japanese fits with room to spare, where another language fills its box: the settings' label of the pilots'
/// voices and the button of their language.
constexpr Beside kJapaneseBeside[] = {
    {"Windows/Menu/UI_Setting", "Voice/Label", "Voice/Btn_Voice", nullptr, nullptr, 16.f},
};

/// The time left until a season closes, at its longest.
std::string LongestTimeLeft() {
    constexpr int64_t kMinute = 60'000;
    std::string left;
    Calendar::GetRemainingTimeStr(1, 1 + (9 * 24 * 60 + 23 * 60 + 59) * kMinute, left);
    return left;
}

/// A label of a row or a button that a second line would crowd: the row below it, the edge of its button, or a figure
/// torn from its unit. It keeps to one line in every language, and to a readable size, filled as a player meets it at
/// its longest; an empty text keeps the one that the label's key gives.
constexpr Readable kOneLine[] = {
    // The events list's month cards tab, on one line as the tabs beside it, between its glyph and its red dot: the
    // Spanish "Tarjetas mensuales" takes 18 pixels, the Russian "Месячные карты" 20.
    {"Windows/Activities/UI_Exciting_Activities", "LoyaltyCard_Item/CheckBox/Text_LoyaltyCard", nullptr, 18.f, true},
    // The endless board's best wave of each row.
    {"Windows/Modes/UI_Endless_Main", "Row/Text_Wave", [] { return Format(Localizer::Get("Endless_Wave"), 63); }, 18.f,
     true},
    // The pause menu's switches, four pixels apart.
    {"Windows/Battle/UI_Pause", "Btn_Slow/Label", nullptr, 18.f, true},
    {"Windows/Battle/UI_Pause", "Btn_PickUpExp/Label", nullptr, 18.f, true},
    // The first-payment gift's price on its button.
    {"Windows/Shop/Offers/UI_OfferGift_SpecialGift_Comet_New2022", "Btn_Buy/Text_3",
     [] { return std::string("$0.99"); }, 18.f, true},
    // The passes' closing time in the corner of their heads.
    {"Windows/Modes/UI_BattingMaster_EventPass", "Text_Event_Time",
     [] { return Format(Localizer::Get("Ball_EndsIn"), LongestTimeLeft()); }, 18.f, true},
    {"Windows/Homeland/UI_HomeBattlePass", "Text_Event_Time",
     [] { return Format(Localizer::Get("HomePass_EndsIn"), LongestTimeLeft()); }, 18.f, true},
    {"Windows/Pass/UI_Token", "Text_Event_Time",
     [] { return Format(Localizer::Get("Pass_EndsIn"), LongestTimeLeft()); }, 18.f, true},
    // A waiting cruise's two buttons, side by side: the second opens its panel to swap or give it up.
    {"Windows/Modes/UI_FormationCruise", "Send_Troops/Btn_Send/Label", nullptr, 18.f, true},
    {"Windows/Modes/UI_FormationCruise", "Send_Troops/Btn_Refresh/Label", nullptr, 18.f, true},
    // The settings' copy button of the player's id at the size of the buttons above it: the Russian "Копировать" is
    // the longest.
    {"Windows/Menu/UI_Setting", "Id/Btn_Copy/Label", nullptr, 28.f, true},
    // The profile's buttons that change the avatar and the name, at their labels' size: the Russian "Изменить" is the
    // longest.
    {"Windows/Menu/UI_PlayerInfo", "Btn_ChangeAvatar/Label", nullptr, 20.f, true},
    {"Windows/Menu/UI_PlayerInfo", "Btn_ChangeName/Label", nullptr, 20.f, true},
    // A pilot's attribute at its row's own size, on one line: the Spanish "Daño de habilidad +100%" is among the
    // longest.
    {"Windows/Hangar/Fleet/UI_Pilot_Upgrade", "Bg_Pilot_Status/Status/Text_status",
     [] { return Format(Localizer::Get("PilotBonus.SkillDamage.Description"), 100); }, 24.f, true},
    // The level from which a pilot's or a plane's attribute opens, at the right of its row.
    {"Windows/Hangar/Fleet/UI_Pilot_Upgrade", "Bg_Pilot_Status/Status/Text_UnlockLevel",
     [] { return Format(Localizer::Get("PlaneUpgrade_Opens"), 60); }, 18.f, true},
    {"Windows/Hangar/Fleet/UI_Plane_Upgrade", "Bg_Status/Text_UnlockLevel",
     [] { return Format(Localizer::Get("PlaneUpgrade_Opens"), 60); }, 18.f, true},
    // The wait for the server: one short line beside the ring, in a box wide enough for it.
    {"Windows/Tips/UI_Tips_Network_Connect", "Panel/Text_TMP", nullptr, 22.f, true},
    {"Windows/Tips/UI_Tips_Network_Connect_Immediate", "Panel/Text_TMP", nullptr, 22.f, true},
    // The player's id, of one piece, at the size of the text round it: in the settings' row, and under its name in
    // the notice.
    {"Windows/Menu/UI_Setting", "Id/Text_UID", [] { return engine::KeptWhole(kPlayerId); }, 22.f, true},
    {"Windows/Session/UI_Notice_Popup", "Text_UID",
     [] { return Localizer::Get("Notice_PlayerId") + "\n" + engine::KeptWhole(kPlayerId); }, 22.f},
};

/// A label whose pattern its window fills in, and the key that gives the pattern in the player's language.
struct Keyed {
    std::string_view prefab;
    std::string_view label;
    std::string_view key;
};

constexpr Keyed kKeyed[] = {
    // The levels of the home base's platform, guardian and platform rows, as the cannon's row has it.
    {"Windows/Homeland/UI_Home_Initial", "Platform_View/Text_Level", "Homeland_CannonLevel"},
    {"Homeland/Defence/BossCell", "Lv", "Homeland_CannonLevel"},
    {"Homeland/Defence/PlatformCell", "PT_Level", "Homeland_CannonLevel"},
};

/// A short label that Japanese writes with a word in katakana, which a line may not split: it breaks only where its
/// text says.
struct Word {
    std::string_view prefab;
    std::string_view label;
};

constexpr Word kJapaneseWords[] = {
    // The hangar's button of the plane's figures: ステータス.
    {"Windows/Hangar/Page_Equip", "Btn_AllStats/Label"},
    // A box slot with nothing in it: 空き and スロット.
    {"Menu/Chests/ChestSlots", "Slot_Empty/Label"},
    // The figures' gold from stages, the rescue's gold in the shop, and the idle reward's stage and wave.
    {"Windows/Hangar/UI_AllStats", "Stat_CoinDrops/Label"},
    {"Windows/Shop/Offers/UI_RescueGoldCoins", "GoldCoins_Shop/Label"},
    {"Menu/Plane_TimeBonus_Item_Stage", "MainStage/Text_Stage_Level"},
    // The home defence's button of its platforms, one of three in a row: プラットフォーム.
    {"Windows/Homeland/UI_HomeDefense", "Btn_Platform/Label"},
    // The level and login packs' greeting: the line ends after its 到達！ or 日目！, not inside お祝いパック or
    // 感謝のパック.
    {"Windows/Shop/Offers/UI_OfferGift_LevelPack", "Text_LevelPack_Info"},
    {"Windows/Shop/Offers/UI_OfferGift_LoginPack", "Text_LoginPack_Info"},
    // The special offer's second pack, and the one left once the first is bought: not inside エピックの鍵.
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "Popup_SO_1/Pack_B/Desc"},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "SpecialOffer_3/Desc"},
    // Signing out: one line to each sentence, the question and what follows it.
    {"Windows/Tips/UI_Tips_ReLogin_CN", "Body/Text"},
    // The level and its cap beside a plane or a pilot, under the hangar's plane, and in their upgrade windows.
    {"Windows/Hangar/Page_Equip", "Text_TMP_PlaneLevel"},
    {"Windows/Hangar/Fleet/UI_Plane_Upgrade", "Text_PlaneLv"},
    {"Windows/Hangar/Fleet/UI_Pilot_Upgrade", "Text_PilotLv"},
    {"Windows/Hangar/Fleet/UI_SelectPlane", "Text_PlaneLv"},
    {"Windows/Hangar/Fleet/UI_SelectPilot", "Text_PilotLv"},
};

/// A short label that Chinese writes with a word of two characters or more, which a line may not split, and Korean
/// with a figure that a line may not part from its noun: it breaks only where its text says.
constexpr Word kWordsKept[] = {
    // The special offer's second pack, and the one left once the first is bought: 史诗钥匙, 에픽 열쇠 2개.
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "Popup_SO_1/Pack_B/Desc"},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "SpecialOffer_3/Desc"},
    // The level and its cap beside a plane or a pilot, under the hangar's plane, and in their upgrade windows: not
    // inside 上限.
    {"Windows/Hangar/Page_Equip", "Text_TMP_PlaneLevel"},
    {"Windows/Hangar/Fleet/UI_Plane_Upgrade", "Text_PlaneLv"},
    {"Windows/Hangar/Fleet/UI_Pilot_Upgrade", "Text_PilotLv"},
    {"Windows/Hangar/Fleet/UI_SelectPlane", "Text_PlaneLv"},
    {"Windows/Hangar/Fleet/UI_SelectPilot", "Text_PilotLv"},
};

/// A label of a window's prefab, and the text that its window fills it with, as a player meets it (none: the label's
/// own).
struct Filled {
    std::string_view prefab;
    std::string_view label;
    std::string (*text)() = nullptr;
};

// Labels that their windows fill with figures: no line of them holds a figure apart from the word that it counts.
constexpr Filled kCounted[] = {
    // The idle reward's furthest stage and wave, as a player meets them before the first wave is flown, and at their
    // widest.
    {"Menu/Plane_TimeBonus_Item_Stage", "MainStage/Text_Stage_Level",
     [] { return Format(Localizer::Get("TimeBonus_Stage"), 7, 0); }},
    {"Menu/Plane_TimeBonus_Item_Stage", "MainStage/Text_Stage_Level",
     [] { return Format(Localizer::Get("TimeBonus_Stage"), 27, 30); }},
};

/// A name that Japanese writes at its label's own size, on one line, as the names beside it are: a mall's chip, the
/// token shop's badge, the rescue's gold in the shop and the expedition's box.
constexpr Filled kJapaneseWhole[] = {
    {"Cells/EquipPaymentCell", "TextName", [] { return Localizer::Get("Chip.Overclock.Name"); }},
    {"Cells/ExchangeCell", "Text_Name", [] { return ItemData::Create(ItemType::eRandMaterialPilot, 1)->mName_(); }},
    {"Windows/Shop/Offers/UI_RescueGoldCoins", "GoldCoins_Shop/Label"},
    {"Windows/Modes/UI_Expedition_Main", "Btn_Box/Name"},
    {"Windows/Shop/UI_LackShop_Coin", "Btn_BuyCoin_LackShop_Video/Text_TMP_Des",
     [] { return Localizer::Get("GoldPack.Hold.Description"); }},
};

/// A kit button that a list's cells or a window's row hold beside other things: its label stands on one line at its
/// full size in every language, in a button made wide enough for the longest, or given the room beside it.
constexpr Word kFullSize[] = {
    // The lists' claim, one width: the French "Récupérer" is the longest.
    {"Windows/Modes/UI_MopUp", "Row/Btn_Claim/Label"},
    {"Windows/Modes/UI_MopUp", "Row/Btn_Sweep/Label"},
    {"Windows/Pvp/UI_PvpReward", "RankCell/Btn_Claim/Label"},
    {"Windows/Activities/UI_Task_Popup", "DailyTaskItem/Btn_Claim/Label"},
    {"Windows/Activities/UI_Task_Popup", "WeeklyTaskItem/Btn_Claim/Label"},
    {"Windows/Activities/UI_Task_Achievement", "TaskCell/Btn_Claim/Label"},
    {"Menu/Tasks/GPO_Pack_Novice", "Btn_Claim/Label"},
    {"Menu/Tasks/GPO_WelfarePack_Novice", "Btn_Claim/Label"},
    {"Menu/Tasks/Bg_Road_Honor", "Btn_Claim/Label"},
    // A waiting cruise's swap, the token store's exchange and the battery's use.
    {"Windows/Modes/UI_FormationCruise", "Send_Troops/Btn_Refresh/Label"},
    {"Cells/ExchangeCell", "Btn_Exchange/Label"},
    {"Windows/Shop/UI_BuyEnergy_Popup", "Btn_BatteryBuy/Label"},
    // The passes' unlock and the free raid.
    {"Windows/Modes/UI_BattingMaster_EventPass", "Btn_BuyToken/Label"},
    {"Windows/Homeland/UI_HomeBattlePass", "Btn_BuyToken/Label"},
    {"Windows/Homeland/UI_HomeAtk", "Btn_StartGame_Free/Label"},
    // The passes' claim of all beside their unlock, the raid's search beside its start, and the mail's claim of all.
    {"Windows/Modes/UI_BattingMaster_EventPass", "Btn_ClaimAll/Label"},
    {"Windows/Homeland/UI_HomeBattlePass", "Btn_ClaimAll/Label"},
    {"Windows/Homeland/UI_HomeAtk", "Btn_ContinueSearch/Label"},
    {"Windows/Mail/UI_Mail", "Btn_ClaimAll/Label"},
    {"Windows/Mail/UI_Mail", "Btn_DeleteAll/Label"},
    // The ladder's claim beside a tier's two rewards, and the league line's.
    {"Windows/Homeland/UI_HomeLadder", "ItemRow_HomeLadder/Claim/Btn_Claim/Label"},
    {"Windows/Homeland/UI_HomeLadder", "ItemRow_Home_league/Lower/Claim/Btn_Claim/Label"},
    // A waiting cruise's sending beside its swap; a special item's use beside the close; a lucky box prize's pick
    // again beside its claim.
    {"Windows/Modes/UI_FormationCruise", "Send_Troops/Btn_Send/Label"},
    {"Windows/Rewards/UI_GotItem_HaveDesc", "Btn_GoToUse/Text_GoToUse"},
    {"Windows/Rewards/UI_GotItem_HaveDesc", "Btn_Close/Text_Close"},
    {"Windows/Shop/UI_MainShop_ChestEquip_Claim", "Btn_Reselect/Text_Reselect"},
    {"Windows/Shop/UI_MainShop_ChestEquip_Claim", "Btn_Reselect/Text_Cancel"},
    {"Windows/Shop/UI_MainShop_ChestEquip_Claim", "Btn_Confirm/Label"},
    // The hangar's row round the plane, one width: the Russian "Комплекты" is the longest; its upgrade under the
    // pilot and the cores, and its forge beside the bag's tabs.
    {"Windows/Hangar/Page_Equip", "Btn_Replace/Label"},
    {"Windows/Hangar/Page_Equip", "Btn_Legendary_Equipment/Label"},
    {"Windows/Hangar/Page_Equip", "Btn_AllStats/Label"},
    {"Windows/Hangar/Page_Equip", "Btn_Upgrade/Label"},
    {"Windows/Hangar/Page_Equip", "Btn_Merge/Label"},
    // The shop chests' odds beside their chests.
    {"Windows/Shop/Page_Shop", "Btn_GoldenChestRate/Label"},
    {"Windows/Shop/Page_Shop", "Btn_ObsidianChestRate/Label"},
    // The proving ground's row of three, and its plane's upgrade beside the cards and the gold.
    {"Windows/Modes/UI_ProvingGround_Main", "Buttons/PlaneUpgrade/Label"},
    {"Windows/Modes/UI_ProvingGround_Main", "Buttons/Reward/Label"},
    {"Windows/Modes/UI_ProvingGround_Main", "Buttons/Leaderboard/Label"},
    {"Windows/Modes/UI_ProvingGround_PlaneUpgrade", "Btn_Upgrade_Hp/Label"},
    // The chat's duel line beside its stake, and its send beside the input.
    {"Cells/Chat/ChatDialog_Others", "Btn_Pvp/Label"},
    {"Windows/Chat/UI_Chat_Channel", "Btn_Send/Label"},
    // An evolution recipe's button beside the piece it makes.
    {"Cells/EvolutionCell", "Btn_Make_Evolution/Label"},
};

/// More than a pixel's sliver in both directions.
bool Overlap(const Rect& a, const Rect& b) {
    const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float upright = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > 1.f && upright > 1.f;
}

/// The label's text once its window has filled it in, or `text` in its place where one is given, laid out.
Handle<Text> FilledAtLongest(NewPlayer& game, const Handle<Node>& label, std::string (*text)()) {
    game.RunSeconds(1);
    // A part of the window that runs on may have hidden it meanwhile, as the chest window's ten-chest part hides the
    // ways to open another until a chest has come in.
    ShowWithParents(label);
    const auto shown = label->GetComponent<Text>();
    if (text) shown->SetText(text());
    game.Step();
    return shown;
}

/// The prefab alone on a screen-sized canvas, hidden and laid out only, in the language set now.
Handle<Node> SpawnAlone(NewPlayer& game, std::string_view prefab) {
    const Handle<Node> holder = game.Spawn(Format(
        R"xml(<Node name="Holder" size="720 1280" active="false"><Canvas/><Include path="{0}"/></Node>)xml", prefab));
    KeepOnlyLayout(*holder);
    return holder;
}

/// The prefab alone, shown and laid out over `frames` frames.
Handle<Node> SpawnShown(NewPlayer& game, std::string_view prefab, int frames = 1) {
    const Handle<Node> holder = SpawnAlone(game, prefab);
    holder->SetActive(true);
    game.Step(frames);
    return holder;
}

/// The check in each language that content keeps, or in `only` alone where it is given, English set again after.
template <class Check>
void InEachLanguage(Check&& check, std::string_view only = {}) {
    for (const std::string& language : Localizer::GetLanguages()) {
        if (!only.empty() && language != only) continue;
        CAPTURE(language);
        UseLanguage(language);
        check();
    }
    UseLanguage("English");
}

/// Each row's prefab alone, made again in each language (a label takes its key's text and its side in Arabic as it is
/// made), or in `only`, with its label found and shown; `check` looks at it, and the prefab goes.
template <class Row, size_t N, class Check>
void EachRowInEachLanguage(NewPlayer& game, const Row (&rows)[N], Check&& check, std::string_view only = {}) {
    for (const Row& row : rows) {
        CAPTURE(row.prefab);
        CAPTURE(row.label);
        InEachLanguage(
            [&] {
                const Handle<Node> holder = SpawnAlone(game, row.prefab);
                const Handle<Node> label = FindLabel(*holder, row.label);
                REQUIRE(label);
                ShowWithParents(label);
                check(row, *holder, label);
                holder->Destroy();
                game.Step();
            },
            only);
    }
}

/// The label filled with its longest text, its letters on screen and the screen box of the node at `other` in the
/// holder, which the label is measured against.
struct LettersBeside {
    Rect letters;
    Rect other;
};
LettersBeside MeasureBeside(NewPlayer& game, Node& holder, const Handle<Node>& label, std::string_view other,
                            std::string (*text)()) {
    const Handle<Node> node = FindLabel(holder, other);
    REQUIRE(node);
    FilledAtLongest(game, label, text);
    const std::optional<Rect> letters = LettersOnScreen(*label);
    REQUIRE(letters);
    return {*letters, node->GetComponent<UiRect>()->ScreenRect()};
}

/// The label's letters stay inside the panel's edge by its margins, and end where the panel may end under them.
void StaysWithin(NewPlayer& game, const Within& within, Node& holder, const Handle<Node>& label) {
    const auto [letters, edge] = MeasureBeside(game, holder, label, within.panel, within.text);
    CAPTURE(label->GetComponent<Text>()->GetText());
    CHECK(letters.x >= edge.x + within.across);
    CHECK(letters.x + letters.width <= edge.x + edge.width - within.across);
    CHECK(letters.y >= edge.y + within.upright);
    CHECK(letters.y + letters.height <= edge.y + edge.height - within.upright);
    if (within.atMostBelow > 0.f) CHECK(letters.y <= edge.y + within.atMostBelow);
}

/// The label's letters, with `gap` to each side where the two are read as one line, stay off the text or picture
/// beside it.
void KeepsClear(NewPlayer& game, const Beside& beside, Node& holder, const Handle<Node>& label) {
    const Handle<Node> neighbour = FindLabel(holder, beside.neighbour);
    REQUIRE(neighbour);
    ShowWithParents(neighbour);
    // Past a pop-up's entrance.
    game.RunSeconds(1);
    if (beside.labelText) label->GetComponent<Text>()->SetText(beside.labelText());
    if (beside.neighbourText) {
        Node* text = neighbour->GetComponent<Text>() ? neighbour.Get() : neighbour->FirstChild();
        text->GetComponent<Text>()->SetText(beside.neighbourText());
    }
    game.Step();
    std::optional<Rect> letters = LettersOnScreen(*label);
    REQUIRE(letters);
    letters->x -= beside.gap;
    letters->width += 2 * beside.gap;
    const std::optional<Rect> beyond = neighbour->GetComponent<Text>()
                                           ? LettersOnScreen(*neighbour)
                                           : std::optional(neighbour->GetComponent<UiRect>()->ScreenRect());
    REQUIRE(beyond);
    CHECK_MESSAGE(!Overlap(*letters, *beyond),
                  Format("\"{0}\" runs into {1}", label->GetComponent<Text>()->GetText(), beside.neighbour));
}

}  // namespace

TEST_CASE("the small labels of cells and badges, and the longest name, read at a legible size in every language") {
    NewPlayer game;
    game.Start();
    for (const Tight& tight : kTight) {
        CAPTURE(tight.prefab);
        const Handle<Node> holder = SpawnShown(game, tight.prefab);
        const Handle<Node> label = FindLabel(*holder, tight.label);
        REQUIRE(label);
        ShowWithParents(label);
        InEachLanguage([&] {
            game.Step();
            label->GetComponent<Text>()->SetText(tight.key.empty() ? std::string(kLongestName)
                                                                   : Format(Localizer::Get(tight.key), 20, 30));
            game.Step();
            const std::vector<std::string> faults = WindowFaults(*label);
            CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
        });
        holder->Destroy();
    }
}

TEST_CASE("a label keeps clear of the text or picture beside it in every language") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kBeside, [&](const Beside& beside, Node& holder, const Handle<Node>& label) {
        KeepsClear(game, beside, holder, label);
    });
}

TEST_CASE(
    "in Japanese a label keeps clear of the frame round it and the button beside it, and a name stands whole at its "
    "label's own size") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(
        game, kJapaneseBeside,
        [&](const Beside& beside, Node& holder, const Handle<Node>& label) { KeepsClear(game, beside, holder, label); },
        "JA");
    EachRowInEachLanguage(
        game, kJapaneseWithin,
        [&](const Within& within, Node& holder, const Handle<Node>& label) {
            StaysWithin(game, within, holder, label);
        },
        "JA");
    EachRowInEachLanguage(
        game, kJapaneseWhole,
        [&](const Filled& whole, Node&, const Handle<Node>& label) {
            const Handle<Text> text = FilledAtLongest(game, label, whole.text);
            CAPTURE(text->GetText());
            CHECK(ShrunkTo(*text) > text->FontSize() - 0.5f);
            CHECK(text->Layout().lines.size() == 1);
        },
        "JA");
    EachRowInEachLanguage(
        game, kJapaneseRockets,
        [&](const Readable& readable, Node&, const Handle<Node>& label) {
            const Handle<Text> text = FilledAtLongest(game, label, readable.text);
            CAPTURE(text->GetText());
            CHECK(ShrunkTo(*text) >= readable.smallest);
            CHECK(text->Layout().lines.size() == 1);
        },
        "JA");
}

TEST_CASE("a widened label keeps a readable size, and the label of a crowded row one line, in every language") {
    NewPlayer game;
    game.Start();
    const auto check = [&](const Readable& readable, Node&, const Handle<Node>& label) {
        const Handle<Text> text = FilledAtLongest(game, label, readable.text);
        CAPTURE(text->GetText());
        CHECK(ShrunkTo(*text) >= readable.smallest);
        if (readable.oneLine) CHECK(text->Layout().lines.size() == 1);
    };
    EachRowInEachLanguage(game, kReadable, check);
    EachRowInEachLanguage(game, kOneLine, check);
}

TEST_CASE(
    "a label's letters stay inside the panel that holds it, which ends under them where it fits them, in every "
    "language") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kWithin, [&](const Within& within, Node& holder, const Handle<Node>& label) {
        StaysWithin(game, within, holder, label);
    });
}

TEST_CASE("the endless header's zone and place keep clear of its card's cut corner and sheen in every language") {
    // The row's frame cuts its top left corner and lights a band along the cut, 40 pixels from the corner each way.
    constexpr float kSheen = 40.f;
    constexpr float kClear = 12.f;
    constexpr Filled kCornered[] = {
        {"Windows/Modes/UI_Endless_Main", "SelfRow/Text_WarZone",
         [] { return Format(Localizer::Get("Text_WarZone"), "12"); }},
        {"Windows/Modes/UI_Endless_Main", "SelfRow/Place/Text_Place"},
        {"Windows/Modes/UI_Endless_Main", "SelfRow/Place/Text_Rank_Num",
         [] { return Format(Localizer::Get("Ranking_Beyond"), 1000); }},
    };
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kCornered, [&](const Filled& cornered, Node& holder, const Handle<Node>& label) {
        FilledAtLongest(game, label, cornered.text);
        const std::optional<Rect> letters = LettersOnScreen(*label);
        REQUIRE(letters);
        const Rect card = FindLabel(holder, "SelfRow")->GetComponent<UiRect>()->ScreenRect();
        CAPTURE(label->GetComponent<Text>()->GetText());
        CHECK(letters->x - card.x >= 24.f);
        CHECK(card.x + card.width - (letters->x + letters->width) >= 24.f);
        CHECK((letters->x - card.x) + (letters->y - card.y) >= kSheen + kClear);
    });
}

TEST_CASE("a crystal's and a cannon's level keep off their frame's line and cut corner in every language") {
    // An item's frame cuts its top left corner along x + y = 25 pixels from the corner, under a line 5 wide.
    constexpr float kLine = 6.f;
    constexpr float kCut = 29.f;
    constexpr float kClear = 6.f;
    const auto level = [] { return Format(Localizer::Get("Item_Level"), 10); };
    const struct {
        Filled label;
        std::string_view frame;
    } kInFrames[] = {
        {{"Items/Item_Crystal", "Text_Lv", level}, "Bg"},
        {{"Windows/Hangar/UI_CrystalCore", "CrystalRowTemplate/C0/ImgBg/TextLv", level}, "CrystalRowTemplate/C0/ImgBg"},
    };
    NewPlayer game;
    game.Start();
    for (const auto& [filled, frame] : kInFrames) {
        const Filled rows[] = {filled};
        EachRowInEachLanguage(game, rows, [&](const Filled& row, Node& holder, const Handle<Node>& label) {
            const auto [letters, edge] = MeasureBeside(game, holder, label, frame, row.text);
            CAPTURE(label->GetComponent<Text>()->GetText());
            const float left = letters.x - edge.x;
            const float top = edge.y + edge.height - (letters.y + letters.height);
            CHECK(left >= kLine + kClear);
            CHECK(top >= kLine + kClear);
            CHECK(left + top >= kCut + kClear);
            CHECK(edge.x + edge.width - (letters.x + letters.width) >= kLine + kClear);
        });
    }
    // The forge-all's cannons name their level under their frame, narrower than it.
    const Filled kUnder[] = {
        {"Homeland/ForgeAllCannon", "Lv", [] { return Format(Localizer::Get("Homeland_CannonLevel"), 20, 20); }}};
    EachRowInEachLanguage(game, kUnder, [&](const Filled& row, Node& holder, const Handle<Node>& label) {
        const auto [letters, edge] = MeasureBeside(game, holder, label, "CannonItem", row.text);
        CAPTURE(label->GetComponent<Text>()->GetText());
        CHECK(letters.y + letters.height <= edge.y);
        CHECK(letters.width <= edge.width - 2 * kLine);
    });
}

TEST_CASE("an old price is struck through from its first figure to its last, and no further, in every language") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kStruck, [&](const Struck& struck, Node& holder, const Handle<Node>& label) {
        const auto [letters, line] =
            MeasureBeside(game, holder, label, std::string(struck.label) + "/Strike", struck.text);
        CAPTURE(label->GetComponent<Text>()->GetText());
        CHECK(line.x <= letters.x);
        CHECK(line.x >= letters.x - 6.f);
        CHECK(line.x + line.width >= letters.x + letters.width);
        CHECK(line.x + line.width <= letters.x + letters.width + 6.f);
        CHECK(line.y >= letters.y);
        CHECK(line.y + line.height <= letters.y + letters.height);
    });
}

TEST_CASE("the play page's side entries are named apart in every language") {
    NewPlayer game;
    game.Start();
    InEachLanguage([&] {
        const Handle<Node> holder = SpawnAlone(game, "Windows/Menu/Page_Play");
        const Handle<Node> column = FindLabel(*holder, "RightColumn");
        REQUIRE(column);
        // Any of them may be shown beside any other, as the menu's state opens them.
        std::vector<Handle<Node>> captions;
        for (const Node* entry = column->FirstChild(); entry; entry = entry->NextSibling()) {
            if (const Handle<Node> caption = entry->Find("Caption")) {
                ShowWithParents(caption);
                captions.push_back(caption);
            }
        }
        game.Step();
        std::vector<std::string> names;
        for (const Handle<Node>& caption : captions) {
            // A timer's caption is filled in by its entry.
            if (const std::string& name = caption->GetComponent<Text>()->GetText(); !name.empty())
                names.push_back(name);
        }
        CHECK(names.size() > 5);
        std::ranges::sort(names);
        const auto twice = std::ranges::adjacent_find(names);
        CHECK_MESSAGE(twice == names.end(), Format("two entries read \"{0}\"", twice == names.end() ? "" : *twice));
        holder->Destroy();
        game.Step();
    });
}

TEST_CASE("the play page's waves strip ends before the trophy's plate beside it, and the chat strip above both") {
    NewPlayer game;
    game.Start();
    const Handle<Node> holder = SpawnAlone(game, "Windows/Menu/Page_Play");
    game.Step();
    const Handle<Node> strip = FindLabel(*holder, "Stage/Progress");
    const Handle<Node> plate = FindLabel(*holder, "Btn_LevelRank/Plate");
    REQUIRE(strip);
    REQUIRE(plate);
    const Rect waves = UiRect::Of(*strip).ScreenRect();
    const Rect trophy = UiRect::Of(*plate).ScreenRect();
    CHECK(waves.Max().x + 8.f <= trophy.x);
    // The strip keeps its words' room, and the pair stands within the stage's width.
    CHECK(waves.width >= 280.f);
    CHECK(waves.x >= UiRect::Of(*FindLabel(*holder, "Stage")).ScreenRect().x);
    const Handle<Node> chat = FindLabel(*holder, "Bg_Chat_Minimized");
    REQUIRE(chat);
    CHECK(trophy.Max().y <= UiRect::Of(*chat).ScreenRect().y);
    holder->Destroy();
    game.Step();
}

TEST_CASE("a level's pattern is the player's language's before its window fills it in") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kKeyed, [&](const Keyed& keyed, Node&, const Handle<Node>& label) {
        game.Step();
        CHECK(label->GetComponent<Text>()->GetText() == Localizer::Get(keyed.key));
    });
}

TEST_CASE("the world boss's shop button names the shop as the menu's tab does in every language") {
    NewPlayer game;
    game.Start();
    InEachLanguage([] { CHECK(Localizer::Get("WorldBoss_Shop") == Localizer::Get("Menu_Tab_Shop")); });
}

TEST_CASE("the badge of a new piece, skill or offer says so in the player's language") {
    NewPlayer game;
    game.Start();
    constexpr std::string_view kBadges[] = {"Item_New", "SelectSkill_New", "CustomGift_New", "PlanePromo_New",
                                            "Play_New"};
    std::vector<std::string> english;
    for (const std::string_view key : kBadges) english.push_back(Localizer::Get(key));
    InEachLanguage([&] {
        // Japanese and Korean players read the English word on a badge as their own games write it.
        if (Localizer::Language() == "English" || Localizer::Language() == "JA" || Localizer::Language() == "KO")
            return;
        for (size_t i = 0; i < std::size(kBadges); ++i)
            CHECK_MESSAGE(Localizer::Get(kBadges[i]) != english[i], kBadges[i]);
    });
}

TEST_CASE("a figure keeps to the line of the word that it counts in every language") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kCounted, [&](const Filled& counted, Node&, const Handle<Node>& label) {
        const Handle<Text> text = FilledAtLongest(game, label, counted.text);
        CAPTURE(text->GetText());
        const auto& characters = text->Shaped().Characters();
        for (const TextLayout::Line& line : text->Layout().lines) {
            bool figures = false;
            bool words = false;
            for (size_t i = line.begin; i < line.end && i < characters.size(); ++i) {
                const char32_t code = characters[i].code;
                if (code >= U'0' && code <= U'9')
                    figures = true;
                else if (code != U' ' && code != U'\n')
                    words = true;
            }
            CHECK_FALSE((figures && !words));
        }
    });
}

TEST_CASE("the level's cap beside a plane or a pilot keeps its parenthesis on one line in every language") {
    // At its widest: a plane at the top level, under a player at the top level.
    constexpr Filled kCapLines[] = {
        {"Windows/Hangar/Page_Equip", "Text_TMP_PlaneLevel"},
        {"Windows/Hangar/Fleet/UI_Plane_Upgrade", "Text_PlaneLv"},
        {"Windows/Hangar/Fleet/UI_Pilot_Upgrade", "Text_PilotLv"},
        {"Windows/Hangar/Fleet/UI_SelectPlane", "Text_PlaneLv"},
        {"Windows/Hangar/Fleet/UI_SelectPilot", "Text_PilotLv"},
    };
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kCapLines, [&](const Filled&, Node&, const Handle<Node>& label) {
        const Handle<Text> text =
            FilledAtLongest(game, label, [] { return Format(Localizer::Get("SelectPlane_Level"), 100, 100); });
        CAPTURE(text->GetText());
        const auto& characters = text->Shaped().Characters();
        const auto opens =
            std::ranges::find_if(characters, [](const auto& c) { return c.code == U'(' || c.code == U'\uFF08'; });
        const auto closes =
            std::ranges::find_if(characters, [](const auto& c) { return c.code == U')' || c.code == U'\uFF09'; });
        REQUIRE(opens != characters.end());
        REQUIRE(closes != characters.end());
        const size_t open = opens - characters.begin();
        const size_t close = closes - characters.begin();
        for (const TextLayout::Line& line : text->Layout().lines)
            CHECK_FALSE((line.begin > open && line.begin <= close));
        // Held whole, the longest languages' parenthesis shrinks a little in the narrow cards, and no further.
        CHECK(ShrunkTo(*text) >= 16.f);
    });
}

TEST_CASE("in Japanese, Chinese and Korean a short label breaks its words only where its text says") {
    NewPlayer game;
    game.Start();
    const std::pair<std::string_view, std::span<const Word>> kWordsOf[] = {
        {"JA", kJapaneseWords}, {"Chinese", kWordsKept}, {"TW", kWordsKept}, {"KO", kWordsKept}};
    for (const auto& [language, words] : kWordsOf) {
        CAPTURE(language);
        UseLanguage(language);
        for (const Word& word : words) {
            CAPTURE(word.label);
            const Handle<Node> holder = SpawnAlone(game, word.prefab);
            const Handle<Node> label = FindLabel(*holder, word.label);
            REQUIRE(label);
            ShowWithParents(label);
            game.RunSeconds(1);
            const auto text = label->GetComponent<Text>();
            CAPTURE(text->GetText());
            CHECK(std::ssize(text->Layout().lines) <= std::ranges::count(text->GetText(), '\n') + 1);
            CHECK(ShrunkTo(*text) >= 18.f);
            holder->Destroy();
            game.Step();
        }
    }
    UseLanguage("English");
}

TEST_CASE("the enemies a player shot down are not named as the duels' wins in any language") {
    NewPlayer game;
    game.Start();
    InEachLanguage([] {
        const std::string win = Localizer::Get("Pvp_Victory");
        for (const std::string_view key : {"PlayerInfo_Kills", "GameOver_Kills"}) {
            CAPTURE(key);
            CHECK_FALSE(Localizer::Get(key).starts_with(win));
        }
    });
}

TEST_CASE("buttons that stand in one row share its height and its size") {
    struct Row {
        std::string_view prefab;
        std::vector<std::string_view> buttons;
    };
    const Row rows[] = {
        // The hangar's plane change, suits and statistics round the plane.
        {"Windows/Hangar/Page_Equip", {"Btn_Replace", "Btn_Legendary_Equipment", "Btn_AllStats"}},
    };
    NewPlayer game;
    game.Start();
    for (const Row& row : rows) {
        CAPTURE(row.prefab);
        const Handle<Node> holder = SpawnShown(game, row.prefab);
        std::optional<Rect> first;
        for (const std::string_view name : row.buttons) {
            CAPTURE(name);
            const Handle<Node> button = FindLabel(*holder, name);
            REQUIRE(button);
            const Rect rect = button->GetComponent<UiRect>()->ScreenRect();
            if (!first) first = rect;
            CHECK(rect.y == doctest::Approx(first->y).epsilon(0.001));
            CHECK(rect.height == doctest::Approx(first->height).epsilon(0.001));
            CHECK(rect.width == doctest::Approx(first->width).epsilon(0.001));
        }
        holder->Destroy();
    }
}

TEST_CASE("a difficulty card's name starts after its colour bar and its won tag stands under the name") {
    NewPlayer game;
    game.Start();
    InEachLanguage([&] {
        const Handle<Node> holder = SpawnAlone(game, "Windows/Modes/UI_Expedition_Difficulty");
        const Handle<Node> card = FindLabel(*holder, "Difficulty_Item");
        REQUIRE(card);
        ShowWithParents(card);
        const Handle<Node> tag = FindLabel(*card, "Bg_Completed_1");
        REQUIRE(tag);
        tag->SetActive(true);
        holder->SetActive(true);
        game.Step(2);
        const Rect cell = card->GetComponent<UiRect>()->ScreenRect();
        const Rect name = FindLabel(*card, "Text_Difficulty")->GetComponent<UiRect>()->ScreenRect();
        const Rect won = tag->GetComponent<UiRect>()->ScreenRect();
        // The name's box begins within a tenth of the card of its reading edge, not at its middle.
        const bool fromRight = Localizer::IsRightToLeft();
        const float inset = fromRight ? cell.x + cell.width - (name.x + name.width) : name.x - cell.x;
        CHECK(inset < cell.width / 10.f);
        // The tag begins where the name begins, and lies inside the card.
        CHECK((fromRight ? won.x + won.width : won.x) ==
              doctest::Approx(fromRight ? name.x + name.width : name.x).epsilon(0.001));
        CHECK(won.y >= cell.y);
        CHECK(won.y + won.height <= cell.y + cell.height);
        CHECK(!Overlap(won, name));
        holder->Destroy();
        game.Step();
    });
}

TEST_CASE("the crystal cores' left and right position tabs break their names alike in every language") {
    NewPlayer game;
    game.Start();
    InEachLanguage([&] {
        const Handle<Node> holder = SpawnShown(game, "Windows/Hangar/UI_CrystalCore", 2);
        const Handle<Node> positions = FindLabel(*holder, "Positions");
        REQUIRE(positions);
        UI_CrystalCore::BreakSidesAlike(*positions);
        game.Step();
        const auto lines = [&](int position) {
            const Handle<Node> label = FindLabel(*holder, Format("Positions/Tgl_Pos{0}/Label", position));
            REQUIRE(label);
            ShowWithParents(label);
            game.Step();
            const Handle<Text> text = label->GetComponent<Text>();
            CAPTURE(text->GetText());
            CHECK(ShrunkTo(*text) >= 18.f);
            return text->Layout().lines.size();
        };
        // The chips, then the wingmen.
        for (const int left : {2, 4}) {
            CAPTURE(left);
            CHECK(lines(left) == lines(left + 1));
        }
        holder->Destroy();
        game.Step();
    });
}

TEST_CASE(
    "a kit button's label in a list's cell or beside its neighbours stands on one line at its full size in every "
    "language") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kFullSize, [&](const Word&, Node&, const Handle<Node>& label) {
        const Handle<Text> text = FilledAtLongest(game, label, nullptr);
        CAPTURE(text->GetText());
        const std::vector<std::string> faults = WindowFaults(*label);
        CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    });
}

TEST_CASE("the wait for the server turns its ring inside its box's frame, clear of its line, in every language") {
    constexpr float kFromFrame = 24.f;
    NewPlayer game;
    game.Start();
    for (const std::string_view prefab :
         {"Windows/Tips/UI_Tips_Network_Connect", "Windows/Tips/UI_Tips_Network_Connect_Immediate"}) {
        CAPTURE(prefab);
        InEachLanguage([&] {
            const Handle<Node> holder = SpawnShown(game, prefab);
            const Rect panel = FindLabel(*holder, "Panel")->GetComponent<UiRect>()->ScreenRect();
            const Rect ring = FindLabel(*holder, "Panel/Ring")->GetComponent<UiRect>()->ScreenRect();
            const std::optional<Rect> line = LettersOnScreen(*FindLabel(*holder, "Panel/Text_TMP"));
            REQUIRE(line);
            CHECK(ring.x >= panel.x + kFromFrame);
            CHECK(ring.x + ring.width <= panel.x + panel.width - kFromFrame);
            CHECK_FALSE(Overlap(ring, *line));
            holder->Destroy();
            game.Step();
        });
    }
}

TEST_CASE("the piggy bank's clock stands just before its time, in every language") {
    constexpr float kNearest = 4.f;
    constexpr float kFarthest = 16.f;
    NewPlayer game;
    game.Start();
    InEachLanguage([&] {
        const Handle<Node> holder = SpawnShown(game, "Windows/Shop/Offers/UI_PiggyBank");
        const Handle<Node> time = FindLabel(*holder, "Text_EndTime");
        time->GetComponent<Text>()->SetText("23:53:20");
        game.Step();
        const std::optional<Rect> letters = LettersOnScreen(*time);
        REQUIRE(letters);
        const Rect clock = FindLabel(*holder, "Text_EndTime/Clock")->GetComponent<UiRect>()->ScreenRect();
        const bool before =
            Localizer::IsRightToLeft() ? clock.x >= letters->x + letters->width : clock.x + clock.width <= letters->x;
        CHECK(before);
        const float gap =
            Localizer::IsRightToLeft() ? clock.x - (letters->x + letters->width) : letters->x - (clock.x + clock.width);
        CHECK(gap >= kNearest);
        CHECK(gap <= kFarthest);
        holder->Destroy();
        game.Step();
    });
}
