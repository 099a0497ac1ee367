/*
 * Keeps the player's equipment and the paid offers that go with it, and builds the list that the
 * bag shows. An offer stands for a table row of which the player owns exactly two pieces.
 * UpdateOfferFor creates and withdraws offers as that number changes, while GetAllEquipAndMaterial
 * sorts both lists and drops stale offers before it shows anything.
 */
#include "game/state/equipment/EquipmentBag.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"

namespace {

using Piece = std::shared_ptr<BaseEquipmentData>;

/// An offer sells the piece that completes a forge of three.
constexpr int kOwnedForOffer = 2;

// Two pieces are alike when table and row agree; level and wear do not matter. The numbers are
// captured by value, so the predicate does not depend on the piece it was made from.
auto IsOfRow(int table, int row) {
    return [=](const Piece& piece) { return piece->mDataTypeIndex_ == table && piece->mDataIndex_ == row; };
}

auto IsLike(const BaseEquipmentData& other) {
    return IsOfRow(other.mDataTypeIndex_, other.mDataIndex_);
}

/// The best quality first, then by kind, the later row, the suit and the higher level.
auto BagOrder(const Piece& piece) {
    // Negated fields sort downwards: quality 5 becomes -5 and comes before quality 3 as -3.
    return std::tuple(-static_cast<int>(piece->mQualityTypeIncludeSuit_()), piece->mGoodType_, -piece->mDataIndex_,
                      piece->mSuitIndex_, -piece->mLv_);
}

/// The bag's order in reverse.
auto OfferOrder(const Piece& offer) {
    // The list is shown from its back, so ascending quality here puts the best offer first on
    // screen.
    return std::tuple(offer->mQualityTypeIncludeSuit_(), -static_cast<int>(offer->mGoodType_), offer->mDataIndex_);
}

bool IsShownInBag(ItemType type) {
    using enum ItemType;
    constexpr ItemType kShown[] = {
        eMaterialWeapon, eMaterialAmor, eMaterialChip, eMaterialWingman, eMaterialPlane,          eMaterialSkillEq,
        eWeekCoin,       eEvolution,    eFort,         eChieftain,       eDiscountsCard_Discount, eHonorCard_Discount};
    // The range test relies on the pilot materials having consecutive values in ItemType.
    return std::ranges::count(kShown, type) > 0 || (type >= eMaterialPilot0 && type <= eMaterialPilot6);
}

// Self-select cards go to the front whatever their count, and each one before the last, so cards A
// and B show as B, A. Other stacks need a count above 0.
void AddMaterials(ItemList& shown) {
    for (const auto& stack : Running<Storage>().mAllItemsList_) {
        if (stack->mItemType_ == ItemType::eSelfSelectCard) {
            shown.insert(shown.begin(), stack);
        } else if (IsShownInBag(stack->mItemType_) && stack->mCount_ > 0) {
            shown.push_back(stack);
        }
    }
}

}  // namespace

// With `localSave` false the piece is not saved here, but the recast mark and the refresh still
// happen.
Piece EquipmentBag::AddEquipmentToStorage(Piece piece, bool localSave) {
    mAllEquipmentsList_.push_back(piece);
    if (localSave) SaveSectionIfLoaded(ArchiveSection::eEquipment);
    Manager<SessionFlags>().IsShowRecastMark = true;
    UI_Manager::Refresh(kEquipmentChangedGroup);
    return piece;
}

int EquipmentBag::CountOwnedPieces(int table, int row) const {
    return std::ranges::count_if(mAllEquipmentsList_, IsOfRow(table, row));
}

// The sort has to run before DropStaleOffers, which counts neighbouring pieces and would miss
// scattered ones.
ItemList EquipmentBag::GetAllEquipAndMaterial(int showTag) {
    SortForDisplay();
    DropStaleOffers();

    const auto isShown = [showTag](const Piece& piece) {
        return showTag == kShowAll || showTag == static_cast<int>(piece->mGoodType_);
    };
    ItemList shown;
    std::copy_if(mPaymentEquipmentsList_.rbegin(), mPaymentEquipmentsList_.rend(), std::back_inserter(shown), isShown);
    // Taken while only offers are in the list, so it is the position where the first owned piece
    // will go: 2 offers give 2.
    Manager<TutorialFlags>().mStageFailedTutorEquipIndexInList_ = std::ssize(shown);
    for (const Piece& piece : mAllEquipmentsList_) {
        if (!piece->mEquiped_ && isShown(piece)) shown.push_back(piece);
    }
    if (showTag == kShowAll) AddMaterials(shown);
    return shown;
}

// Reorders the stored lists themselves, so positions taken earlier no longer hold. Pieces with
// equal keys keep their order.
void EquipmentBag::SortForDisplay() {
    std::ranges::stable_sort(mAllEquipmentsList_, {}, BagOrder);
    std::ranges::stable_sort(mPaymentEquipmentsList_, {}, OfferOrder);
}

void EquipmentBag::DropStaleOffers() {
    // Only the first run of like pieces counts. Those with a suit are sorted apart from the plain ones.
    const auto isStale = [this](const Piece& offer) {
        const auto first = std::ranges::find_if(mAllEquipmentsList_, IsLike(*offer));
        // With no like piece both searches end at the end of the list, the run is 0 and the offer
        // goes. A run of 2 keeps it, and a run of 3 drops it.
        return std::find_if_not(first, mAllEquipmentsList_.end(), IsLike(*offer)) - first != kOwnedForOffer;
    };
    if (std::erase_if(mPaymentEquipmentsList_, isStale) > 0) SaveSection(ArchiveSection::ePaidOffers);
}

// Works from the pieces owned at the time of the call, so the bag must already hold the change.
// Going from 1 to 2 pieces makes an offer, and going from 2 to 3, or back to 1, withdraws it.
void EquipmentBag::UpdateOfferFor(const BaseEquipmentData& piece) {
    const auto offer = std::ranges::find_if(mPaymentEquipmentsList_, IsLike(piece));
    const bool isOffered = offer != mPaymentEquipmentsList_.end();
    const bool isWanted = CountOwnedPieces(piece.mDataTypeIndex_, piece.mDataIndex_) == kOwnedForOffer;
    // Past this point exactly one of the two is true, so erasing and making are the only cases
    // left, and an unchanged state is not saved.
    if (isOffered == isWanted) return;

    if (isOffered) {
        mPaymentEquipmentsList_.erase(offer);
    } else {
        const auto made = BaseItemData::CreateBaseItem<BaseEquipmentData>(piece.mDataTypeIndex_, piece.mDataIndex_);
        made->mPaymentTime_ = Calendar::GetTimeStamp(false);
        mPaymentEquipmentsList_.push_back(made);
    }
    SaveSection(ArchiveSection::ePaidOffers);
    if (isWanted) analytics::TrackEvent("ShowGameGift", "text,composite_equip");
}

// Matches by table and row, so any like piece removes the offer. Taking the pointer by value keeps
// the record alive when the list's own pointer is erased.
void EquipmentBag::RemovePaymentEquipment(Piece piece) {
    if (!piece) return;
    const auto offer = std::ranges::find_if(mPaymentEquipmentsList_, IsLike(*piece));
    if (offer != mPaymentEquipmentsList_.end()) mPaymentEquipmentsList_.erase(offer);
    SaveSection(ArchiveSection::ePaidOffers);
    UI_Manager::Refresh("UpdateEquipUI");
    UI_Manager::Refresh("RefreshForgeListView");
}
