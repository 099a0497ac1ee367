#pragma once

#include <memory>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"

class BaseItemData;
class TaskIntegralData;

/// A chest on the points bar of a new player's first week: shut until the week's points reach it, bouncing while it
/// can be claimed and open once claimed, for the whole week. The last chest lets the player choose an epic piece in
/// the week's window, which marks it claimed afterwards.
class Icon_ActivityChest_NoviceSAComponent final : public Component {
public:
    /// The chest whose reward is chosen by the player.
    static constexpr int kChoiceChest = 3;
    /// The animation states, as the chest's clips are numbered.
    enum State { eNone = -1, eLocked = 1, eReady = 3, eClaimed = 5 };

    /// Before the cell starts. A cell without a row draws nothing and takes no tap.
    void InitWithData(std::shared_ptr<TaskIntegralData> data, int index);
    /// `transition` plays the chest's opening before it bounces.
    void RefreshState(bool transition);
    /// Marks the chest claimed and shows the goods: these, or without a list the row's own.
    void GetRewards(const SharedList<BaseItemData>* rewards);
    int AnimationState() const { return mAnimationState_; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Button> BtnBox{this, "BtnBox"};
    View<Text> Text_ActivityNum_Chest{this, "Text_ActivityNum_Chest"};

private:
    friend Reflect<Icon_ActivityChest_NoviceSAComponent>;

    void OnStart() override;
    void OnClick();
    bool IsClaimed() const;
    bool IsReached() const;
    void Play(State state, bool transition);

    std::shared_ptr<TaskIntegralData> mData_;
    int mIndex_ = 0;
    Handle<SkeletonGraphic> mChest;
    int mAnimationState_ = eNone;
};
