#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/modes/TrialField.h"

class TrialFieldConfig;

/// One level of the proving ground's path: its number, boss or not, the current mark, the lock, its connector to
/// the next, and the best score once reached.
class ProvingGround_Level_ItemSAComponent final : public Component {
public:
    void SetCurrentSelectLevelNum(int level);
    void ShowScoreItem(bool show);
    void LoadHRIconAsync(const std::string& path);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    bool mIsPass_ = false;
    int mCurrentSelectLevelNum_ = 0;

    View<Button> Btn_Click{this, "Btn_Click"};
    View<Node> Img_Glow_Now{this, "Img_Glow_Now"};
    View<Node> Bg_Level_NowPoint{this, "Bg_Level_NowPoint"};
    View<Node> Img_Glow_Boss{this, "Img_Glow_Boss"};
    View<Node> Bg_LevelBoss_Num{this, "Bg_LevelBoss_Num"};
    View<Node> Bg_LevelNormal_Num{this, "Bg_LevelNormal_Num"};
    View<Text> Text_LevelNormal_Num{this, "Text_LevelNormal_Num"};
    View<Image> Bg_Level{this, "Bg_Level"};
    View<Image> Bg_Level_Complete{this, "Bg_Level_Complete"};
    View<Node> Img_Level_Lock{this, "Img_Level_Lock"};
    View<Node> LineL_1{this, "LineL_1"};
    View<Node> LineR_2{this, "LineR_2"};
    View<Node> Bg_ProvingGround_ScoreList{this, "Bg_ProvingGround_ScoreList"};
    View<Text> Text_Score{this, "Text_Score"};

private:
    void OnStart() override;
};

/// The proving ground's hub: the path of its levels from the first at the bottom, the season's time, the total score
/// and the place, the season pack, and the ways to the plane upgrade, the rewards, the board and the rules.
class UI_ProvingGround_Main final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_ProvingGround_Main";
    static constexpr int kLockedTip = 48;
    /// The proving ground's board among the rankings.
    static constexpr int kTrialFieldRanking = 19;

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    void RefreshTime();
    void CheckUpgradeHint();
    void RefreshSelfRank();
    void GoToTargetItem(int num);
    void StaggerColumns(int count);
    void FitPathToLevels(int count);
    void GrowCards(int count);
    /// Lays the link from one level's card to the next one's.
    static void LinkLevels(Node& from, const Node& to, Node& link);

    /// True when an attribute at this level can go up with the cards and gold held.
    static bool CanUpgrade(int level);

private:
    void Update() override;
    void OnDisposed() override;
    void InitUI();
    void InitPack();
    void BuyPack();

    View<Node> ProvingGround_Level_List{this, "ProvingGround_Level_List"};
    View<Node> Level_List_L{this, "Level_List_L"};
    View<Node> Level_List_R{this, "Level_List_R"};
    View<ProvingGround_Level_ItemSAComponent> ProvingGround_Level_Item{this, "ProvingGround_Level_Item"};
    View<Node> Title{this, "Title"};
    View<Node> BattlePass{this, "BattlePass"};
    View<Node> Bg_EndTime{this, "Bg_EndTime"};
    View<Text> Text_EndTime_FlyingCheckers{this, "Text_EndTime_FlyingCheckers"};
    View<Node> Text_EndTime_TimeOver{this, "Text_EndTime_TimeOver"};
    View<Text> Text_TMP_Total_ScoreNum{this, "Text_TMP_Total_ScoreNum"};
    View<Text> Text_TMP_RankNum{this, "Text_TMP_RankNum"};
    View<Button> Bg_Gift_Pack{this, "Bg_Gift_Pack"};
    View<Node> Gift_Pack{this, "Gift_Pack"};
    View<Text> Text_Price_Gift_Pack{this, "Text_Price_Gift_Pack"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> PlaneUpgrade{this, "PlaneUpgrade"};
    View<Node> Red_Dot_PlaneUpgrade{this, "Red_Dot_PlaneUpgrade"};
    View<Button> Reward{this, "Reward"};
    View<Button> Leaderboard{this, "Leaderboard"};
    View<Button> Rule{this, "Rule"};
    View<Node> Panel_ProvingGround_Rule{this, "Panel_ProvingGround_Rule"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};

    std::shared_ptr<TrialFieldConfig> mConfig_;
    std::string mEndTimeStr_;
    float mItemHeight_ = 0.f;
    float mTimeInterval = 0.f;
    bool showEnd = false;
};

/// The buff line of a proving-ground level, as its window template shows it.
class Text_Buff_DescSAComponent final : public Component {
public:
    View<Text> Text_Buff_Num{this, "Text_Buff_Num"};
    View<Node> Icon_Buff{this, "Icon_Buff"};
    View<Node> Icon_Debuff{this, "Icon_Debuff"};
};

