/*
 * Stocks the advertisement shop with randomly drawn goods, counts the views of each slot and
 * decides whether the red dot shows. A slot holds only a position in the catalogue's list and a
 * count, so the catalogue has to be loaded before stocking or checking. Loading falls back on a
 * fresh stock whenever the archive does not yield a full set of slots. The refresh time set by
 * that stock is what the dot's waiting time is measured from.
 */
#include "game/modes/events/VideoShop.h"

#include <nlohmann/json.hpp>

#include "data/rules/Draws.h"
#include "game/modes/ModeSections.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/http/NetManager.h"

namespace {

constexpr size_t kSlots = 4;
constexpr int kFirstStageWithHint = 2;

const auto& Offers() {
    return Running<ShopCatalogue>().mVideoADShopItemDataList_;
}

/// The device's own clock could be set to a weekend.
bool IsTimeTrusted() {
    return NetManager::IsNetConnect() && Manager<Calendar>().mSyncTime_ != 0;
}

// The position may come from an archive, so it is checked against the present catalogue before it
// is used as an index.
bool HasViewsLeft(const VideoShop::Slot& slot) {
    return slot.item >= 0 && slot.item < std::ssize(Offers()) && slot.watched < Offers()[slot.item]->mWatchADCount_;
}

}  // namespace

void VideoShop::InitVideoADShopRunningData(bool dayChange) {
    mVideoADShopList_.clear();
    // Weekend goods need a new day, a weekend and a synced clock all at once. A manual refresh on
    // a Saturday therefore brings none.
    const bool isWeekend = dayChange && Calendar::IsWeekend() && IsTimeTrusted();
    std::vector<int> candidates;
    for (int item = 0; item < std::ssize(Offers()); ++item) {
        if (Offers()[item]->mUnlockType_ == ShopCatalogue::VideoADItemUnlockType::eWeekend) {
            if (isWeekend) mVideoADShopList_.push_back({item});
        } else if (Offers()[item]->CheckVaild()) {
            // Inserting at a random place shuffles the list as it grows. The + 1 allows for the
            // place behind the last element.
            candidates.insert(candidates.begin() + DrawPosition(candidates.size() + 1, Random::Source()), item);
        }
    }
    // Weekend goods are already in and take up slots: with one of them, three candidates are
    // drawn. Erasing what was drawn keeps a good from filling two slots, and when the candidates
    // run out, fewer slots are filled.
    while (mVideoADShopList_.size() < kSlots && !candidates.empty()) {
        const auto drawn = candidates.begin() + DrawPosition(candidates.size(), Random::Source());
        mVideoADShopList_.push_back({*drawn});
        candidates.erase(drawn);
    }
    // A manual refresh starts the wait anew.
    if (!dayChange) mLastRefreshVideoADShopTimeStamp_ = Calendar::GetTimeStamp(true);
    SaveSection(ArchiveSection::eVideoShop);
}

void VideoShop::CheckVideoADShopMarkHint(bool onlyTime) {
    if (!IsTimeTrusted() || Running<PlayerProgress>().mAchieveStage_ < kFirstStageWithHint) {
        // The one place in this method where the dot goes out. The steps below can only light it.
        IsShowVideoADShopMark = false;
        return;
    }
    if (mVideoADShopList_.empty()) return;
    if (!onlyTime && std::ranges::any_of(mVideoADShopList_, HasViewsLeft)) IsShowVideoADShopMark = true;

    const std::chrono::milliseconds waited(Calendar::GetTimeStamp(true) - mLastRefreshVideoADShopTimeStamp_);
    // With the limit at 24 hours, the wait is over at 86,400,000 milliseconds exactly, not one
    // later.
    if (waited < std::chrono::hours(mRefreshVideoADShopLimitHour_)) return;
    // For a full check the condition ends at !onlyTime, so the exchange does not run and the
    // single time-only hint is not used up.
    if (!onlyTime || !std::exchange(mHadHintVideoCanRefresh_, true)) IsShowVideoADShopMark = true;
}

std::optional<VideoShop::Slot> VideoShop::GetVideoADShopItemData(int slot) const {
    if (slot < 0 || slot >= std::ssize(mVideoADShopList_)) return std::nullopt;
    return mVideoADShopList_[slot];
}

int VideoShop::GetVideoADShopRunningDataCurrentValue(int slot) const {
    return GetVideoADShopItemData(slot).value_or(Slot{}).watched;
}

int VideoShop::UpdateVideoADShopRunningData(int slot) {
    // The lookup guards the index, and a missing slot gives 0. The count may pass the good's
    // limit, as nothing here stops it.
    return GetVideoADShopItemData(slot) ? ++mVideoADShopList_[slot].watched : 0;
}

void VideoShop::SaveVideoADShopData(ArchiveData* data, bool isDirectSave) const {
    Json slots = Json::array();
    for (const Slot& slot : mVideoADShopList_) slots.push_back({{"awd", slot.item}, {"bfdf", slot.watched}});
    StoreSection(data, &ArchiveData::_mVideoADShopData,
                 Json{{"vcv", slots}, {"cxv", mLastRefreshVideoADShopTimeStamp_}}, isDirectSave);
}

void VideoShop::LoadVideoADShopData(const ArchiveData* data) {
    const std::string_view section = SectionIn(data, &ArchiveData::_mVideoADShopData);
    if (section.empty()) return StockAfresh();
    ParseSection(section, "LoadVideoADShopData Error | Exception :", [this](const Json& root) {
        if (!root.is_object()) return;
        mVideoADShopList_.clear();
        mLastRefreshVideoADShopTimeStamp_ = json::Long(root, "cxv").value_or(mLastRefreshVideoADShopTimeStamp_);
        for (const Json& slot : ArrayIn(root, "vcv")) {
            const auto item = json::Int(slot, "awd"), watched = json::Int(slot, "bfdf");
            // An entry that lacks either number is dropped, which leaves the list short and so
            // triggers the restock below.
            if (item && watched) mVideoADShopList_.push_back({*item, *watched});
        }
        // One damaged slot replaces all four, and the views counted so far start again from 0.
        if (mVideoADShopList_.size() != kSlots) StockAfresh();
    });
}

void VideoShop::StockAfresh() {
    // Stocking comes first, because the check looks at the new slots and the new refresh time.
    InitVideoADShopRunningData(false);
    CheckVideoADShopMarkHint(false);
}
