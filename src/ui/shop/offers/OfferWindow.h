#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class BaseItemData;
class ChargePointInfo;
class ItemEquip;
class ItemNormal;
class KAC;
class PaymentItems;

/// The steps that every paid offer window and pack cell shares: how it closes, how it counts down, how it buys and
/// how it draws its price and rewards. A window or cell names the steps and gives only its own values.
namespace offer {

// Closing.

enum class CloseForm {
    /// The window's own Close: its OnClose hook, then removal.
    ePlain,
    /// Removal of this window object without the OnClose hook.
    eRemoval,
    /// Removal of the first window of the name, in any layer, without the OnClose hook.
    eName,
};

/// The action of a close form. A guarded close first stops the back key, so that a second press during the close is
/// ignored; the back key is heard again once a registered window has gone.
std::function<void()> CloseAction(UI_WindowBase& window, CloseForm form, bool guarded, std::string name = {});

/// Every button and the outer panel (when given) run the action; the back key runs it while the window is the top
/// registered one, unless `backKey` is false.
void WireClose(UI_WindowBase& window, const std::vector<Button*>& buttons, UI_EventExtend* panel,
               const std::function<void()>& action, bool backKey = true);

// Count-downs.

/// "01:00:00" from an hour on, "59:59" below it.
std::string HoursOrMinutes(int64_t seconds);

/// Ticks each second of frame time; the first frame ticks at once.
class SecondTicker {
public:
    explicit SecondTicker(float first = 1.1f) : updateTimeInterval(first) {}
    /// True when a second has passed with this frame's time.
    bool Tick(float deltaTime);

    float updateTimeInterval;
};

/// What a one-second count-down shows: the time left of a period that started at `startSeconds`, or nothing when less
/// than a second is left (the window then ends). `alwaysHours` gives the plain-hours form.
std::optional<std::string> CountDownText(int64_t startSeconds, int64_t durationSeconds, int64_t nowSeconds,
                                         bool alwaysHours = false);
/// What a sixty-frame count-down shows for an end in milliseconds; nothing for an end that has passed.
std::optional<std::string> EndCountDownText(int64_t endMs, int64_t nowSeconds);
/// The label's own laid-out text as the pattern, with the time in place of {0}; the time alone without one.
void PutTime(Text& label, const std::string& pattern, const std::string& time);

// The payment's answer.

/// An unreadable pay id is 0, which names no offer.
int LenientPayId(const std::string& text);
/// Nothing for an unreadable pay id.
std::optional<int> StrictPayId(const std::string& text);
/// The product's charge type, -1 for an unknown pay id.
int ChargeTypeOf(int payId);

// Buying. Each does nothing without a pay id.

enum class IndexField { eNone, ePlane, ePilot };

/// The rewards split into a payload, as the server checks it. `index` names the field that carries the plane's or the
/// pilot's row ("-1" without one).
PaymentItems PayloadOf(const SharedList<BaseItemData>& rewards, IndexField index = IndexField::eNone);
void BuyWithRewards(int payId, const SharedList<BaseItemData>& rewards, IndexField index = IndexField::eNone);
/// The payload as the caller has finished it.
void BuyWithPayload(int payId, const PaymentItems& payload);
/// Both index fields set, enciphered on the road.
void BuyConstructed(int payId, const SharedList<BaseItemData>& rewards);
void BuyChargePoint(const ChargePointInfo& product);
void BuyKac(const KAC& pack);
void BuyEmpty(int payId);

// Drawing.

/// The store's price and the price before the discount, lined up at once. With `formatted` the price label's own
/// text is the pattern.
void ShowPrice(const ChargePointInfo& product, Text* price, Text* origin, Node* group = nullptr,
               const std::string& pattern = {});
/// Gold, then diamonds, then the goods of a server offer, after `leading` when there is one. Its equipment is not
/// shown.
SharedList<BaseItemData> KacRewards(const KAC& pack, std::shared_ptr<BaseItemData> leading = nullptr);
/// The product's own rewards when it has them, else the offer's, led by its plane.
SharedList<BaseItemData> KacRewardsProductFirst(const KAC& pack, const ChargePointInfo* product);
/// "name x2, name x1"; with `countsAboveOne` "name, name x2".
std::string RewardDescription(const SharedList<BaseItemData>& rewards, bool countsAboveOne = false);

/// A small reward cell: the reward's picture, and its count as "x{0}" for goods of more than one.
void DrawRewardIcon(const BaseItemData& reward, Image* icon, Text* count);

/// A reward cell that draws one reward.
using DrawReward = std::function<void(Node& cell, const std::shared_ptr<BaseItemData>& reward)>;
/// A copy of the hidden template for each reward, under the template's parent.
std::vector<Handle<Node>> FillRow(Node& cellTemplate, const SharedList<BaseItemData>& rewards, const DrawReward& draw);
/// The template shows the first reward, and a plus sign stands between each two.
std::vector<Handle<Node>> FillRowWithPlus(Node& cellTemplate, Node* plus, const SharedList<BaseItemData>& rewards,
                                          const DrawReward& draw);

/// Item and equipment views taken from the pools and given back when the owner goes.
class PooledRewardViews {
public:
    PooledRewardViews() = default;
    PooledRewardViews(const PooledRewardViews&) = delete;
    PooledRewardViews& operator=(const PooledRewardViews&) = delete;
    ~PooledRewardViews() { Release(); }

    /// The view of a reward under `parent`; equipment views only show.
    Handle<Node> Add(const std::shared_ptr<BaseItemData>& reward, Node& parent);
    void Release();
    size_t Count() const { return mItems_.size() + mEquipment_.size(); }

private:
    std::vector<Handle<ItemNormal>> mItems_;
    std::vector<Handle<ItemEquip>> mEquipment_;
};

enum class PlaneDetail { eNone, eOwnRecord, eItemRecord };
/// The reward's detail window: a piece's card, an item's card, or, where the cell shows planes, the plane's card.
void OpenRewardDetail(const std::shared_ptr<BaseItemData>& reward, PlaneDetail planes = PlaneDetail::eNone);

/// On both analytics channels.
void Track(std::string_view category, std::string_view data);

}  // namespace offer

/// The base of the paid offer windows: the hooks they share, the back key let go before their own clean-up, and a
/// log line that names the window.
class OfferWindow : public UI_WindowBase {
public:
    void ShowLog(std::string_view content) const;

protected:
    /// The window's own clean-up, after its back key has gone and before the base's.
    virtual void OnOfferDisposed() {}

private:
    void OnDisposed() final;
};
