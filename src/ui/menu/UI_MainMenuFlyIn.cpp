// The two small animations that show where new things went: rewards into the equipment tab, keys into their counters.

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/BaseItemData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/pools/PoolManager.h"
#include "framework/ui/paging/HVPageView.h"
#include "game/flow/score/BattleScore.h"
#include "game/session/Counts.h"
#include "game/state/Storage.h"
#include "ui/menu/MenuQueries.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/items/RecordViews.h"

namespace {

constexpr float kFlyToTabSeconds = 0.8f;
constexpr float kTabShakeSeconds = 0.3f;
constexpr float kTabShakeStrength = 5.f;
constexpr int kFlyingOrder = 100;
/// Cells and keys burst out to a random point of a square this wide around their start.
constexpr int kBurstSpread = 140;
constexpr float kBubbleSeconds = 0.3f;
constexpr float kKeyPopSeconds = 0.2f;
constexpr float kKeyHoldSeconds = 0.3f;
constexpr float kKeyFlySeconds = 0.5f;
constexpr float kKeyShrinkAt = 0.5f;
constexpr float kKeyShrinkSeconds = 0.4f;
constexpr float kKeyShrunk = 0.33f;
constexpr float kNextKeySeconds = 0.1f;
constexpr float kBubbleStaySeconds = 1.f;

// Half the spread is taken off to centre the square on the start: a draw of 0 gives -70, a draw of
// 70 gives 0.
Vec3 BurstOffset() {
    const int x = Random::Range(0, kBurstSpread) - kBurstSpread / 2;
    const int y = Random::Range(0, kBurstSpread) - kBurstSpread / 2;
    return {static_cast<float>(x), static_cast<float>(y), 0.f};
}

/// A view of the record, from its pool, that shows only the picture.
Handle<Node> FlyingCell(const std::shared_ptr<BaseItemData>& record) {
    // The equipment test has to come first, since an equipment record is a BaseItemData too and
    // would otherwise get the plain item's view. Clicks are turned off because the cell is just a
    // picture in flight.
    if (std::dynamic_pointer_cast<BaseEquipmentData>(record)) {
        const Handle<ItemEquip> cell = RecordViews::CreateEquipmentOrItem<ItemEquip>(record);
        if (!cell) return nullptr;
        cell->SetBackgroundVisible(false);
        cell->SetClickEnable(false);
        return Handle(&cell->GetNode());
    }
    const Handle<ItemNormal> cell = RecordViews::CreateEquipmentOrItem<ItemNormal>(record);
    if (!cell) return nullptr;
    cell->SetBackgroundVisible(false);
    cell->SetClickEnable(false);
    cell->SetCountShow(false);
    return Handle(&cell->GetNode());
}

}  // namespace

// Sends one cell per record from StartPos out to a random point and then into the equipment tab,
// which shakes on each landing. With addToStorage the records are also stored here.
void UI_MainMenu::ShowItemFlyToStorageEffect(const std::vector<std::shared_ptr<BaseItemData>>& items,
                                             bool addToStorage) {
    const Handle<Node> equipIcon = mIconObjList.size() > kEquipPage ? mIconObjList[kEquipPage] : nullptr;
    if (equipIcon) EquipIconOriginPosition = equipIcon->LocalPosition();
    for (const auto& record : items) {
        if (!record) continue;
        // Stored before the cell is made, so a record that gets no view still reaches the storage.
        if (addToStorage) Running<Storage>().AddBaseItemToStorage(record, true);
        const Handle<Node> cell = FlyingCell(record);
        if (!cell) continue;
        if (const Handle<Canvas> canvas = StartPos->GetComponent<Canvas>()) {
            canvas->SetSortingLayer("UI_TopMost");
            canvas->SetSortingOrder(kFlyingOrder);
        }
        cell->SetParent(*StartPos, Keep::eLocal);
        // With the pivot in the middle the cell grows from its centre and not from an edge.
        if (const Handle<UiRect> rect = cell->GetComponent<UiRect>()) rect->SetPivot(Vec2(0.5f));
        cell->SetLocalPosition({0.f, 0.f, 99.f});
        cell->SetLocalScale(Vec3(0.f));
        // A different time for each cell keeps a batch from moving and landing as one.
        const float seconds = Random::Range(0.3f, 0.7f);
        const Vec3 burst = BurstOffset();
        // The tab's resting place is copied into the callbacks, so they put the icon back there
        // whatever the field holds when they run.
        const Vec3 origin = EquipIconOriginPosition;
        // Growing and bursting out both start at 0, and the flight to the tab follows. With a draw
        // of 0.5 seconds the cell lands at 0.5 + 0.8 = 1.3 seconds and goes back to its pool.
        Tween(this)
            .Append(Tween(this).Scale(cell, 1.f, seconds).SetEase(Ease::eOutSine))
            .Insert(0.f, Tween(this).MoveLocal(cell, burst, seconds))
            .Append(Tween(this).Move(cell, FlyPos_Tab_Equip->Position(), kFlyToTabSeconds).SetEase(Ease::eInOutSine))
            .AppendCallback([this, cell, equipIcon, origin] {
                if (cell) PoolManager::GetInstance()->StoreObject(cell);
                if (!equipIcon) return;
                Tween(this)
                    .ShakePosition(equipIcon, Vec3(kTabShakeStrength), kTabShakeSeconds,
                                   {.vibrato = 10, .randomness = 90.f, .fadeOut = true})
                    .OnComplete([equipIcon, origin] {
                        // Several cells may shake the icon at overlapping times, so it is set back
                        // outright and cannot drift from its place.
                        if (equipIcon) equipIcon->SetLocalPosition(origin);
                    });
            });
    }
}

