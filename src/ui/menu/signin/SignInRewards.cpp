/*
 * Pays out and shows what the sign-in gives. A caller brings a list of goods, its own or one from
 * LocalRewards, and hands it to Present with the reason; the stamp animation is separate and
 * touches no goods.
 */
#include "ui/menu/signin/SignInRewards.h"

#include "data/items/ItemData.h"
#include "engine/animation/tween/Tween.h"
#include "game/Facets.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"

namespace {

constexpr float kStampScale = 3.f;
constexpr float kStampSeconds = 0.3f;
constexpr float kStampFadeSeconds = 0.15f;

}  // namespace

SharedList<BaseItemData> sign_in::LocalRewards(const std::shared_ptr<ItemData>& item) {
    if (!item) return {};
    if (!item->IsRandomItem()) return {item};
    // The rolled list is refilled by the next roll, so it is copied.
    if (const auto rolled = item->GetRandomList()) return *rolled;
    // A random item without a rolled list gives nothing, and Present then returns without a
    // pop-up.
    return {};
}

void sign_in::Present(const SharedList<BaseItemData>& rewards, std::string_view reason) {
    if (rewards.empty()) return;
    Manager<CollectPopUps>().ShowGotItemPop(rewards, std::string(reason));
    for (const auto& record : rewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        // Equipment and other records that are not items appear in the pop-up but are not
        // reported.
        if (!item) continue;
        // Gems and gold are reported twice: by their own event here and by the general goods event
        // below.
        if (item->mItemType_ == ItemType::eDiamond)
            analytics::TrackOwnEvent("Signin_gems", "value," + ToText(item->mCount_));
        if (item->mItemType_ == ItemType::eGold)
            analytics::TrackOwnEvent("Signin_coins", "value," + ToText(item->mCount_));
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "signin_reward", item->mCount_, false,
                                                          false);
    }
}

void sign_in::PlayStamp(Component& owner, const Handle<CanvasGroup>& stamp) {
    if (!stamp) return;
    const Handle<Node> node(&stamp->GetNode());
    // The start values are set before the tweens, which run to 1 from there. The fade ends at 0.15
    // s, halfway through the 0.3 s shrink, so the stamp is fully opaque while it still lands.
    stamp->SetAlpha(0.f);
    node->SetLocalScale(Vec3(kStampScale));
    Tween(&owner).Scale(node, 1.f, kStampSeconds).SetEase(Ease::eInSine);
    Tween(&owner).Fade(stamp, 1.f, kStampFadeSeconds);
}
