#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Lookup.h"
#include "framework/windows/UI_WindowBase.h"

/// A difficulty of the choice: its background, name and box, marked when it was completed in this period.
class Difficulty_ItemSAComponent final : public Component {
public:
    void OnInit(int difficulty, bool completed);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    View<Toggle> Toggle_Select{this, "Toggle_Select"};
    View<Node> Bg_Easy{this, "Bg_Easy"};
    View<Node> Bg_Normal{this, "Bg_Normal"};
    View<Node> Bg_Hard{this, "Bg_Hard"};
    View<Text> Text_Difficulty{this, "Text_Difficulty"};
    View<SkeletonGraphic> SkeletonView_box{this, "SkeletonView_box"};
    View<Node> Bg_Completed_1{this, "Bg_Completed_1"};
};

/// The start of an expedition: easy, normal or hard, with the attack and hull that each asks for. A difficulty
/// completed in this period cannot be chosen again; with all three completed nothing can be entered.
class UI_Expedition_Difficulty final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Expedition_Difficulty";

    void SetActivityEndTime(uint64_t time) { mActivityEndTime_ = time; }
    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    void OnInitSelectToggle();
    void InitModeCompleteStatus();
    int SelectedDifficulty() const { return mCurrentDifficultyIndex_; }
    const std::vector<Handle<Difficulty_ItemSAComponent>>& Cells() const { return mItemList_; }

    uint64_t mActivityEndTime_ = 0;

    View<Node> Difficulty_Item{this, "Difficulty_Item"};
    View<Text> Text_NeedAtk{this, "Text_NeedAtk"};
    View<Text> Text_NeedHp{this, "Text_NeedHp"};
    View<Button> Btn_Enter{this, "Btn_Enter"};
    View<Node> Enter_Disable{this, "Enter_Disable"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Panel{this, "Backdrop"};

private:
    void Update() override;
    void OnDisposed() override;
    void Select(int difficulty);
    void Enter();
    void CloseByPlayer();

    /// The game manager's table itself.
    OrderedMap<int, bool>* mDifficultyCompleteDic_ = nullptr;
    std::string mNeedAtk_, mNeedHp_;
    std::vector<Handle<Difficulty_ItemSAComponent>> mItemList_;
    int mCurrentDifficultyIndex_ = 0;
    float mTimeInterval_ = 0.f;
    bool mActivityEnd_ = false;
};
