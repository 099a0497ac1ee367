#pragma once

#include <memory>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"

class BaseItemData;
class DailyExpAward;
class ItemData;
class PaymentItems;

/// What the two chests of the daily activity bar share: a row of the daily activity table, claimed once a day when
/// today's points reach it. The fourth chest gives an epic treasure ticket while that event runs, and the newer chest
/// two dice while the board game runs; that item is shown with its description once the ordinary pop-up has gone.
class DailyActivityChest : public Component {
public:
    /// The place of the chest that may give an event's item instead of its own goods.
    static constexpr int kEventChest = 3;

    /// Before the cell starts.
    void InitWithData(std::shared_ptr<DailyExpAward> data, int index);
    bool ReadyToGet() const;
    bool IsGot() const { return mGotTag_; }
    int GetIndex() const { return mIndex_; }
    const std::shared_ptr<DailyExpAward>& GetData() const { return mData_; }

    /// Marks the chest claimed and gives its goods, or nothing when an event's item takes their place. With
    /// `popGotUI` it also shows and grants them; without, the caller does.
    SharedList<BaseItemData> GetRewards(bool popGotUI);
    /// Marks the chest of the bar at `index` claimed without its cell, as a claim of all tasks does when the task
    /// window is gone before it hands the goods out. Its goods, or nothing when an event's item takes their place
    /// (given then, with its own pop-up); the caller shows and grants the goods.
    static SharedList<BaseItemData> ClaimWithoutCell(const DailyExpAward& data, int index, bool givesDice);
    /// The server has opened the chest with a claim of all tasks whose points are still flying into the bar: a tap
    /// asks for nothing until the host hands out its goods.
    void HoldForClaimAll() { mHeldByClaimAll_ = true; }
    bool IsHeldByClaimAll() const { return mHeldByClaimAll_ && !mGotTag_; }

    static bool CheckEpicLottoOpen();
    /// The board game, without its last day.
    static bool CheckDiceActivityOpen();
    /// Waits the delay and then for the got-items pop-up of the claim, and shows the item with its description. On
    /// the game manager, so that it outlives the window.
    static void WaitToEpicLottoRewards(std::shared_ptr<ItemData> item, float delay);
    static void WaitToDiceActivityRewards(std::shared_ptr<ItemData> item, float delay);

    View<Button> BtnBox{this, "BtnBox"};

protected:
    /// Whether this kind of chest gives the board game's dice.
    virtual bool GivesDice() const = 0;
    virtual void Redraw(bool transition) = 0;
    virtual void AfterClaim(bool popGotUI) = 0;

    void OnChestClick();

    std::shared_ptr<DailyExpAward> mData_;
    int mIndex_ = 0;
    bool mGotTag_ = false;

private:
    bool mHeldByClaimAll_ = false;

    /// The server's answer to a tap on the chest, on the chest's data as the tap sent it; `self` is the cell, if it
    /// is still there.
    static void OnClaimed(const Handle<DailyActivityChest>& self, DailyExpAward& data, int index, bool givesDice,
                          bool success, const std::shared_ptr<PaymentItems>& goods, int totalExp);
    static void MarkClaimed(const DailyExpAward& data);
    static bool GiveEventItem(int index, bool givesDice, float delay);
    /// The event's item, or the goods of a chest marked claimed; with `popGotUI` shown and granted too.
    static SharedList<BaseItemData> HandOut(const DailyExpAward& data, int index, bool givesDice, bool popGotUI);
};
