#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "game/state/Talents.h"

class TalentSkill;
class TalentUpgradeData;

/// One talent on the talent page: its picture, and its level and name once it is learnt. A tap on the picture asks
/// the page for the talent's description.
class Talent_ItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<TalentSkill> talent);
    void SetLevelStr(std::string pattern) { lvStr = std::move(pattern); }
    void RefreshUI();
    int TalentType() const { return mType_; }

    /// The level's pattern, {0} the level; the page sets it before InitWithData.
    std::string lvStr;

    View<Image> Bg_Talent{this, "Bg_Talent"};
    View<Button> Btn_Icon{this, "Btn_Icon"};
    View<Image> Icon_Talent{this, "Btn_Icon"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Node> Bg_Talent_Locked{this, "Bg_Talent_Locked"};

private:
    void OnStart() override;

    std::shared_ptr<TalentSkill> mTalent_;
    int mType_ = -1;
};

/// The description that a tap on a talent shows beside it.
class Talent_DescSAComponent final : public Component {
public:
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Detail{this, "Text_Detail"};
};

/// The talent page of the main menu. One button buys a level for gold, and the server (or the local draw) says which
/// of the nine talents gets it; a roulette shows the pick, and once it closes the gold is taken and the talent rises.
class Page_TalentSAComponent final : public Component {
public:
    /// Hides both descriptions; a tap on the page's background does the same.
    void BackgroundClick();
    /// The button's state: all done, a rank too low, or the price.
    void CheckUpgrade();
    void CostValueChange();
    void ShowTalentPopDes(int index);
    /// What a tap on the buy button does.
    void OnUpgradeClick();

    const std::vector<Handle<Talent_ItemSAComponent>>& Cells() const { return mTanlentItemList; }
    /// The talent that the last purchase went to, or -1.
    int ResultIndex() const { return resultIndex; }

    View<Button> Btn_Upgrade{this, "Btn_Upgrade"};
    View<Text> Text_Price{this, "Btn_Upgrade/Text_Price"};
    View<Text> Text_Price_Red{this, "Btn_Upgrade/Text_Price_Red"};
    View<Node> Mark_Hint{this, "Btn_Upgrade/Mark_Hint"};
    View<Text> Text_Step{this, "Text_Step"};
    View<Node> Text_MaxLevel{this, "Text_MaxLevel"};
    View<Node> NotUpgrade{this, "NotUpgrade"};
    View<Text> Text_NeedLevel{this, "NotUpgrade/Text_NeedLevel"};
    View<Talent_ItemSAComponent> Talent_Item{this, "Talent_Item"};
    View<Node> Talent_List_L{this, "Talent_List_L"};
    View<Node> Talent_List_M{this, "Talent_List_M"};
    View<Node> Talent_List_R{this, "Talent_List_R"};
    View<Talent_DescSAComponent> Talent_Desc_L{this, "Talent_Desc_L"};
    View<Talent_DescSAComponent> Talent_Desc_R{this, "Talent_Desc_R"};
    View<Node> Talent_Act{this, "Talent_Act"};
    View<Image> Talent_Act_Bg{this, "Talent_Act"};
    View<Image> Talent_Act_Icon{this, "Talent_Act/Icon_Talent"};
    View<Text> Talent_Act_Level{this, "Talent_Act/Text_Level"};
    View<Button> Btn_Background{this, "Btn_Background"};

private:
    void OnStart() override;
    void OnDestroy() override;
    void ReadTalents();
    void InitTalentItem();
    void OnDescriptionAsked(const std::string& text);
    void Refresh();
    Routine UpgrandTalent();
    void LandOn(const std::shared_ptr<TalentSkill>& talent);
    void ReleaseAfterUpgrade();
    void CheckTutorialsOfStep();

    /// The player's talents and the next step, taken again at each refresh.
    const Talents::TalentMap* mAllTalentData = nullptr;
    std::shared_ptr<TalentUpgradeData> mTalentUgData;
    std::vector<Handle<Talent_ItemSAComponent>> mTanlentItemList;
    std::string levelStr;
    std::string itemLvStr;
    std::array<Handle<Talent_DescSAComponent>, 2> Talent_Desc_List;
    Vec3 ActItemOriginPos{};
    bool popActOver = true;
    bool isUpgradeCancel = false;
    int resultIndex = -1;
    bool mShielded_ = false;
};
