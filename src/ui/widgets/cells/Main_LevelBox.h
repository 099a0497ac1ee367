#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseItemData;
class ItemShow;
class PaymentItems;
class StageAward;

/// A treasure box on the play page's strip of level boxes: one campaign award, its chest closed, glowing when it can be
/// opened, or open once claimed. The strip shows four; a fifth waits as the spare.
class Main_LevelBox final : public Component {
public:
    /// `awardIndex` -1 makes a placeholder that is never claimed.
    void SetData(int awardIndex, int localIndax);
    void ChangeIndex(int localIndex);
    /// Shows the award's rewards in the box's own bubble for three seconds.
    void RefreshTaskRewards();
    bool IsPlaceholder() const { return mdata_index == -1; }
    std::string_view ChestAnimation() const;

    View<Node> Middle_left{this, "Middle_left"};
    View<Node> Front_left{this, "Front_left"};
    View<Node> Rear_left{this, "Rear_left"};
    View<Node> Bg_Icon{this, "Bg_Icon"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Node> Box_Reward{this, "Box_Reward"};
    View<Button> clickBtn{this, "clickBtn"};

private:
    friend Reflect<Main_LevelBox>;

    void OnStart() override;
    void OnDestroy() override;
    void InitUI();
    void RefreshTaskUI();
    bool IsReached() const;
    void ClearRewards();
    void OnClick();
    void OnClaimed(bool success, const std::shared_ptr<PaymentItems>& goods);
    /// Opens the chest on the goods of the claim: the got-items pop-up adds them, or they go to storage at once.
    void OpenChest();
    static std::vector<std::shared_ptr<BaseItemData>> RewardsOf(const StageAward& award);
    void PlayChest(std::string_view animation);

    /// The chest's animation.
    Handle<SkeletonGraphic> mChest;
    std::shared_ptr<StageAward> mData;
    int m_LocalIndex = 0;
    int mdata_index = -1;
    std::vector<std::shared_ptr<BaseItemData>> mAwardList;
    std::vector<Handle<ItemShow>> mAwardCells;
    std::string mChestAnimation_;
    /// The goods of a claim that the server has paid and the chest not yet shown; a box that goes before its chest
    /// opens still hands them to storage.
    std::optional<std::vector<std::shared_ptr<BaseItemData>>> mUnopened_;
};
