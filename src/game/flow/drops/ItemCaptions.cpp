/*
 * Shows the names of picked-up items over the plane, spaced out in time so that items taken
 * together do not start on top of each other. Each pick-up is copied into a queue, and a single
 * routine empties it with a gap of 0.15 seconds between captions. A caption is a pooled text that
 * shrinks into place, rises, fades and then returns itself to the pool, so several can be on
 * screen at once.
 */
#include "game/flow/drops/ItemCaptions.h"

#include "battle/field/ItemObject.h"
#include "battle/objects/PooledEffect.h"
#include "data/items/BaseItemData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/effects/BattleTexts.h"

namespace {

constexpr float kGapSeconds = 0.15f;
constexpr float kFirstScale = 1.7f;
constexpr float kFinalScale = 0.8f;
constexpr float kPopSeconds = 0.35f;
constexpr float kFadeSeconds = 1.2f;
constexpr float kBadgeSeconds = 0.8f;
constexpr float kRise = 0.07f;

void ShowBadge(Handle<Node> badge, bool isFirstReward) {
    badge->SetActive(isFirstReward);
    if (!isFirstReward) return;
    const Handle<Graphic> label = badge->GetComponent<Graphic>();
    Tween(badge).Fade(label, 0.f, kFadeSeconds).Delay(kBadgeSeconds).OnComplete([label] { label->SetAlpha(1.f); });
}

}  // namespace

void ItemCaptions::EnqueueGetItem(ItemObject& pickup) {
    mPopGettedQueue.push_back({pickup.mItem_->mName_(), pickup.mIsFirstReward_, pickup.GetNode()});
    // A routine that is already running finds the new entry in its loop; a second one would break
    // the spacing. It also waits after the last caption, so a pick-up within that gap still keeps
    // its distance.
    if (!mCaptionRoutine_.IsRunning()) mCaptionRoutine_ = Host().StartRoutine(DoPopGettedItemLogic());
}

Routine ItemCaptions::DoPopGettedItemLogic() {
    while (!mPopGettedQueue.empty()) {
        const Caption caption = std::move(mPopGettedQueue.front());
        mPopGettedQueue.pop_front();
        Show(caption);
        co_await Seconds(kGapSeconds);
    }
}

void ItemCaptions::Show(const Caption& caption) {
    const Handle<Node> anchor = plane::GetNode() ? plane::GetNode() : caption.pickup;
    if (!anchor) return;
    const Handle<Node> node = Manager<BattleTexts>().GetBattleEffectTextObjectAndAddToEffectCanvas(
        *anchor, caption.name, BeAttackEffectType::eItemName, caption.isFirstReward);
    if (!node) return;

    // Replaces the scale of 0 that the text arrives with, so that it shrinks from 1.7 to 0.8
    // instead of growing.
    node->SetLocalScale(Vec3(kFirstScale));
    ShowBadge(node->Find("FirstReward"), caption.isFirstReward);
    const Handle<Graphic> label = node->GetComponent<Graphic>();
    // Inserted at 0, the rise spans both appended steps: 0.35 + 1.2 = 1.55 seconds.
    Tween(node)
        .Append(Tween(node).Scale(node, kFinalScale, kPopSeconds))
        .Append(Tween(node).Fade(label, 0.f, kFadeSeconds))
        .Insert(0.f, Tween(node).Move(node, kUp * kRise, kPopSeconds + kFadeSeconds).Relative())
        .OnComplete([node, label] {
            // The label is reused, so it must go back opaque.
            label->SetAlpha(1.f);
            PooledEffect::Store(node);
        });
}
