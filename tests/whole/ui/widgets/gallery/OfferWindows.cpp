// How the paid offers open their windows, for the gallery.

#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/SupplyOffers.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/sync/OfferLists.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "support/game/NewPlayer.h"
#include "support/player/Journey.h"
#include "tables/Weapon.h"
#include "ui/shop/offers/UI_OfferGift_Custom.h"
#include "ui/shop/offers/UI_OfferGift_Custom_Selected.h"
#include "ui/shop/offers/UI_OfferGift_RemotePack.h"
#include "ui/shop/offers/UI_OfferGift_YouNeed.h"
#include "ui/shop/offers/UI_OfferGift_YouNeed_Fuse.h"
#include "ui/shop/offers/UI_SelfSelectRewards.h"
#include "ui/shop/offers/UpgradeMaterialOffers.h"
#include "ui/shop/offers/ValuePacks.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// A custom gift that runs for another day and a bit, as the server gives it at login.
void RunCustomGift() {
    auto gift = std::make_shared<CustomGift>();
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    gift->set_starttime(now - uint64_t{3600} * 1000);
    gift->set_endtime(now + uint64_t{90061} * 1000);
    gift->set_customgiftid(1);
    Running<TimedOffers>().mCustomGift_ = gift;
}

/// The play page's pick of the flash sale: the gold need at the first tier, with two pieces chosen. A sale that the
/// play page already counts down keeps its start, so that the window and the page's button read one time left.
void PickFlashSale() {
    UserDistinctOffer& state = Manager<UserDistinctOffer>();
    state.UD_RecordIndex1_ = 2;
    state.UD_RecordIndex2_ = 0;
    if (state.UD_RecordTimestamp_ <= 0) state.UD_RecordTimestamp_ = Calendar::GetTimeStamp(false);
    state.UD_BoughtIndexBit_ = 0;
    state.UD_SelectedEquipDic_.clear();
    state.UD_SelectedEquipDic_[0] = {.index = 0, .count = 10};
    state.UD_SelectedEquipDic_[1] = {.index = 2, .count = 5};
}

void CloseBoth(Journey&, const Handle<Node>&) {
    const auto windows = UI_Manager::GetInstance();
    windows->RemoveWindowByName(UI_OfferGift_Custom_Selected::kName, true, 0.f);
    windows->RemoveWindowByName(UI_OfferGift_Custom::kName, true, 0.f);
}

}  // namespace

// The shop's custom gift card, tapped while the gift runs: three packs with empty slots.
const AddToGallery kCustomGift{"UI_OfferGift_Custom", {.before = RunCustomGift}};

// A slot of the first pack tapped: its options, nothing chosen yet.
const AddToGallery kCustomGiftChoice{
    "UI_OfferGift_Custom_Selected",
    {.before = RunCustomGift,
     .open =
         [](Journey& game) {
             UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_OfferGift_Custom::kName);
             game.RunSeconds(0.5);
             game.Tap("UI_OfferGift_Custom/Item_Select");
             game.RunSeconds(0.2);
             return UI_Manager::GetInstance()->GetWindow(UI_OfferGift_Custom_Selected::kName);
         },
     .close = CloseBoth}};

// A boost pack's choice of its piece, the third of three chosen.
const AddToGallery kSelfSelect{
    "UI_SelfSelectRewards", {.open = [](Journey&) {
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_SelfSelectRewards>(UI_SelfSelectRewards::kName);
        window->SetData(
            {BaseItemData::CreateBaseItem<BaseEquipmentData>(2, 3),
             BaseItemData::CreateBaseItem<BaseEquipmentData>(3, 3), ItemData::Create(ItemType::eKeyEpic, 2)},
            "Boost Pack", [](int) {}, 2);
        return Handle<Node>(&window->GetNode());
    }}};

// The flash sale as the play page pops it, with the player's own pack half chosen.
const AddToGallery kFlashSale{"UI_OfferGift_FlashSale", {.before = PickFlashSale}};

// The play page's supply button with a rare supply prepared: the weapon and armour that the player lacks.
const AddToGallery kRareSupply{"UI_OfferGift_YouNeed", {.open = [](Journey&) {
                                   SupplyOffers& supply = Manager<SupplyOffers>();
                                   supply.mEquipSupplyType_ = 1;
                                   supply.SetBlueEquipSupplyData();
                                   const auto window = UI_OfferGift_YouNeed::Open();
                                   window->ShowBlueEquipSupply();
                                   return Handle<Node>(&window->GetNode());
                               }}};

// A purple weapon of which the bag holds two, offered as the third of its forge.
const AddToGallery kFuseOffer{
    "UI_OfferGift_YouNeed_Fuse", {.open = [](Journey&) {
        const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(
            tables::Weapon::kTable.number, NewPlayer::Row(tables::Weapon::kTable, "PulsePurple"), 1));
        piece->mPaymentTime_ = Calendar::GetTimeStamp(false);
        const auto window = UI_OfferGift_YouNeed_Fuse::Open(piece);
        return Handle<Node>(&window->GetNode());
    }}};

