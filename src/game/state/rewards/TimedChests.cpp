/*
 * Runs the chests that open after a wait: they lie in a few slots, and those that find no room go
 * to a mail list. A box goes from locked to timing to ready, and opening it frees its slot.
 * TakeStep() is the gate for these steps and either asks the server or, without TCP, applies them
 * here. What was kept elsewhere comes in through TakeKeptSlots() and TakeKeptMail(). Changes end
 * with a save of the timed boxes, and those to slots also refresh the windows.
 */
#include "game/state/rewards/TimedChests.h"

#include <algorithm>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/rewards/TimeLimitBox.h"
#include "data/rules/Draws.h"
#include "framework/collections/Lookup.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/RewardWindows.h"
#include "protocol/tcp/rewards/TimedBoxes.pb.h"
#include "tables/Item.h"
#include "tables/TimedBox.h"

namespace {

constexpr int kDay = 86'400;
constexpr int kTutorialWaitSeconds = 5;

/// A piece of which the player has enough for a forge is that many times less likely.
constexpr int kEnoughPieces = 3;
// Also the smallest weight that is divided, so the division cannot bring a weight down to 0.
constexpr int kSurplusWeightDivisor = 10;

int64_t Now() {
    return Calendar::GetTimeStamp(false);
}

/// Whether the box is still in a state that the step starts from. A window's button stays live while the window goes
/// out, and a second tap there asks again for the step that the first one took.
bool Allows(TimedChests::Step step, const TimeLimitBox& box) {
    switch (step) {
        case TimedChests::Step::eUnlock:
        case TimedChests::Step::eQueue:
            return box.mState_ == TimeLimitBoxState::eLocked;
        case TimedChests::Step::ePayOff:
            // A locked box can be paid off as well as a timing one, so the wait need not have
            // begun.
            return box.mState_ != TimeLimitBoxState::eReadyOpen;
        case TimedChests::Step::eOpen:
            return true;
    }
    return false;
}

void RefreshSlot(int slot) {
    UI_Manager::Refresh("ChestBox_RefreshBoxState", std::to_string(slot));
}

// mOpenTime_ holds the start of the wait, not its end. The start is a parameter because
// CheckTimeLimitBoxData() sets it in the past. A box that starts leaves the queue, or it would be
// found there again.
void StartWait(TimeLimitBox& box, int64_t start) {
    box.mState_ = TimeLimitBoxState::eTiming;
    box.mOpenTime_ = start;
    box.mQueueTag_ = false;
}

int WeightOf(const DataLinkList& link) {
    // Links to plain items get no chance, since the draw must yield a piece of equipment.
    if (link.table == tables::Item::kNumber) return 0;
    const int weight = link.Value(0);
    const bool isSurplus = Running<EquipmentBag>().CountOwnedPieces(link.table, link.row) >= kEnoughPieces;
    // With three pieces owned, a weight of 25 becomes 2 and one of 10 becomes 1, while 9 stays 9.
    return isSurplus && weight >= kSurplusWeightDivisor ? weight / kSurplusWeightDivisor : weight;
}

/// The opening that the server drew, in its window, which grants it; without a window it is granted at once.
void ShowOpening(const std::shared_ptr<TimeLimitBox>& box, const std::shared_ptr<BaseEquipmentData>& piece,
                 const std::shared_ptr<BaseItemData>& currency) {
    if (Rewards().ShowChestOpening(box, piece, currency)) return;
    for (const auto& item : {std::static_pointer_cast<BaseItemData>(piece), currency}) {
        // Either of the two may be null, and is then left out.
        if (item) Running<Storage>().AddBaseItemToStorage(item, false);
    }
}

}  // namespace

