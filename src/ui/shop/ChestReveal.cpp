/*
 * Places pooled effects in a panel, checks drawn pieces against the player's wish, and books a
 * chest reply whether or not its panel still exists. TakeReply stores the wish that came with the
 * reply in BoxLuck, and CheckWish reads it from there, so a reply has to be taken up before its
 * pieces are checked. A met wish is only flagged in HangarRequests; OpenTenSAComponent::OfferMore
 * later turns that flag into a tip.
 */
#include "ui/shop/ChestReveal.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/rules/BoxDraw.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/HangarRequests.h"
#include "game/state/Storage.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/Tips.h"

namespace chest_reveal {
namespace {

/// A wish is met by its own row or by up to this many rows below it.
constexpr int kWishRows = 3;

}  // namespace

// The parent is set first, so position and scale are local to it. Rotation is left as the pool
// delivers it; a caller that needs a fixed one sets it afterwards.
Handle<Node> FromPool(std::string_view prototype, Handle<Node> parent, Vec3 at, float scale) {
    const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject(prototype);
    const Handle<Node> copy = source ? PoolManager::GetInstance()->GetPoolObject(source) : nullptr;
    if (!copy) return {};
    copy->SetParent(parent, Keep::eLocal);
    copy->SetLocalPosition(at);
    copy->SetLocalScale(Vec3(scale));
    return copy;
}

void CheckWish(std::span<const std::shared_ptr<BaseEquipmentData>> pieces, int opens) {
    const int wish = Manager<BoxLuck>().mWishIndex_;
    if (wish == 0) return;
    UserDistinctOffer& counts = Manager<UserDistinctOffer>();
    counts.UD_OpenWishBoxTimes_ += opens;
    const int wishedRow = wish % 1000;
    for (const auto& piece : pieces) {
        // A wish packs table and row as table * 1000 + row: 3012 means table 3, row 12, which rows
        // 9 to 12 meet.
        if (!piece || piece->mDataTypeIndex_ != wish / 1000) continue;
        const int row = piece->mDataIndex_;
        if (row < wishedRow - kWishRows || row > wishedRow) continue;
        Manager<HangarRequests>().mReadyToShowWishOver_ = true;
        if (row == wishedRow) counts.UD_OpenWishBoxTimes_ = 0;
        break;
    }
    // Saved without a match too, since the count has already grown by the opens.
    SaveSection(ArchiveSection::eUserDistinct);
}

// The glow names are literals, so the returned view stays valid when an animation callback keeps
// it.
QualityLook LookOf(QualityType quality) {
    switch (quality) {
        case QualityType::eWhite:
            return {"BoxFlopGlowWhiteParticle", GD_ID_MainOption_Se_BoxEquipShow1_String};
        case QualityType::eGreen:
            return {"BoxFlopGlowGreenParticle", GD_ID_MainOption_Se_BoxEquipShow2_String};
        case QualityType::eBlue:
            return {"BoxFlopGlowBlueParticle", GD_ID_MainOption_Se_BoxEquipShow3_String};
        case QualityType::ePurple:
            return {"BoxFlopGlowPurpleParticle", GD_ID_MainOption_Se_BoxEquipShow4_String};
        // Yellow and orange share purple's sound and differ only in the glow.
        case QualityType::eYellow:
            return {"BoxFlopGlowYellowParticle", GD_ID_MainOption_Se_BoxEquipShow4_String};
        case QualityType::eOrange:
            return {"BoxFlopGlowGoldenParticle", GD_ID_MainOption_Se_BoxEquipShow4_String};
        default:
            return {"BoxFlopGlowWhiteParticle", GD_ID_MainOption_Se_BoxEquipShow4_String};
    }
}

void StoreWish(int wish, int wishRate) {
    BoxLuck& luck = Manager<BoxLuck>();
    luck.mWishIndex_ = wish;
    luck.mWishrRateCount_ = wishRate;
    SaveSection(ArchiveSection::eOtherInfo);
}

bool TakeReply(bool broughtPieces, int wish, int wishRate) {
    if (!broughtPieces) {
        Running<Tips>().ShowTips(Tips::kSilentTip);
        return false;
    }
    StoreWish(wish, wishRate);
    return true;
}

void KeepUnshown(ItemType paidWith, int price, std::span<const std::shared_ptr<BaseEquipmentData>> pieces) {
    Running<Storage>().ConsumeStorageItem(paidWith, price, true);
    for (const auto& piece : pieces) Running<Storage>().AddBaseItemToStorage(piece, true);
}

}  // namespace chest_reveal
