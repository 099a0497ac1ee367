#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class TalentSkill;

/// The roulette of a talent purchase: it flips through the talents while the request is out, lands on the one that
/// the level goes to, and shows its next level and values. The talent page waits for it to go before it takes the
/// price. When the purchase failed it closes by itself after the spin.
class UI_TalentUpgraded final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_TalentUpgraded";
    /// Turns of the spin when no request is out: counted down from 10 to 0.
    static constexpr int kSpins = 10;

    void Init() override;

    /// How many icons the spin has shown.
    int SpinCount() const { return mSpinCount_; }
    /// The talent that it landed on, or null.
    const std::shared_ptr<TalentSkill>& Landed() const { return mLanded_; }

private:
    void OnDisposed() override;
    Routine Roulette();
    void Spin();
    Routine Land();
    void Finish();
    void CloseRoulette();
    static void ShowTalent(const TalentSkill& talent, const Handle<Image>& background, const Handle<Image>& icon);

    std::vector<int> validIndexList;
    Handle<Node> mBgParticleObj;
    std::string strLv;
    int mCounter_ = kSpins;
    int mLastIndex_ = -1;
    int mSpinCount_ = 0;
    std::shared_ptr<TalentSkill> mLanded_;

    View<Image> Talent_Item{this, "Talent_Item"};
    View<Image> Icon_Talent{this, "Talent_Item/Icon_Talent"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Node> Text_Desc_Node{this, "Text_Desc"};
    View<Text> Text_Desc{this, "Text_Desc"};
    View<Text> Text_Stat{this, "Text_Desc/Text_Stat"};
    View<Text> Text_Before{this, "Text_Desc/Values/Text_Before"};
    View<Image> Img_Arrow{this, "Text_Desc/Values/Img_Arrow"};
    View<Text> Text_After{this, "Text_Desc/Values/Text_After"};
    View<Button> Btn_Close{this, "Btn_TalentClose"};
};