void TimedChests::AddTimeLimitBoxToStorage(int row) {
    int slot = 0;
    while (mTimeLimitBoxDic_.contains(slot)) ++slot;
    // The search above stops at the lowest free slot. If all are taken it ends at kChestSlotCount,
    // and the box goes to the mail with its time of arrival, from which CheckEmailTimeBoxData()
    // counts its day.
    if (slot < kChestSlotCount) {
        const auto box = std::make_shared<TimeLimitBox>();
        box->Init(row);
        // Until the tutorial flag is set, a new box takes only 5 seconds. This has to follow
        // Init(), which would otherwise have the last word on the box.
        if (!Manager<TutorialFlags>().mTimeLimitBoxTipsTag_) box->mCostTime_ = kTutorialWaitSeconds;
        mTimeLimitBoxDic_[slot] = box;
        RefreshSlot(slot);
    } else {
        mEmailTimeBoxList_.push_back({row, Now()});
        UI_Manager::Refresh("ChestBox_BoxFlyToEmail", std::to_string(row));
    }
    SaveSection(ArchiveSection::eTimedBoxes);
}

void TimedChests::UnlockTimeLimitBox(int slot) {
    const auto box = FindOrEmpty(mTimeLimitBoxDic_, slot);
    if (!box) return;
    StartWait(*box, Now());
    RefreshSlot(slot);
    SaveSection(ArchiveSection::eTimedBoxes);
}

void TimedChests::QueueTimeLimitBox(int slot) {
    if (!mTimeLimitBoxDic_.contains(slot)) return;
    // Sets the tag on one box and clears it on the others, so that at most one is queued. An
    // unknown slot returns above and leaves the queue as it was.
    for (const auto& [position, box] : mTimeLimitBoxDic_) box->mQueueTag_ = position == slot;
    UI_Manager::Refresh("ChestBox_CheckOnQueue");
    SaveSection(ArchiveSection::eTimedBoxes);
}

// Ends the wait of a box, whether it was paid off or ran out. The state changes before the search
// for a timing box, or this box would still count as running and keep the queued one from
// starting.
void TimedChests::TimeLimitBoxTimingOver(int slot) {
    const auto box = FindOrEmpty(mTimeLimitBoxDic_, slot);
    if (!box) return;
    box->mState_ = TimeLimitBoxState::eReadyOpen;
    // A queued box that was paid off is done: it must not be started again when the running one ends.
    box->mQueueTag_ = false;
    RefreshSlot(slot);

    const auto none = mTimeLimitBoxDic_.end();
    const auto queued = FirstQueuedBox();
    // The queue moves on only for holders of the pass token and only if no other box is timing.
    // The next wait starts now, as the slot's turn came at this moment.
    if (Running<SeasonPass>().mHasPassToken_ && FirstTimingBox() == none && queued != none) {
        StartWait(*queued->second, Now());
        RefreshSlot(queued->first);
    }
    SaveSection(ArchiveSection::eTimedBoxes);
}

void TimedChests::StoreBattleTimeLimitBoxes() {
    // Each box finds its own slot and is saved by itself. The list is cleared afterwards, so a
    // second call does not hand out the same boxes again.
    for (const int row : mBattleTimeLimitBoxList_) AddTimeLimitBoxToStorage(row);
    mBattleTimeLimitBoxList_.clear();
}

bool TimedChests::AllSlotsFilled() const {
    for (int slot = 0; slot < kChestSlotCount; ++slot) {
        if (!mTimeLimitBoxDic_.contains(slot)) return false;
    }
    return true;
}

void TimedChests::OpenTimeLimitBox(int slot) {
    TakeStep(Step::eOpen, slot, 0, {});
}

