#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/items/ItemType.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "game/payments/ChargeType.h"
#include "ui/shop/offers/OfferWindow.h"

class ChargePointInfo;

/// What a player is short of when a rescue window opens.
enum class RescueType {
    eGoldCoins = 0,
    eMaterialEquip = 1,
    eMaterialPlane = 2,
    eMaterialBoss = 3,
    eMaterialCannon = 4
};

namespace rescue {

/// The packs that the purchase window sells for a shortage, in the order of its cells; none for an unknown kind.
std::vector<ChargeType> PacksOf(RescueType type);
/// The last pack of each list carries the recommended badge.
bool IsRecommended(ChargeType type);
/// How many times the base gold a pack brings; 0 for a pack without computed gold.
int GoldMultiplier(ChargeType type);
/// 72 hours of idle income at the older rate plus one a minute, with the third gold pack's gold, to the thousand
/// (halves up) and at least 1000; 1000 when the shop does not sell exactly three gold packs.
int BaseGold(int thirdPackGold, float ratePerMinute, size_t goldPacks);
/// "2.5K" for 2500, "2K" for 2050, "1.9K" for 1999.
std::string GoldText(int gold);

}  // namespace rescue

/// The purchase window of the rescues: two or three packs for the shortage, each a cell.
class UI_RescueBuy final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_RescueBuy";

    void Init() override;
    void SetType(RescueType type) { mType = type; }
    void SetEquipMtType(ItemType type) { mNeedMtType = type; }

    RescueType mType = RescueType::eGoldCoins;
    ItemType mNeedMtType = ItemType::eNone;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Node> TitleBg_MtPlane{this, "TitleBg_MtPlane"};
    View<Node> TitleBg_MtEquip{this, "TitleBg_MtEquip"};
    View<Node> TitleBg_GoldCoins{this, "TitleBg_GoldCoins"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> RescueBuyItem{this, "RescueBuyItem"};
};

/// A pack of the rescue purchase window. Its gold is worked out from the player's own income; what it shows is what
/// it asks the store for.
class RescueBuyItemSAComponent final : public Component {
public:
    void InitWithData(ChargeType type, RescueType rescue, ItemType needed);
    void InitItems();
    void OnBuy() const;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    RescueType mRsType = RescueType::eGoldCoins;
    ItemType mNeedMtType = ItemType::eNone;
    ChargeType mType = ChargeType::eNone;
    std::shared_ptr<ChargePointInfo> mChargeInfo;
    SharedList<BaseItemData> mRewards;
    offer::PooledRewardViews mItemList;

