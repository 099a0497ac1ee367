#pragma once

#include <functional>
#include <map>
#include <vector>

#include "game/Facets.h"
#include "net/convert/Repeated.h"

class BaseEquipmentData;
class TimeLimitBox;
struct KeptTimeLimitBox;
namespace PlaneTcp {
class TimeLimitBoxSlot;
}  // namespace PlaneTcp

/// A facet of GameRunningData: the four slots of boxes that open after a wait. With the battle pass's token, one box
/// can be queued to start when the running one is done. An operation on an empty slot does nothing.
///
/// With the game server the slots are its own: the player's steps are asked of it, and the slots that its replies,
/// the settlement and the login carry replace ours. The steps below that change a slot directly are the rules that
/// the game follows by itself when it plays without the server, and between two replies.
class TimedChests {
public:
    static constexpr int kChestSlotCount = 4;

    enum class Step { eUnlock = 0, eQueue = 1, ePayOff = 2, eOpen = 3 };
    /// Whether the step was taken, and the gems that it cost.
    using StepDone = std::function<void(bool taken, int gemsPaid)>;

    /// By slot.
    using BoxMap = std::map<int, std::shared_ptr<TimeLimitBox>>;
    /// A box that found no free slot.
    struct MailedBox {
        int row = 0;
        /// Seconds.
        int64_t arrival = 0;
    };

    /// Into the first free slot, or else the mail.
    void AddTimeLimitBoxToStorage(int row);
    /// Starts its wait.
    void UnlockTimeLimitBox(int slot);
    void QueueTimeLimitBox(int slot);
    /// Its countdown has run out.
    void TimeLimitBoxTimingOver(int slot);
    /// Hands the box to its window, which grants the contents, and frees the slot: with the server, what the server
    /// drew once it has booked the opening.
    void OpenTimeLimitBox(int slot);

    /// Asks the server for the step, or takes it here without one; paying off takes `gems` from neither wallet,
    /// which the caller does from what `done` hears. One step is asked at a time: another meanwhile is not taken, nor
    /// one that the box has gone past, such as a second pay-off of a ready box.
    void TakeStep(Step step, int slot, int gems, StepDone done);
    /// The server's slots in place of ours. A box that stays in its slot keeps its record, which windows hold.
    void TakeKeptSlots(const std::vector<KeptTimeLimitBox>& kept);
    /// The server's mailed boxes in place of ours.
    void TakeKeptMail(std::vector<MailedBox> mailed);
    /// The boxes in the slots, of a list as the server sends it.
    static std::vector<KeptTimeLimitBox> KeptSlotsOf(const Repeated<PlaneTcp::TimeLimitBoxSlot>& slots);
    /// The boxes of such a list that the server put into the mail when the slots were full, in place of ours.
    void TakeKeptMail(const Repeated<PlaneTcp::TimeLimitBoxSlot>& slots);

    /// Catches up with the time that the game was away.
    BoxMap& CheckTimeLimitBoxData();
    /// Drops the boxes that have lain in the mail for over a day.
    std::vector<MailedBox>& CheckEmailTimeBoxData();
    BoxMap& GetTimeLimitBoxDic() { return mTimeLimitBoxDic_; }
    std::vector<MailedBox>& GetEmailTimeBoxList() { return mEmailTimeBoxList_; }

    /// A wait in its two largest units, such as "2h 5m".
    static std::string GetTimeStr(int seconds);
    /// Draws the piece that a box of that row gives, without storing it. Null, with an error, if it has none.
    static std::shared_ptr<BaseEquipmentData> GetEquipFromTimeLimitBox(int row);

    // The rows of the boxes that were won in this battle.
    void AddBattleTimeLimitBox(int row) { mBattleTimeLimitBoxList_.push_back(row); }
    const std::vector<int>& GetBattleTimeLimitBox() const { return mBattleTimeLimitBoxList_; }
    void ClearBattleTimeLimitBox() { mBattleTimeLimitBoxList_.clear(); }
    /// Puts the boxes won in the battle into the slots, or the mail, as the battle ends.
    void StoreBattleTimeLimitBoxes();
    bool AllSlotsFilled() const;

    BoxMap mTimeLimitBoxDic_;
    std::vector<MailedBox> mEmailTimeBoxList_;

private:
    void TakeStepHere(Step step, int slot);
    void OpenHere(int slot);
    BoxMap::iterator FirstTimingBox();
    BoxMap::iterator FirstQueuedBox();

    std::vector<int> mBattleTimeLimitBoxList_;
    bool mAsking_ = false;
};