void TimedChests::TakeStep(Step step, int slot, int gems, StepDone done) {
    const auto box = FindOrEmpty(mTimeLimitBoxDic_, slot);
    // One request at a time: while mAsking_ is set, steps for other slots are dropped too. A
    // dropped step does not call done, so a caller must not wait for it.
    if (!box || mAsking_ || !Allows(step, *box)) return;
    if (!*SessionFlags::IsUseTcp) {
        TakeStepHere(step, slot);
        // Without a server the answer comes before TakeStep() returns. A pay-off reports the full
        // gems, the other steps 0.
        if (done) done(true, step == Step::ePayOff ? gems : 0);
        return;
    }
    // Set before the request goes out, so that it also holds if the answer should come during the
    // call.
    mAsking_ = true;
    Server().TimeLimitBoxAction(slot, static_cast<int>(step), gems,
                                [step, box, done](const std::optional<ServerRequests::TimedBoxAnswer>& answer) {
                                    // Looks the object up again instead of capturing this. The box
                                    // is captured as a shared pointer, so the opening can still
                                    // show it after its slot was emptied or refilled. The flag is
                                    // cleared first and without regard to success, so a failed
                                    // request does not block later steps.
                                    Running<TimedChests>().mAsking_ = false;
                                    if (answer && step == Step::eOpen)
                                        ShowOpening(box, answer->piece, answer->currency);
                                    if (done) done(answer.has_value(), answer ? answer->gemsPaid : 0);
                                });
}

void TimedChests::TakeStepHere(Step step, int slot) {
    switch (step) {
        case Step::eUnlock:
            return UnlockTimeLimitBox(slot);
        case Step::eQueue:
            return QueueTimeLimitBox(slot);
        case Step::ePayOff:
            return TimeLimitBoxTimingOver(slot);
        case Step::eOpen:
            return OpenHere(slot);
    }
}

// Makes the slots match the kept ones: a slot that is not among them ends up empty. The new map is
// built aside because the old one is still searched for boxes to reuse.
void TimedChests::TakeKeptSlots(const std::vector<KeptTimeLimitBox>& kept) {
    BoxMap slots;
    for (const KeptTimeLimitBox& entry : kept) {
        // Also drops entries with slot -1, which KeptSlotsOf() lets through and TakeKeptMail()
        // reads as mail.
        if (entry.slot < 0 || entry.slot >= kChestSlotCount) continue;
        auto box = FindOrEmpty(mTimeLimitBoxDic_, entry.slot);
        // A box of the same kind is updated in place, so whoever holds a pointer to it sees the
        // new state. Another kind needs a new box.
        if (!box || box->mIndex_ != entry.kind) {
            box = std::make_shared<TimeLimitBox>();
            box->Init(entry.kind);
        }
        box->mState_ = entry.state;
        box->mOpenTime_ = entry.openTime;
        box->mCostTime_ = entry.costTime;
        box->mQueueTag_ = entry.queued;
        slots[entry.slot] = box;
    }
    mTimeLimitBoxDic_ = std::move(slots);
    // Goes over all slots, not just the filled ones, so that those that became empty are redrawn
    // too.
    for (int slot = 0; slot < kChestSlotCount; ++slot) RefreshSlot(slot);
    UI_Manager::Refresh("ChestBox_CheckOnQueue");
    SaveSection(ArchiveSection::eTimedBoxes);
}

void TimedChests::OpenHere(int slot) {
    const auto box = FindOrEmpty(mTimeLimitBoxDic_, slot);
    if (!box) return;
    Rewards().ShowChestOpening(box);
    // The local pointer keeps the box alive after it leaves the map.
    mTimeLimitBoxDic_.erase(slot);
    RefreshSlot(slot);
    SaveSection(ArchiveSection::eTimedBoxes);
}

// Brings the boxes up to date with the clock before they are read, including time that passed
// while nobody looked.
TimedChests::BoxMap& TimedChests::CheckTimeLimitBoxData() {
    const auto timing = FirstTimingBox();
    if (timing == mTimeLimitBoxDic_.end()) return mTimeLimitBoxDic_;
    const int64_t end = timing->second->mOpenTime_ + timing->second->mCostTime_;
    const int64_t secondsOver = Now() - end;
    if (secondsOver >= 0) timing->second->mState_ = TimeLimitBoxState::eReadyOpen;
    if (secondsOver < 1 || !Running<SeasonPass>().mHasPassToken_) return mTimeLimitBoxDic_;

    if (const auto queued = FirstQueuedBox(); queued != mTimeLimitBoxDic_.end()) {
        TimeLimitBox& next = *queued->second;
        // The queued box is treated as if it had started when the first one ended. If that was at
        // 1600 and it is now 1900, 300 seconds are over: a box of 900 seconds starts at 1600 and
        // has 600 left, while one of 200 is ready at once.
        if (secondsOver < next.mCostTime_) {
            StartWait(next, end);
        } else {
            next.mQueueTag_ = false;
            next.mState_ = TimeLimitBoxState::eReadyOpen;
        }
    }
    SaveSection(ArchiveSection::eTimedBoxes);
    return mTimeLimitBoxDic_;
}

