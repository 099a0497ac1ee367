#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// One task track of the forging event: the player's count against its thresholds, a slider in equal segments, and a
/// reward button per threshold that is covered until reached, claimable, then marked as claimed.
class Forging_Activity_Task final : public Component {
public:
    enum class TaskType { Login = 0, Energy = 1, Diamond = 2 };

    /// Takes the track and draws the row.
    void RefreshUI(TaskType type);
    /// Runs after each successful claim.
    void SetRewardClickCallBack(std::function<void()> action) { act = std::move(action); }
    /// Claims step i, when it is claimable.
    void OnRewardClick(int index);

    View<Text> text_number{this, "text_number"};
    View<Slider> slider{this, "slider"};

    std::vector<Handle<Text>> sliderText;
    std::vector<Handle<Button>> mRewardBtns;
    std::vector<Handle<Text>> mReward_Nums;
    std::vector<Handle<Image>> mReward_Masks;
    std::vector<Handle<Image>> mReward_Finishs;

    TaskType mType = TaskType::Login;
    std::vector<int> costs;
    std::vector<int> rewards;
    int curNumber = 0;
    int allNumber = 0;
    /// How many thresholds are reached. It only moves up: a redraw that reaches none keeps it.
    int rewardIndex = 0;
    /// Two placeholders: the count and the target.
    std::string Numstr;
    std::function<void()> act;

private:
    void OnCreate() override;
    float SliderValue() const;
};
