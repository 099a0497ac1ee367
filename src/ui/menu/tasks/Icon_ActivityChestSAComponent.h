#pragma once

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/graphics/Image.h"
#include "ui/menu/tasks/DailyActivityChest.h"

/// The older chest of the daily activity bar: an animated chest, shut while the day's points fall short, bouncing once
/// it can be claimed and open once claimed. The last chest, and the fourth while the epic treasure runs, are golden.
class Icon_ActivityChestSAComponent final : public DailyActivityChest {
public:
    /// The animation states, as the chest's clips are numbered.
    enum State { eNone = -1, eLocked = 1, eReady = 3, eClaimed = 5 };

    /// `transition` plays the chest's opening before it bounces.
    void RefreshExpStatus(bool transition);
    int AnimationState() const { return mAnimationState_; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Text> Text_ActivityNum_Chest{this, "Text_ActivityNum_Chest"};
    View<Image> Icon_ActivityChest_NotClaim{this, "Icon_ActivityChest_NotClaim"};
    View<Button> Icon_ActivityChest_CanClaim{this, "Icon_ActivityChest_CanClaim"};
    View<Image> Icon_ActivityChest_Claimed{this, "Icon_ActivityChest_Claimed"};

private:
    friend Reflect<Icon_ActivityChestSAComponent>;

    void OnStart() override;
    bool GivesDice() const override { return false; }
    void Redraw(bool transition) override { RefreshExpStatus(transition); }
    void AfterClaim(bool) override;

    Handle<SkeletonGraphic> mChest;
    int mAnimationState_ = eNone;
};