void TimedChests::TakeKeptMail(std::vector<MailedBox> mailed) {
    mEmailTimeBoxList_ = std::move(mailed);
    SaveSection(ArchiveSection::eTimedBoxes);
}

std::vector<KeptTimeLimitBox> TimedChests::KeptSlotsOf(const Repeated<PlaneTcp::TimeLimitBoxSlot>& slots) {
    std::vector<KeptTimeLimitBox> kept;
    for (const PlaneTcp::TimeLimitBoxSlot& slot : slots) {
        // A state outside 0 to 2 is moved to the nearer end, so 7 becomes 2 and -1 becomes 0, and
        // the cast gets a number in that range.
        kept.push_back({.slot = slot.slot(),
                        .kind = slot.kind(),
                        .state = static_cast<TimeLimitBoxState>(std::clamp(slot.state(), 0, 2)),
                        .openTime = slot.opentime(),
                        .costTime = slot.costtime(),
                        .queued = slot.queued()});
    }
    return kept;
}

void TimedChests::TakeKeptMail(const Repeated<PlaneTcp::TimeLimitBoxSlot>& slots) {
    constexpr int kInTheMail = -1;
    std::vector<MailedBox> boxes;
    for (const PlaneTcp::TimeLimitBoxSlot& box : slots) {
        // For a box in the mail, opentime carries the arrival instead of the start of a wait.
        if (box.slot() == kInTheMail) boxes.push_back({.row = box.kind(), .arrival = box.opentime()});
    }
    TakeKeptMail(std::move(boxes));
}

std::vector<TimedChests::MailedBox>& TimedChests::CheckEmailTimeBoxData() {
    // A box that is exactly 86400 seconds old stays; one second more removes it. The time is read
    // once, so all boxes are judged by the same moment.
    std::erase_if(mEmailTimeBoxList_, [now = Now()](const MailedBox& box) { return now - box.arrival > kDay; });
    return mEmailTimeBoxList_;
}

std::string TimedChests::GetTimeStr(int seconds) {
    return Calendar::GetTimeStr(seconds);
}

std::shared_ptr<BaseEquipmentData> TimedChests::GetEquipFromTimeLimitBox(int row) {
    const std::vector<DataLinkList> links = Links(tables::TimedBox::kTable, row);
    std::vector<int> weights;
    std::ranges::transform(links, std::back_inserter(weights), WeightOf);
    // Catches a row without links as well as one that links only to plain items, as neither leaves
    // anything to draw.
    if (TotalWeight(weights) <= 0) {
        Log::Error("GetEquipFromTimeLimitBox-Err!");
        return nullptr;
    }
    // The weights stand in the order of the links, so the drawn index fits both lists.
    const DataLinkList& drawn = links[DrawByWeight(weights, Random::Source())];
    return BaseItemData::CreateBaseItem<BaseEquipmentData>(drawn.table, drawn.row);
}

// Gives the end of the map if no box is timing, so callers must compare before they use it.
// FirstQueuedBox() does the same.
TimedChests::BoxMap::iterator TimedChests::FirstTimingBox() {
    return std::ranges::find_if(mTimeLimitBoxDic_,
                                [](const auto& entry) { return entry.second->mState_ == TimeLimitBoxState::eTiming; });
}

TimedChests::BoxMap::iterator TimedChests::FirstQueuedBox() {
    return std::ranges::find_if(mTimeLimitBoxDic_, [](const auto& entry) { return entry.second->mQueueTag_; });
}
