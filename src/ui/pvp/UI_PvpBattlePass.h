#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class ChargePointInfo;
class PB_Bg_Reward_ItemSAComponent;
class PvpBattlePass;

/// The duel pass: levels that wins reach, each with a free reward and one for the paid track, the claim of all that
/// are due, and the purchase of the paid track.
class UI_PvpBattlePass final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_PvpBattlePass";
    /// The height of a level's row in the list.
    static constexpr float kRowHeight = 195.f;

    void Init() override;
    void RefreshUI();
    void RefreshItemState();
    void ClaimAll();

    int AutoScrollIndex() const { return mAutoScrollIndex; }
    const std::vector<Handle<PB_Bg_Reward_ItemSAComponent>>& Rows() const { return mPassItemList_; }

private:
    void InitUI();
    void InitScrollRect();
    void AutoScrollToWillGetItem();
    void BuyToken();
    void Back();
    void OnPaymentResult(const std::string& text);
    void OnDisposed() override;

    std::vector<std::shared_ptr<PvpBattlePass>> mPassDataDic_;
    std::shared_ptr<ChargePointInfo> mChargeInfo;
    std::vector<Handle<PB_Bg_Reward_ItemSAComponent>> mPassItemList_;
    int mAutoScrollIndex = -1;

    View<Text> Text_Event_Name{this, "Text_Event_Name"};
    View<Text> Text_Event_Time{this, "Text_Event_Time"};
    View<Text> Text_TMP_Level{this, "Text_TMP_Level"};
    View<Text> Text_TMP_LadderPassNum{this, "Text_TMP_LadderPassNum"};
    View<Text> Text_WinTimes{this, "Text_WinTimes"};
    View<Node> PB_LadderPass_HollowBlock{this, "PB_LadderPass_HollowBlock"};
    View<Text> Text_TMP_MedalPrice{this, "Text_TMP_MedalPrice"};
    View<Node> BtnGroup{this, "BtnGroup"};
    View<Button> Btn_ClaimAll{this, "Btn_ClaimAll"};
    View<Button> Btn_BuyToken{this, "Btn_BuyToken"};
    View<Node> Text_TMP_Holder{this, "Text_TMP_Holder"};
    View<Node> PB_Bg_Reward_Item{this, "PB_Bg_Reward_Item"};
    View<Node> Content{this, "Content"};
    View<Button> Btn_Back{this, "Btn_Back"};
};
