#pragma once

#include <string>
#include <string_view>

#include "ui/shop/offers/OfferWindow.h"

class ChargePointInfo;

/// The midway pass of the furthest stage: the skills that a start from the middle brings, the pass's price, and once
/// it is bought, a start from the middle or from the beginning while it lasts.
class UI_Midway_Challenge final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_Midway_Challenge";

    void Init() override;
    void Update() override;

    void InitSkillList();
    /// The frame ends below the skills' last row; a record of more rows than the box holds scrolls.
    void FitSkills();
    /// The offer or the pass, as the server's last word on the pass says.
    void RefreshBtnState();
    void CreateSkillItem(int skillType);
    /// The wave that a start from the middle of the furthest stage begins with.
    static int MiddleWave(int waves) { return waves / 2 + 1; }

    std::shared_ptr<ChargePointInfo> mChargeInfo;
    std::string mWaveStr1, mWaveStr2;
    bool UpdateTimeTag = false;
    float UpdateTimeInterval = 1.1f;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Node> HalfSkillItem{this, "HalfSkillItem"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_State_1{this, "Text_State_1"};
    View<Text> Text_State_2{this, "Text_State_2"};
    View<Button> Btn_ReopenGame{this, "Btn_ReopenGame"};
    View<Button> Btn_TimeLimit{this, "Btn_TimeLimit"};
    View<Text> Text_Time{this, "Text_Time"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_Buy{this, "Text_Buy"};

private:
    bool IsPassValid() const;
    void CloseWithStart();
    std::vector<Handle<Node>> mSkillCells_;
};
