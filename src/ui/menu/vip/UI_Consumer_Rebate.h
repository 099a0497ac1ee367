#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/table/DataType.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class GemCarnival;

/// One reward of a gem carnival tier: its icon on a background of its style, the count, and a glow for the best.
/// A tap shows what it is.
class CarnivalItemSAComponent final : public Component {
public:
    /// Before the icon starts.
    void InitWithData(std::shared_ptr<BaseItemData> data, int bgIndex, int lightIndex);
    void ShowLog(const std::string& content) const;

    std::shared_ptr<BaseItemData> mData;
    int BgIndex = 0;
    int LightIndex = 0;

    View<Node> BgNormal{this, "BgNormal"};
    View<Node> BgPurple{this, "BgPurple"};
    View<Node> BgYellow{this, "BgYellow"};
    View<Node> Light{this, "Light"};
    View<Image> Icon{this, "Icon"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    void OnStart() override;
    void OnTap();
};

/// One tier of the gem carnival: the gems it needs, its rewards, and its claim once the player has spent them.
class Quantity_ConsumedSAComponent final : public Component {
public:
    /// Before the row starts.
    void InitWithData(int index, int gemCount, std::vector<DataLinkList> rewards);
    void RefreshUI();
    void ShowLog(const std::string& content) const;

    int mIndex = 0;
    int GemCount = 0;
    std::vector<DataLinkList> Rewards;
    std::shared_ptr<GemCarnival> mCarnivalData;

    View<Node> Bg_Activation{this, "Bg_Activation"};
    View<Text> Text_Title{this, "Text_Title"};
    View<Node> CarnivalItem{this, "CarnivalItem"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Node> Text_Getted{this, "Text_Getted"};
    View<Node> Btn_No_Claim{this, "Btn_No_Claim"};
    View<Node> Gem_Progress{this, "Gem_Progress"};
    View<Text> Text_Iimit{this, "Text_Iimit"};

private:
    void OnStart() override;
    void InitRewards();
    void Claim();
};

/// The gem carnival's window: every tier as a row, the time left and the rules, opened at the first tier that can be
/// claimed.
class UI_Consumer_Rebate final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Consumer_Rebate";
    /// The height of a row, by which the list scrolls to one.
    static constexpr float kRowHeight = 215.f;

    void Init() override;
    void Update() override;
    void ShowLog(const std::string& content) const;
    /// The first row that can be claimed, or -1.
    int FirstClaimable() const;

    bool isRuleAct = false;
    std::string mTimeStr;
    int64_t mEndTime = 0;
    float mTimeInterval = 1.f;
    std::vector<Handle<Quantity_ConsumedSAComponent>> mRows;

    View<Node> Bg_Consumer_Rebate{this, "Bg_Consumer_Rebate"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Text> Text_TimeRemaining{this, "Text_TimeRemaining"};
    View<Node> Quantity_Consumed{this, "Quantity_Consumed"};
    View<ScrollView> mScrollList{this, "mScrollList"};
    View<Node> Text_TMP_PlayerLevel{this, "Text_TMP_PlayerLevel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<UI_EventExtend> Panel_Consumer_Rebate_Rule{this, "Panel_Consumer_Rebate_Rule"};
    View<CanvasGroup> RuleGroup{this, "Panel_Consumer_Rebate_Rule"};
    View<Node> Popup_Rule{this, "Popup_Rule"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};

private:
    void OnDisposed() override;
    void ToggleRule();
    void RedrawCountdown();
    Routine ScrollToFirstClaimable();
};
