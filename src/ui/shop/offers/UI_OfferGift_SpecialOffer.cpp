/*
 * Sells two packs singly or together, in a layout that follows what the player already owns. Draw
 * reads both purchase flags: with neither pack bought it shows the pair and their bundle, with one
 * bought only the other, and with both it closes the window. On the way it fills the products and
 * reward lists that the buy buttons read when tapped, and a payment for either single pack runs it
 * again. Gold passes through ConvertGold first, so the figures shown and the rewards sold come
 * from the same converted lists.
 */
#include "ui/shop/offers/UI_OfferGift_SpecialOffer.h"

#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/text/Text.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/state/Storage.h"
#include "game/sync/IdleGold.h"
#include "protocol/common/Items.pb.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

using enum ChargeType;

constexpr int kItemTable = 11;
// ConvertGold both recognises gold by this row and builds its replacement from it, so the two uses
// must agree.
constexpr int kGoldRow = 4;

// Returns the first match and doesn't add up: entries of 60 and 40 gems give 60. Without a match,
// or with rewards that aren't ItemData, the result is 0.
int CountOf(const SharedList<BaseItemData>& rewards, ItemType type) {
    for (const auto& reward : rewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        if (item && item->mItemType_ == type) return item->mCount_;
    }
    return 0;
}

int GoldOf(const SharedList<BaseItemData>& rewards) {
    return CountOf(rewards, ItemType::eGold);
}

/// A good's tile takes the frame of the pack's reward of its kind, as every pack frames its goods.
void FrameTile(const Handle<Node>& tile, const SharedList<BaseItemData>& rewards, ItemType type) {
    // A missing tile or image is skipped, and a pack without a reward of this kind leaves the
    // layout's frame as it is.
    const Handle<Image> frame = tile ? tile->GetComponent<Image>() : Handle<Image>();
    if (!frame) return;
    for (const auto& reward : rewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        if (item && item->mItemType_ == type) return ItemLook::ShowRewardFrame(*frame, *item);
    }
}

/// The headline tile of a pack's card: its gold, or its epic keys.
void FrameHeadline(const Handle<Node>& card, const SharedList<BaseItemData>& rewards, ItemType type) {
    if (card) FrameTile(card->Find("Tile"), rewards, type);
}

/// A pack's gems beside its headline figure, or nothing where it holds none.
void ShowGems(const View<Node>& gems, const SharedList<BaseItemData>& rewards) {
    if (!gems) return;
    const int count = CountOf(rewards, ItemType::eDiamond);
    // A count of 0 hides the whole node, which is how callers clear it: they pass an empty list.
    gems->SetActive(count > 0);
    FrameTile(Handle<Node>(gems.Get()), rewards, ItemType::eDiamond);
    if (const Handle<Node> label = gems->Find("Count"))
        if (const auto text = label->GetComponent<Text>()) text->SetText(Counts::TileCountText(count));
}

/// Pack A's name counts its gold, which its minutes of income come to, and its gems.
void NameGoldPack(const Handle<Node>& card, const SharedList<BaseItemData>& rewards) {
    const Handle<Node> name = card ? card->FindDescendant("Desc") : Handle<Node>();
    const Handle<Text> text = name ? name->GetComponent<Text>() : Handle<Text>();
    if (!text) return;
    // Gold is a mass noun; the gems are the figure that the words agree with.
    const int gems = CountOf(rewards, ItemType::eDiamond);
    // The pattern is chosen before Format fills it in. Gold is the first argument and gems the
    // second, an order the pattern's placeholders depend on.
    text->SetPattern(ItemLook::CountedFormatOf(text, gems));
    text->Format(Counts::CountText(GoldOf(rewards)), Counts::CountText(gems));
}

}  // namespace

std::shared_ptr<BaseItemData> UI_OfferGift_SpecialOffer::ConvertGold(const std::shared_ptr<BaseItemData>& reward) {
    // Anything but gold comes back as the same pointer, null included.
    if (!reward || reward->mBaseItemType_ != BaseItemType::eItem || reward->mDataIndex_ != kGoldRow) return reward;
    // Builds a new item instead of changing the product's. The product's count stays in minutes,
    // so the next Draw can convert it again; converted in place, the gold amount would be taken
    // for minutes the second time.
    return Storage::CreateBaseItem(kItemTable, kGoldRow,
                                   Running<IdleGold>().CalculateTimeGoldCount(reward->mCount_, true));
}

void UI_OfferGift_SpecialOffer::Init() {
    Listen("PaymentResultWithPayload", [this](const std::string& payId) {
        const int type = offer::ChargeTypeOf(offer::LenientPayId(payId));
        // After a single pack Draw decides from the flags whether the other pack is left to offer.
        // The bundle leaves nothing to offer, so it closes directly.
        if (type == static_cast<int>(eSpecialGift2) || type == static_cast<int>(eSpecialGift3New)) Draw();
        if (type == static_cast<int>(eSpecialGift2_3)) Close(true);
    });
    const auto close = offer::CloseAction(*this, offer::CloseForm::ePlain, false);
    offer::WireClose(*this, {Btn_Close.Get(), Btn_Close2.Get()}, Panel.Get(), close);
    // The handlers read the members at the tap, so a redraw that replaces products and lists needs
    // no new wiring.
    if (Btn_BuySpecialOffer_A) Btn_BuySpecialOffer_A->OnClick.Add(this, [this] { Buy(mChargeData2, rewards2); });
    if (Btn_BuySpecialOffer_B) Btn_BuySpecialOffer_B->OnClick.Add(this, [this] { Buy(mChargeData3, rewards3); });
    if (Btn_Buy) Btn_Buy->OnClick.Add(this, [this] { Buy(mChargeData2_3, rewards2_3); });
    // Only one of these two cards is visible at a time, so both buttons can share one product and
    // one list.
    for (Button* another : {Btn_BuyOfferAnother2.Get(), Btn_BuyOfferAnother3.Get()}) {
        if (another) another->OnClick.Add(this, [this] { Buy(mChargeDataAnother, rewardsAnother); });
    }
    Draw();
}