// The counter starts at what was held before the flying keys came, and each landing adds one.
// Holding 5 with 2 in flight shows 3 and ends at 5. Holding 1 with 2 in flight would give -1 and
// is shown as 0. The group is hidden when there is nothing held and nothing to fly.
void UI_MainMenu::ShowKeyCounter(Handle<Node> group, Handle<Text> text, int held, int toFly, int& shown) {
    shown = held - toFly;
    bool hidden;
    if (shown < 0) {
        shown = 0;
        hidden = toFly < 1;
    } else {
        hidden = toFly <= 0 && shown == 0;
    }
    group->SetActive(!hidden);
    if (!hidden) text->SetText(Counts::TileCountText(shown));
}

void UI_MainMenu::FlyKey() {
    // A running effect is still counting down EpicCount and GoodCount, so a new call must not
    // overwrite them.
    if (isFlying) return;
    const BattleScore& score = Manager<BattleScore>();
    EpicCount = score.FlyEpicCount;
    GoodCount = score.FlyGoodCount;
    ShowKeyCounter(*Group_Epic, *Text_EpicNum, menu::HeldCount(static_cast<int>(ItemType::eKeyEpic)), EpicCount,
                   EpicShowCount);
    ShowKeyCounter(*Group_Good, *Text_GoodNum, menu::HeldCount(static_cast<int>(ItemType::eKeyGood)), GoodCount,
                   GoodShowCount);
    StartRoutine(ShowFlyKeyEffect(), "ShowFlyKeyEffect");
}

Routine UI_MainMenu::ShowFlyKeyEffect() {
    isFlying = true;
    co_await NextFrame();
    Tween(this).Scale(*KeyBubble, 1.f, kBubbleSeconds).SetEase(Ease::eOutSine);
    // The total is read once, while the loop body takes each key off its own count; both reach
    // zero together.
    for (int total = EpicCount + GoodCount; total > 0; --total) {
        // When one kind has run out the other is taken; while both remain, each has an even
        // chance.
        const bool epic = GoodCount < 1 ? true : EpicCount < 1 ? false : Random::Range(0, 2) == 0;
        const Handle<Node> image = epic ? *FlyKey_Epic : *FlyKey_Good;
        const Handle<Node> counter = epic ? *Group_Epic : *Group_Good;
        (epic ? EpicCount : GoodCount) -= 1;
        // Each key is a copy of its template, because a new one starts every 0.1 seconds while the
        // earlier ones are still in the air.
        const Handle<Node> key = Instantiate(*image, image->Parent());
        key->SetLocalPosition(KeyFlyPosCenter->LocalPosition() + BurstOffset());
        key->SetLocalScale(Vec3(0.f));
        key->SetActive(true);
        // The pop, the hold and the flight add up to 0.2 + 0.3 + 0.5 = 1 second. The shrinking is
        // laid over the flight, from 0.5 to 0.9 seconds.
        Tween(this)
            .Append(Tween(this).Scale(key, 1.f, kKeyPopSeconds).SetEase(Ease::eOutBack))
            .AppendInterval(kKeyHoldSeconds)
            .Append(Tween(this).MoveLocal(key, counter->LocalPosition(), kKeyFlySeconds).SetEase(Ease::eInOutSine))
            .Insert(kKeyShrinkAt, Tween(this).Scale(key, kKeyShrunk, kKeyShrinkSeconds))
            .AppendCallback([this, key, epic] {
                // The number goes up on landing and does not depend on the key still being there,
                // so the counter ends right either way.
                int& shown = epic ? EpicShowCount : GoodShowCount;
                (epic ? Text_EpicNum : Text_GoodNum)->SetText(Counts::TileCountText(++shown));
                if (key) key->Destroy();
            });
        co_await Seconds(kNextKeySeconds);
    }
    // The last key has already had 0.1 seconds of the loop's own wait, so its one-second way is
    // over before the bubble closes.
    co_await Seconds(kBubbleStaySeconds);
    co_await Tween(this).Scale(*KeyBubble, 0.f, kBubbleSeconds).SetEase(Ease::eInBack);
    // Cleared after the bubble has shrunk; until then FlyKey ignores new calls.
    isFlying = false;
}
