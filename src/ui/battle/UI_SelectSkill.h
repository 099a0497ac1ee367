#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "data/skills/StageSkill.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/state/battle/SkillDraw.h"

/// One reel of the skill choice: two icons that take turns rolling down, the name of the skill it stops on, and the
/// mark of an improved skill. The cell itself is the button that picks the skill.
class Bg_Skill_ItemSAComponent final : public Component {
public:
    View<Button> mButton{this, "."};
    View<Image> mIcon0{this, "Mask/Icon_0"};
    View<Image> mIcon1{this, "Mask/Icon_1"};
    View<Text> Text_TMP_SkillName_I{this, "Text_TMP_SkillName_I"};
    View<Node> Bg_SkillPlus{this, "Bg_SkillPlus"};

    Handle<Image> Icon(int index) const { return index == 0 ? *mIcon0 : *mIcon1; }
};

/// A row of the description list under the reels.
class Skill_DescSAComponent final : public Component {
public:
    void initWithData(std::string_view name, std::string_view description, bool isShowMark);

    View<Text> Text_TMP_SkillName_D{this, "Text_TMP_SkillName_D"};
    View<Text> Text_TMP_SkillDesc{this, "Text_TMP_SkillDesc"};
    View<Node> Mark_Hint_NewTips{this, "Mark_Hint_NewTips"};
};

/// The choice of one of three stage skills at a level-up or before the first wave. Three reels spin through the
/// skills that may come up and stop one after another on the offered ones; a tap on one flies it into the plane.
class UI_SelectSkill final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_SelectSkill";
    static constexpr int kReels = 3;
    /// Copies of the window made ahead, while a stage opens, for its first choices.
    static constexpr int kCopiesAhead = 3;

    /// Makes the copies of the window that the stage's first choices open, each with all its reels and rows.
    static void KeepCopiesAhead();

    /// `localSkills` are the types of a saved offer to show again; null draws a new one.
    void setLvDataIndex(int playerLv, const std::vector<int>* localSkills);
    /// Keeps the offer of a battle's start, so that a resumed battle shows it again: tag 0 the talent's, 1 the
    /// plane skill's.
    void SaveRandSkill(int tag);

    void Init() override;
    void Update() override;

    const StageSkillList& GoalSkills() const { return goalSkills; }
    bool IsRolling() const { return rollTag; }
    /// Whether what the reels' stops and the next level-up show is laid out and shaped.
    bool IsReadyAhead() const { return mReadyAhead_; }
    /// What a tap on that cell does.
    void selectedSkill(int index);

private:
    void OnDisposed() override;
    void initUI();
    void MakeReelsAndRows();
    /// Shapes the battle screen's announcement of each candidate, and has its bullets made ahead.
    void ReadyAnnouncements();
    /// From the second frame after the opening, a piece a frame: tells the server of the skills marked as seen, lays
    /// out the reels' names and shapes the next level of the experience bar. Done long before the first reel stops.
    Routine ReadyAhead();
    /// Tells the server, once, of the skills that the offer marked as seen.
    void ReportMarks();
    void SetButtonEnable(bool enable);
    void InitVideo();
    void RefreshSkill();
    void RedrawVideo();
    void StopReel(int reel, int icon);
    /// Points the first battle's new pilot at the middle cell.
    void FirstPlayDeal();
    /// A pooled object under the cell, at its centre.
    Handle<Node> PoolUnderCell(std::string_view proto, int cell, float scale);
    Routine ShowSkillDesc();
    Routine ClearPool();
    Handle<Bg_Skill_ItemSAComponent> Cell(int index);
    Handle<Skill_DescSAComponent> DescRow(int index);

    StageSkillList allSkills;
    StageSkillList goalSkills;
    std::vector<Handle<Bg_Skill_ItemSAComponent>> sItemList;
    std::vector<Handle<Skill_DescSAComponent>> desList;
    /// Units per frame, not per second.
    float rollSpeed = 40.f;
    /// Unscaled seconds since the reels started.
    float usedTime = 0.f;
    bool rollTag = false;
    std::array<bool, kReels> rollOver{};
    std::array<float, kReels> rollTime{1.4f, 1.8f, 2.0f};
    float skillIconHeight = 0.f;
    std::array<int, kReels> iconTag{};
    Handle<Node> mPlayer_;
    int mPlayerLv_ = 0;
    std::vector<Handle<Node>> mRandSkillParticleList_;
    Handle<Node> mFirstPlayTip_;
    std::string mVideoTimesStr_;
    bool mVideoOffered_ = false;
    bool mReadyAhead_ = false;
    bool mMarksToReport_ = false;
    static constexpr std::string_view kReadyAheadRoutine = "ReadyAhead";

    View<Text> Text_TMP_Level{this, "Text_TMP_Level"};
    View<Bg_Skill_ItemSAComponent> Bg_Skill_Item{this, "Bg_Skill_Item"};
    View<Skill_DescSAComponent> Skill_Desc{this, "Skill_Desc"};
    View<Button> Btn_Skill_Desc{this, "Btn_Skill_Desc"};
    View<Node> Mark_Hint{this, "Mark_Hint"};
    View<Button> Btn_MySkill{this, "Btn_MySkill"};
    View<Button> Btn_Video{this, "Btn_Video"};
    View<Text> Text_Time_Video{this, "Text_Time_Video"};
};
