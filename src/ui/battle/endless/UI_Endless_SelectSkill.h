#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/skills/StageSkill.h"
#include "engine/animation/tween/Tween.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/state/battle/SkillDraw.h"
#include "services/sdk/KeloSdk.h"

class Bg_Endless_Skill_ItemSAComponent;

/// One of the four slots of the endless start: the card chosen into it, which flies in from its offer cell.
class Selected_Pos_ItemSAComponent final : public Component {
public:
    static constexpr float kFlightSeconds = 0.5f;

    /// Shows the card and flies a copy of its icon in from the cell; `arrived` runs when it is there. False when the
    /// slot is taken.
    bool Select(Bg_Endless_Skill_ItemSAComponent& cell, std::function<void()> arrived);
    /// Empties the slot; refused while the card is still flying in.
    bool UnSelect();
    bool IsFlying() const { return mFlyTween_.IsActive(); }
    /// The skill that the slot holds; none when it is empty.
    const std::shared_ptr<StageSkill>& SkillData() const { return mStageSkill_; }

    std::shared_ptr<StageSkill> mStageSkill_;
    View<Image> Icon_Skill{this, "Icon_Skill"};

private:
    /// The card's flight into the slot, while it runs.
    Tween mFlyTween_;
    Handle<Node> mMarker_;
};

/// One card of the offer: its icon, name and the mark of the improved card. A tap picks it, or takes it back.
class Bg_Endless_Skill_ItemSAComponent final : public Component {
public:
    using Action = std::function<bool(Bg_Endless_Skill_ItemSAComponent&)>;

    void InitWith(std::shared_ptr<StageSkill> skill, Action select, Action unSelect, bool isSelect);
    void SetSelect(bool selected);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    const std::shared_ptr<StageSkill>& Skill() const { return mSkillData_; }
    bool IsSelected = false;

    View<Button> SrcType{this, "SrcType"};
    View<Node> Bg_Skill_Box_Selected{this, "Bg_Skill_Box_Selected"};
    View<Node> Bg_Skill_Box{this, "Bg_Skill_Box"};
    View<Image> Icon_Skill{this, "Icon_Skill"};
    View<Text> Text_TMP_SkillName_I{this, "Text_TMP_SkillName_I"};
    View<Node> Bg_SkillPlus{this, "Bg_SkillPlus"};

private:
    void ShowBoxes();

    std::shared_ptr<StageSkill> mSkillData_;
    Action selectAction_;
    Action unSelectAction_;
};

/// The choice of four cards out of six before an endless or proving-ground battle's first wave. A chosen card flies
/// into the next free slot, a tap on it takes it back, and one new roll of the offer is paid with a movie ticket or a
/// video. The fourth card closes the window, and the four fly into the plane.
class UI_Endless_SelectSkill final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Endless_SelectSkill";
    static constexpr int kOffered = 6;
    static constexpr int kSkillTable = 15;
    static constexpr float kCloseSeconds = 0.5f;

    /// A resumed battle shows the offer that it saved, instead of a new draw. Called before the window starts.
    void SetLocalSkill() { setLocalSkillTag = true; }
    void LoadSkillList(int tag);
    void SaveRandSkill(int tag);
    bool OnSelect(Bg_Endless_Skill_ItemSAComponent& cell);
    bool OnUnSelect(Bg_Endless_Skill_ItemSAComponent& cell);

    void Init() override;
    void ClearUIComponents() override {}
    void ShowLog(std::string_view text) const;

    // For tests.
    const StageSkillList& Offer() const { return mSkillList_; }
    const StageSkillList& Chosen() const { return mSelectedSkills_; }
    const std::vector<Handle<Bg_Endless_Skill_ItemSAComponent>>& Cells() const { return mAllSkillItems_; }
    const std::vector<Handle<Selected_Pos_ItemSAComponent>>& Slots() const { return mSkillPoses_; }
    int RerollsLeft() const { return mRemaindReRandomTimes; }
    void OnVideoClick();

private:
    void Update() override;
    void OnDisposed() override;
    void RefreshLabel();
    void RefreshTicket();
    void OnAdEvent(KeloSdk::AdEventType type);
    void ChangeSkill();
    void StartClose();
    static Routine EndSelectSkill(StageSkillList skills, std::vector<Vec3> positions, std::vector<Quat> rotations);
    bool IsHonorRoad() const;

    StageSkillList mSkillList_;
    std::vector<Handle<Bg_Endless_Skill_ItemSAComponent>> mAllSkillItems_;
    std::vector<Handle<Selected_Pos_ItemSAComponent>> mSkillPoses_;
    int mSelectPosCount = 4;
    StageSkillList mSelectedSkills_;
    std::vector<Vec3> mIconPoss_;
    std::vector<Quat> mIconRotations_;
    int mRemaindReRandomTimes = 1;
    bool setLocalSkillTag = false;
    bool mIsShowBtnVideo_ = false;
    bool isCheckClose_ = false;
    float checkCloseTime_ = 0.f;
    bool mClosing_ = false;
    Handle<Text> mSelectLabel_;
    std::string mSelectText_;
    std::string mAdTimeStr;

    View<Bg_Endless_Skill_ItemSAComponent> Bg_Endless_Skill_Item{this, "Bg_Endless_Skill_Item"};
    View<Selected_Pos_ItemSAComponent> Selected_Pos_Item{this, "Selected_Pos_Item"};
    View<Button> Btn_Video{this, "Btn_Video"};
    View<Image> Icon_VideoTicket1{this, "Icon_VideoTicket1"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};
    View<Image> Icon_Video{this, "Icon_Video"};
    View<Text> Text_Time{this, "Text_Time"};
    View<Button> Btn_MySkill{this, "Btn_MySkill"};
};
