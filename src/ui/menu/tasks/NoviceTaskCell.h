#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"

class BaseItemData;
class ItemNormal;
class SingleTaskData;

/// What the two task cells of a new player's first week share: one task of one day, its goods in pooled item cells,
/// and the claim that grants them and the task's points.
class NoviceTaskCell : public Component {
public:
    /// The day's tasks 0 and 1, 2 to 6, 7 to 11, and the gifts 12 to 14, as the week's window groups them; any other
    /// index counts as the first group.
    static int GroupOf(int taskIndex);

    /// Redraws at once when the cell has already started, so a cell can be given another task.
    void InitWithData(std::shared_ptr<SingleTaskData> task, int taskIndex, int day);
    virtual void InitUI() = 0;
    /// Shows the task as claimed, and tells the week's window.
    virtual void RefreshUIAndCheckRedPoint();

    const std::shared_ptr<SingleTaskData>& Task() const { return mSingleTaskData_; }
    const std::vector<Handle<ItemNormal>>& GoodsCells() const { return mItemNormalList_; }

    View<Text> Text_Title{this, "Text_Title"};
    View<Node> Gift_Content{this, "Gift_Content"};
    View<Button> Btn_Claim{this, "Btn_Claim"};

protected:
    static constexpr float kGoodsScale = 0.8f;

    void OnStart() override;
    void OnDestroy() override;
    virtual void WireButtons() = 0;
    virtual void ShowClaimed() = 0;
    /// The extra-life action of this kind of cell, or empty.
    virtual std::string MoreLifeAction() const = 0;

    bool IsClaimed() const;
    /// The goods' record, shown in the next free cell or a new one from the pool.
    void ShowGoods(size_t& used, const std::shared_ptr<BaseItemData>& record);
    void HideGoodsFrom(size_t first);
    /// `price` is taken in gems once the server has granted the gift.
    void Claim(int price);
    void ReportGoods(const SharedList<BaseItemData>& goods) const;

    std::shared_ptr<SingleTaskData> mSingleTaskData_;
    int mTaskIndex_ = 0;
    int mChooseDayIndex_ = 1;
    std::vector<Handle<ItemNormal>> mItemNormalList_;
    bool mInit = false;

private:
    void Claimed(const SharedList<BaseItemData>& goods, int price, bool fromServer);
};