// An upgrade short of gold with a remote pack configured: gems and a golden key.
const AddToGallery kRemotePack{"UI_OfferGift_RemotePack", {.open = [](Journey&) {
                                   const auto window =
                                       UI_OfferGift_RemotePack::Open(BehaviourOffers::RemotePackage{162, {}, 1});
                                   return Handle<Node>(&window->GetNode());
                               }}};

// The play page's material button with a weapon's offer stored: the pack of level 20.
const AddToGallery kMaterialPack{
    "UI_OfferGift_UpgradeMaterial_Equip", {.open = [](Journey&) {
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_UpgradeMaterial_Equip>(
            UI_OfferGift_UpgradeMaterial_Equip::kName);
        window->InitWithData(GoodType::eWeapon, 20, false);
        return Handle<Node>(&window->GetNode());
    }}};

// The plane upgrade window's gift a moment after an upgrade: the second pack for the current plane.
const AddToGallery kPlaneGiftPack{"UI_OfferGift_UpgradeMaterial_Plane", {.open = [](Journey&) {
                                      const auto window = UI_OfferGift_UpgradeMaterial_Plane::Open(
                                          Running<Roster>().GetPlayerPlaneData(), GiftType::eGt_two);
                                      return Handle<Node>(&window->GetNode());
                                  }}};

// The play page's level pack button of a player who has just reached level 40, an epic piece still to choose. The
// gallery's player goes back to its own level afterwards, and the pack stops.
const AddToGallery kLevelPack{
    "UI_OfferGift_LevelPack",
    PutBackAfter({.before =
                      [] {
                          Running<PlayerProgress>().mRankLevel_ = 39;
                          UI_Manager::Refresh("TopBar_RefreshRankInfo");
                          Manager<GiftOffers>().mCurlevelGiftIndex_ = 40;
                          Manager<GiftOffers>().mCurlevelGiftStartTime_ = Calendar::GetTimeStamp(false);
                      }},
                 [] {
                     GiftOffers& offers = Manager<GiftOffers>();
                     const auto putBack = KeepAsIs(Running<PlayerProgress>().mRankLevel_, offers.mCurlevelGiftIndex_,
                                                   offers.mCurlevelGiftStartTime_);
                     return [putBack] {
                         putBack();
                         UI_Manager::Refresh("TopBar_RefreshRankInfo");
                     };
                 })};

// The third login day's pack, which runs for its window alone.
const AddToGallery kLoginPack{
    "UI_OfferGift_LoginPack",
    PutBackAfter({.before =
                      [] {
                          Manager<GiftOffers>().mCurLoginGiftIndex_ = 3;
                          Manager<GiftOffers>().mCurLoginGiftStartTime_ = Calendar::GetTimeStamp(false);
                      }},
                 [] {
                     GiftOffers& offers = Manager<GiftOffers>();
                     return KeepAsIs(offers.mCurLoginGiftIndex_, offers.mCurLoginGiftStartTime_);
                 })};

// A payer who failed stage 8 twice, for this window alone.
const AddToGallery kBoostPack{"UI_OfferGift_BoostPack",
                              PutBackAfter({.before =
                                                [] {
                                                    FailureOffer& offer = Manager<FailureOffer>();
                                                    offer.mCurStageFailedGiftIndex_ = 8;
                                                    offer.mCurStageFailedGiftPayTag_ = true;
                                                    offer.mCurStageFailedGiftStartTime_ = Calendar::GetTimeStamp(false);
                                                }},
                                           [] {
                                               FailureOffer& offer = Manager<FailureOffer>();
                                               return KeepAsIs(offer.mCurStageFailedGiftIndex_,
                                                               offer.mCurStageFailedGiftPayTag_,
                                                               offer.mCurStageFailedGiftStartTime_);
                                           })};

// The play page's free-configuration button, with the once-only pack of gems and keys.
const AddToGallery kLastChance{
    "UI_OfferGift_LastChance", {.open = [](Journey&) {
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_LastChance>(
            UI_OfferGift_LastChance::kName);
        window->InitWithData(BehaviourOffers::RemotePackage{
            163, {ItemData::CreateDiamondItem(130), ItemData::Create(ItemType::eKeyGood, 2)}, 1});
        return Handle<Node>(&window->GetNode());
    }}};

// The large super-value pack as the server sends it.
const AddToGallery kSuperValue{"UI_OfferGift_SuperValue", {.before = [] {
                                   auto& list = Running<OfferLists>().mSuperValueGiftsList;
                                   list.clear();
                                   for (int i = 0; i < 3; ++i) {
                                       auto pack = std::make_shared<KAC>();
                                       pack->set_payid(36);
                                       pack->set_gold(20000);
                                       pack->set_diamond(500);
                                       GoodsItem& keys = *pack->add_goods();
                                       keys.set_itemid(11 * 10000 + static_cast<int>(ItemType::eKeyEpic));
                                       keys.set_count(3);
                                       list.push_back(std::move(pack));
                                   }
                               }}};