void UI_OfferGift_SpecialOffer::Buy(const std::shared_ptr<ChargePointInfo>& product,
                                    const SharedList<BaseItemData>& rewards) const {
    // The product is null when its lookup in Draw found nothing; the tap then does nothing.
    if (!product) return;
    offer::BuyWithRewards(product->payID, rewards, offer::IndexField::ePlane);
}

void UI_OfferGift_SpecialOffer::Draw() {
    const Purchases& purchases = Running<Purchases>();
    const bool boughtA = purchases.IsPayed_Old(eSpecialGift2);
    const bool boughtB = purchases.IsPayed_Old(eSpecialGift3New);
    if (boughtA && boughtB) return Close(true);
    // Exactly one pack is bought here. With A bought, SpecialOffer_2 is hidden, SpecialOffer_3
    // shown, and eSpecialGift3New becomes the product on offer.
    if (boughtA != boughtB) {
        Popup_SO_1.SetActive(false);
        Popup_SO_2.SetActive(true);
        SpecialOffer_2.SetActive(!boughtA);
        SpecialOffer_3.SetActive(!boughtB);
        mChargeDataAnother = purchases.GetChargeInfoByType(boughtA ? eSpecialGift3New : eSpecialGift2);
        // Cleared ahead of the null check, so a failed lookup can't leave old rewards in the list.
        rewardsAnother.clear();
        if (!mChargeDataAnother) return;
        Text* price = boughtA ? PriceAnother3.Get() : PriceAnother2.Get();
        if (price) price->SetText(mChargeDataAnother->price_real);
        for (const auto& reward : mChargeDataAnother->rewards) rewardsAnother.push_back(ConvertGold(reward));
        // Only pack A's card has a gold figure and a name that counts gold; pack B's headline is
        // its epic keys.
        if (!boughtA && TextGoldCount2) TextGoldCount2->SetText(Counts::TileCountText(GoldOf(rewardsAnother)));
        if (!boughtA) NameGoldPack(*SpecialOffer_2, rewardsAnother);
        FrameHeadline(boughtA ? *SpecialOffer_3 : *SpecialOffer_2, rewardsAnother,
                      boughtA ? ItemType::eKeyEpic : ItemType::eGold);
        ShowGems(boughtA ? Gems3 : Gems2, rewardsAnother);
        return;
    }
    // Tracked only for the layout with both packs; the branch for a single remaining pack has
    // returned by now.
    offer::Track("ShowGameGift", "text,discount_pack23_show");
    Popup_SO_1.SetActive(true);
    Popup_SO_2.SetActive(false);
    mChargeData2 = purchases.GetChargeInfoByType(eSpecialGift2);
    mChargeData3 = purchases.GetChargeInfoByType(eSpecialGift3New);
    mChargeData2_3 = purchases.GetChargeInfoByType(eSpecialGift2_3);
    // Draw can run more than once, and the loops below append, so without clearing a second run
    // would double the rewards.
    rewards2.clear();
    rewards3.clear();
    rewards2_3.clear();
    if (mChargeData2) {
        if (PriceA) PriceA->SetText(mChargeData2->price_real);
        for (const auto& reward : mChargeData2->rewards) {
            rewards2.push_back(ConvertGold(reward));
            // The bundle is put together from the two packs and shares their converted items. If A
            // holds two rewards and B three, it has five, A's first.
            rewards2_3.push_back(rewards2.back());
        }
        if (TextGoldCount) TextGoldCount->SetText(Counts::TileCountText(GoldOf(rewards2)));
        if (Popup_SO_1) NameGoldPack(Popup_SO_1->FindDescendant("Pack_A"), rewards2);
        if (Popup_SO_1) FrameHeadline(Popup_SO_1->FindDescendant("Pack_A"), rewards2, ItemType::eGold);
    }
    // Stands outside the check on purpose of the empty case: without a product the list is empty
    // and the gem tile is hidden.
    ShowGems(GemsA, rewards2);
    if (mChargeData3) {
        if (PriceB) PriceB->SetText(mChargeData3->price_real);
        for (const auto& reward : mChargeData3->rewards) {
            rewards3.push_back(ConvertGold(reward));
            rewards2_3.push_back(rewards3.back());
        }
        if (Popup_SO_1) FrameHeadline(Popup_SO_1->FindDescendant("Pack_B"), rewards3, ItemType::eKeyEpic);
    }
    ShowGems(GemsB, rewards3);
    // Only the prices come from the bundle's product; its own reward list isn't read here.
    if (mChargeData2_3) {
        if (Text_OriginalPrice) Text_OriginalPrice->SetText(mChargeData2_3->price_origin);
        if (PriceAll) PriceAll->SetText(mChargeData2_3->price_real);
    }
}

REGISTER_CLASS(UI_OfferGift_SpecialOffer, OfferWindow);
