#pragma once

#include <vector>

#include "engine/animation/tween/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"
#include "ui/menu/signin/SignInWeek.h"

class BaseItemData;
class SignInChestCell;

/// The week's sign-in as one board: the days Monday to Saturday, Sunday apart, the chests of the days signed with
/// their bar, and the count-down to the next day once today is signed. The sign-in page of the events hub is one;
/// the stand-alone sign-in window holds another, which claims on the device.
class SignInBoard : public Component {
public:
    using Variant = SignInWeek::Variant;

    int Today() const { return dayWeekIndex; }
    bool TodaySigned() const { return todaySignTag; }
    const SignInWeek& Week() const { return mWeek_; }
    const std::vector<Handle<SignInChestCell>>& Chests() const { return mGrandItemList; }
    const std::vector<Handle<Component>>& Days() const { return mSignItemList; }
    /// The chest row's bar, count and tip, and each chest.
    void RefreshGrandRewards();
    void RefreshSundayInfo(bool act);
    void ShowLog(std::string_view text) const;

    View<Slider> Slider_TotalReward{this, "Slider_TotalReward"};
    View<Text> Text_TotalReward_Num{this, "Text_TotalReward_Num"};
    View<Text> Text_TotalReward_Tip{this, "Text_TotalReward_Tip"};
    View<Node> Next_Reward{this, "Next_Reward"};
    View<Text> Text_Time{this, "Text_Time"};
    View<Node> Now_Reward{this, "Now_Reward"};
    View<Button> Btn_FinalDay{this, "Btn_FinalDay"};
    View<Button> BtnFinalRewardDes{this, "BtnFinalRewardDes"};
    View<Text> Text_FinalRewardNum{this, "Text_FinalRewardNum"};
    View<Node> Bg_FinalGot{this, "Bg_FinalGot"};
    View<CanvasGroup> Icon_FinalGot{this, "Icon_FinalGot"};
    View<Text> Text_FinalDay{this, "Text_FinalDay"};
    View<Node> Text_FinalToday{this, "Text_FinalToday"};
    View<Node> Mark_Hint_Claim_FinalDay{this, "Mark_Hint_Claim_FinalDay"};
    View<Node> Text_Tips2{this, "Text_Tips2"};

protected:
    virtual Variant Kind() const = 0;

    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend Reflect<SignInBoard>;

    void CheckDay();
    void InitGrandRewards();
    void ReleaseNewcomerCycle();
    void InitNormalDayInfo();
    void InitSundayInfo();
    void NewDayRefresh();
    void ClaimFinalDay();
    void FinalDayClaimed(int signNum, int signedDays, const SharedList<BaseItemData>* items);
    void PreviewFinalDay() const;
    void StartAttention();

    /// The templates of a chest and of a day, hidden; their copies go beside them.
    Handle<Node> mChestTemplate;
    Handle<Node> mDayTemplate;

    SignInWeek mWeek_;
    std::vector<Handle<Component>> mSignItemList;
    std::vector<Handle<SignInChestCell>> mGrandItemList;
    std::vector<int> mGrandDays;
    std::string mDesStr1;
    std::string mDesStr2;
    bool mIsSignAfter_ = false;
    bool todaySignTag = false;
    int dayWeekIndex = 1;
    float timeInterval = 1.f;
    Tween mAttention_;
};

/// The sign-in page of the events hub: its days, final day and chests claim through the server.
class DailyReward_ExSAComponent final : public SignInBoard {
public:
    View<Node> Group{this, "Group"};

private:
    Variant Kind() const override { return Variant::ePage; }
};

/// The board inside the stand-alone sign-in window, which claims on the device.
class DailyReward_WindowBoard final : public SignInBoard {
private:
    Variant Kind() const override { return Variant::eWindow; }
};