    View<Node> SrcType{this, "."};
    View<Node> Bg_MtPlane{this, "Bg_MtPlane"};
    View<Node> Bg_MtEquip{this, "Bg_MtEquip"};
    View<Node> Bg_GoldCoins{this, "Bg_GoldCoins"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Node> ItemContent{this, "ItemContent"};
    View<Text> Text_Amount{this, "Text_Amount"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Node> Img_Recommend_R{this, "Img_Recommend_R"};

private:
    void OnStart() override;
    void OnDestroy() override { mItemList.Release(); }
};

/// The shared part of the four rescue windows: their close, their unlock notice, and where their rows lead.
class RescueSourceWindow : public OfferWindow {
public:
    /// Takes the player to the play page and leaves the pop-ups.
    static void Leave(int page);
    /// The endless mode's sweep when it is finished, else the endless window.
    static void EndlessRoad();

    std::string mFormatText;

protected:
    void InitSource();
    /// A lock button that tells the stage to reach, and which of it and the go-to button shows.
    void WireLock(Button* lockButton, Button* goTo, bool locked, int unlockStage);
    /// The play page with the activities hub open at a tab.
    static void HubTab(int tab);
    void OnOfferDisposed() override;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
};

/// Short of gold: buy a pack, play stages, the shop's gold, or the gold chase.
class UI_RescueGoldCoins final : public RescueSourceWindow {
public:
    static constexpr std::string_view kName = "UI_RescueGoldCoins";
    void Init() override;

    int lastSiblingIndex = 5;

    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Button> Btn_GL_GoTo{this, "Btn_GL_GoTo"};
    View<Node> GoldCoins_Shop{this, "GoldCoins_Shop"};
    View<Button> Btn_GCS_Lock{this, "Btn_GCS_Lock"};
    View<Button> Btn_GCS_GoTo{this, "Btn_GCS_GoTo"};
    View<Node> GoldCoins_Chase{this, "GoldCoins_Chase"};
    View<Button> Btn_C_Lock{this, "Btn_C_Lock"};
    View<Button> Btn_C_GoTo{this, "Btn_C_GoTo"};
};

/// Short of an equipment upgrade material.
class UI_RescueMaterial final : public RescueSourceWindow {
public:
    static constexpr std::string_view kName = "UI_RescueMaterial";
    void Init() override;
    void SetMaterialType(ItemType type) { mNeedMtType = type; }

    ItemType mNeedMtType = ItemType::eNone;

    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Button> Btn_GL_GoTo{this, "Btn_GL_GoTo"};
    View<Node> Material_Free{this, "Material_Free"};
    View<Button> Btn_MF_Lock{this, "Btn_MF_Lock"};
    View<Button> Btn_MF_GoTo{this, "Btn_MF_GoTo"};
    View<Button> Btn_ED_Lock{this, "Btn_ED_Lock"};
    View<Button> Btn_ED_GoTo{this, "Btn_ED_GoTo"};
    View<Button> Btn_A_Lock{this, "Btn_A_Lock"};
    View<Button> Btn_A_GoTo{this, "Btn_A_GoTo"};
};

/// Short of a pilot upgrade material: boss rush, the pilot pack or the loyalty card; nothing to buy here.
class UI_RescuePilotChip final : public RescueSourceWindow {
public:
    static constexpr std::string_view kName = "UI_RescuePilotChip";
    void Init() override;

    View<Node> Bg_Rescue{this, "Bg_Rescue"};
    View<Node> PilotChip_BossRush{this, "PilotChip_BossRush"};
    View<Button> Btn_A_Lock{this, "Btn_A_Lock"};
    View<Button> Btn_A_GoTo{this, "Btn_A_GoTo"};
    View<Node> PilotChip_BuyPack{this, "PilotChip_BuyPack"};
    View<Button> Btn_P_Lock{this, "Btn_P_Lock"};
    View<Button> Btn_P_GoTo{this, "Btn_P_GoTo"};
    View<Node> PilotChip_BuyLoyaltyCard{this, "PilotChip_BuyLoyaltyCard"};
    View<Button> Btn_C_GoTo{this, "Btn_C_GoTo"};
};

/// Short of power crystals, the plane upgrade material.
class UI_RescuePowerCrystal final : public RescueSourceWindow {
public:
    static constexpr std::string_view kName = "UI_RescuePowerCrystal";
    void Init() override;

    int lastSiblingIndex = 5;

    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Node> PowerCrystal_GameLevels{this, "PowerCrystal_GameLevels"};
    View<Button> Btn_GL_Lock{this, "Btn_GL_Lock"};
    View<Button> Btn_GL_GoTo{this, "Btn_GL_GoTo"};
    View<Node> PowerCrystal_Free{this, "PowerCrystal_Free"};
    View<Button> Btn_PF_Lock{this, "Btn_PF_Lock"};
    View<Button> Btn_PF_GoTo{this, "Btn_PF_GoTo"};
    View<Node> PowerCrystal_Endless{this, "PowerCrystal_Endless"};
    View<Button> Btn_PE_Lock{this, "Btn_PE_Lock"};
    View<Button> Btn_PE_GoTo{this, "Btn_PE_GoTo"};
    View<Node> PowerCrystal_IllegalZone{this, "PowerCrystal_IllegalZone"};
    View<Button> Btn_I_Lock{this, "Btn_I_Lock"};
    View<Button> Btn_I_GoTo{this, "Btn_I_GoTo"};
};