/// A level of the proving ground before its battle: its rewards, the advised and the plane's attack and HP, the
/// best score, and the start with a pass or for 50 gems, both paid when the score is reported.
class UI_ProvingGround_LevelInfo final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_ProvingGround_LevelInfo";
    static constexpr int kGems = TrialField::kEntryGems;
    static constexpr int kPromptStage = 2000;
    static constexpr float kWaitToBattleSeconds = 1.f;

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    /// True when nothing is missing, and the action has run; else the download prompt opens.
    bool CheckExpeditionStageBundle(std::function<void()> action);

private:
    void OnDisposed() override;
    void InitUI();
    void InitButtonEvent();
    void Start(bool withGems);

    View<Text> Title{this, "Title"};
    View<Node> Reward_ItemList{this, "Reward_ItemList"};
    View<Text> Text_AtkNum_Recommend{this, "Text_AtkNum_Recommend"};
    View<Text> Text_HpNum_Recommend{this, "Text_HpNum_Recommend"};
    View<Text> Text_AtkNum_Now{this, "Text_AtkNum_Now"};
    View<Text> Text_HpNum_Now{this, "Text_HpNum_Now"};
    View<Text> Text_Tickets_1{this, "Text_Tickets_1"};
    View<Button> Btn_Tickets_Start{this, "Btn_Tickets_Start"};
    View<Button> Btn_GemStart{this, "Btn_GemStart"};
    View<Text> Highest_Score{this, "Highest_Score"};
    View<Button> Btn_Close{this, "Btn_Close"};
    // Drawn by the window template alone.
    View<Text_Buff_DescSAComponent> Text_Buff_Desc{this, "Text_Buff_Desc"};
    View<Node> Bg_Level_Buff{this, "Bg_Level_Buff"};
    View<Text> Text_Gem_50{this, "Text_Gem_50"};
};

/// The proving ground's plane: its HP, attack and score bonus, each with its level, the gain of the next and what it
/// costs in tuning cards and gold.
class UI_ProvingGround_PlaneUpgrade final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_ProvingGround_PlaneUpgrade";
    enum AttributeType { eHp = 0, eAtk = 1, eScore = 2 };
    static constexpr int kNoMaterialsTip = 5;

    struct UpUnlockData {
        bool mCoinEnough_ = false;
        bool mMaterialsEnough_ = false;
        bool mMaxLv_ = false;
    };

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    void RefreshUI();
    static int GetTrialFieldSubValue(AttributeType attribute, int level);
    void OpenCard();
    const UpUnlockData& Unlock(AttributeType attribute) const {
        return const_cast<UI_ProvingGround_PlaneUpgrade*>(this)->UnlockOf(attribute);
    }

private:
    struct Row {
        View<Text> level, value, plus, cards, gold;
        View<Button> upgrade;
        View<Node> hint, max;
    };

    void OnDisposed() override;
    void Upgrade(AttributeType attribute);
    Row& RowOf(AttributeType attribute);
    UpUnlockData& UnlockOf(AttributeType attribute);
    std::string& AddStrOf(AttributeType attribute);

    Row mHp_{{this, "Text_Lv_Hp"},           {this, "Text_HpNum"},      {this, "Text_HpNumPlus"},
             {this, "Text_Upgrade_Item_Hp"}, {this, "Text_CoinNum_Hp"}, {this, "Btn_Upgrade_Hp"},
             {this, "Mark_Hint_Upgrade_Hp"}, {this, "Text_Lv_Max_Hp"}};
    Row mAtk_{{this, "Text_Lv_Atk"},           {this, "Text_AtkNum"},      {this, "Text_AtkNumPlus"},
              {this, "Text_Upgrade_Item_Atk"}, {this, "Text_CoinNum_Atk"}, {this, "Btn_Upgrade_Atk"},
              {this, "Mark_Hint_Upgrade_Atk"}, {this, "Text_Lv_Max_Atk"}};
    Row mScore_{{this, "Text_Lv_ScoreBonus"},           {this, "Text_ScoreBonusNum"},
                {this, "Text_ScoreBonusNumPlus"},       {this, "Text_Upgrade_Item_ScoreBonus"},
                {this, "Text_CoinNum_ScoreBonus"},      {this, "Btn_Upgrade_ScoreBonus"},
                {this, "Mark_Hint_Upgrade_ScoreBonus"}, {this, "Text_Lv_Max_ScoreBonus"}};
    View<Button> Btn_Close{this, "Btn_Close"};

    /// The templates of the next level's gain.
    std::string mHpAddStr_;
    std::string mAtkAddStr_;
    std::string mScoreAddStr_;
    UpUnlockData mHpUpUnlockData_;
    UpUnlockData mAtkUpUnlockData_;
    UpUnlockData mScoreUpUnlockData_;
    /// Each upgrade button's own colour, which a disabled look replaces until it can be afforded again.
    std::optional<Color> mEnabledColor_[3];
    bool mUpgrading_ = false;
};
