/*
 * Gives offer windows their shared steps: closing, countdown texts, purchases, and drawing or
 * opening rewards. On the buying side a pay id and a reward list or pack become a payload that
 * goes to Payments, and a pay id that is no real id ends the call before that. On the showing side
 * a pack is turned into a reward list, which the row fillers lay out through a drawing callback or
 * PooledRewardViews shows with pooled cells. The free functions keep no state between calls;
 * SecondTicker holds its elapsed time and PooledRewardViews the cells it must give back. WireClose
 * registers a window for the back key, and OfferWindow takes that registration away on disposal.
 */
#include "ui/shop/offers/OfferWindow.h"

#include <charconv>

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/localization/TextList.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/Payments.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/state/Roster.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ChargePoints.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/RewardSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/hangar/fleet/UI_Plane_Upgrade.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace offer {

namespace {

constexpr int kPlaneTable = 1;

}  // namespace

// The action may run after the window is gone, so it holds a handle and tests it before use. An
// empty name is replaced by the node's name here, when the action is made, so a later renaming of
// the node is not followed.
std::function<void()> CloseAction(UI_WindowBase& window, CloseForm form, bool guarded, std::string name) {
    const Handle<UI_WindowBase> self(&window);
    if (name.empty()) name = window.GetNode().Name();
    return [self, form, guarded, name] {
        // The flag is cleared before the form is looked at, so it happens even when no window is
        // left to close.
        if (guarded) Manager<CurrentBattle>().IsClickResponse = false;
        const auto windows = UI_Manager::GetInstance();
        switch (form) {
            case CloseForm::ePlain:
                if (self) self->Close(true);
                break;
            case CloseForm::eRemoval:
                if (self && windows) windows->RemoveWindowByObj(self->GetNode(), true);
                break;
            // Closing by name does not need the handle: it acts on whatever window the manager
            // finds under the stored name.
            case CloseForm::eName:
                if (windows) windows->RemoveWindowByName(std::string_view(name), true, 0.f);
                break;
        }
    };
}

// Buttons, panel and back key all run the same action, so the ways out cannot drift apart. Null
// buttons and a null panel are skipped, which lets a window pass views that its layout may lack.
// The back key entry is keyed by the window's node, the same node OfferWindow::OnDisposed removes.
void WireClose(UI_WindowBase& window, const std::vector<Button*>& buttons, UI_EventExtend* panel,
               const std::function<void()>& action, bool backKey) {
    for (Button* button : buttons) {
        if (button) button->OnClick.Add(&window, action);
    }
    if (panel) panel->OnClick.Add(&window, [action](const PointerEvent&) { action(); });
    if (backKey) BackKeyControl::GetInstance()->registUIWindow(window.GetNode(), action);
}

// The hour form starts at a full hour: 3599 gives minutes and seconds, 3600 gives hours.
std::string HoursOrMinutes(int64_t seconds) {
    const auto s = static_cast<int32_t>(seconds);
    return seconds > 3599 ? Calendar::FormatTimeHMS(s) : Calendar::FormatTimeMS(s);
}

// Returns true at most once per call, however long the frame was. The remainder is dropped: frames
// of 0.4 add up to 1.2 on the third, which reports and restarts from 0. Ticks therefore run a
// little slower than real seconds, so use them to refresh a text from the clock and not to count
// time.
bool SecondTicker::Tick(float deltaTime) {
    updateTimeInterval += deltaTime;
    if (updateTimeInterval <= 1.f) return false;
    updateTimeInterval = 0.f;
    return true;
}

// All times are in seconds. With start 1000 and duration 3600, now 1000 leaves 3600 and gives a
// text, while now 4600 leaves 0 and gives nullopt, the sign that the offer is over.
std::optional<std::string> CountDownText(int64_t startSeconds, int64_t durationSeconds, int64_t nowSeconds,
                                         bool alwaysHours) {
    const int64_t left = startSeconds + durationSeconds - nowSeconds;
    if (left < 1) return std::nullopt;
    return alwaysHours ? Calendar::FormatTimeHMS(static_cast<int32_t>(left)) : HoursOrMinutes(left);
}

// The end is in milliseconds but now is in seconds, and the division drops the part second: 10999
// becomes 10. At now 10 nothing is left yet a text is still returned; nullopt comes at 11. Exactly
// 3600 left still takes the minute form here.
std::optional<std::string> EndCountDownText(int64_t endMs, int64_t nowSeconds) {
    const int64_t left = endMs / 1000 - nowSeconds;
    if (left < 0) return std::nullopt;
    const auto s = static_cast<int32_t>(left);
    return left > 3600 ? Calendar::FormatTimeHMS(s) : Calendar::FormatTimeMS(s);
}

// A pattern without the placeholder, an empty one included, is not shown at all; the label then
// gets the bare time.
void PutTime(Text& label, const std::string& pattern, const std::string& time) {
    label.SetText(pattern.find("{0}") != std::string::npos ? Format(pattern, time) : time);
}

// Unreadable text becomes 0, which the buy functions below turn away, so a bad id leads to no
// purchase.
int LenientPayId(const std::string& text) {
    return StrictPayId(text).value_or(0);
}

// The whole text must be the number: "12a" stops at the letter and fails, as do a leading space, a
// plus sign, an empty text and a value too large for int. A minus sign is read, so "-5" gives -5
// and the range check is left to the caller.
std::optional<int> StrictPayId(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

int ChargeTypeOf(int payId) {
    return Running<ChargePoints>().GetChargeInfoTypeFromPayId(payId);
}

// ConvertFrom sorts the rewards into the locals, which are then copied into the message. Plane and
// pilot start at -1 and are written, as text, only when the caller asks for that index; otherwise
// the field is left as NewPaymentItems made it.
PaymentItems PayloadOf(const SharedList<BaseItemData>& rewards, IndexField index) {
    PaymentItems payload = RewardSets::NewPaymentItems();
    int gold = 0;
    int diamond = 0;
    Repeated<GoodsItem> goods;
    Repeated<EquipmentItem> equipment;
    int plane = -1;
    int pilot = -1;
    RewardSets::ConvertFrom(rewards, gold, diamond, goods, equipment, plane, pilot);
    payload.set_gold(gold);
    payload.set_diamond(diamond);
    for (const EquipmentItem& piece : equipment) *payload.add_equipments() = piece;
    for (const GoodsItem& item : goods) *payload.add_goods() = item;
    if (index == IndexField::ePlane) payload.set_getplaneindex(std::to_string(plane));
    if (index == IndexField::ePilot) payload.set_getpilotindex(std::to_string(pilot));
    return payload;
}

void BuyWithRewards(int payId, const SharedList<BaseItemData>& rewards, IndexField index) {
    // Checked before the payload is built, so no conversion is done for an id that cannot be
    // bought. BuyWithPayload checks again because it is also called on its own.
    if (payId <= 0) return;
    BuyWithPayload(payId, PayloadOf(rewards, index));
}

void BuyWithPayload(int payId, const PaymentItems& payload) {
    if (payId <= 0) return;
    Manager<Payments>().PayWithUnEncryptPayload(payId, payload);
}

void BuyConstructed(int payId, const SharedList<BaseItemData>& rewards) {
    if (payId <= 0) return;
    Manager<Payments>().PayWithUnEncryptPayload(payId, RewardSets::ConstructNewPaymentItems(rewards));
}

void BuyChargePoint(const ChargePointInfo& product) {
    if (product.payID <= 0) return;
    Manager<Payments>().PayChargePoint(product);
}

// The payload is made from the pack itself, not from the list on show, which
// KacRewardsProductFirst may have taken from the product.
void BuyKac(const KAC& pack) {
    if (pack.payid() == 0) return;
    Manager<Payments>().PayWithUnEncryptPayload(static_cast<int>(pack.payid()), RewardSets::ConvertFromKAC(pack));
}

void BuyEmpty(int payId) {
    if (payId <= 0) return;
    Manager<Payments>().PayWithUnEncryptPayload(payId, RewardSets::NewPaymentItems());
}

void ShowPrice(const ChargePointInfo& product, Text* price, Text* origin, Node* group, const std::string& pattern) {
    if (price) price->SetText(pattern.empty() ? product.price_real : Format(pattern, product.price_real));
    if (origin) {
        origin->SetText(product.price_origin);
        // Without a discount the price before it is the same price again, which says nothing.
        origin->GetNode().SetActive(product.price_origin != product.price_real);
    }
    // The rebuild comes last, since the new texts and the hidden origin label change the sizes it
    // lays out.
    if (group) Layouts::RebuildNow(*group);
}

// The order of the list is the order on show: leading reward, gold, diamonds, goods. Zero amounts
// add no entry and goods that do not convert are left out, so the list can be shorter than the
// pack.
SharedList<BaseItemData> KacRewards(const KAC& pack, std::shared_ptr<BaseItemData> leading) {
    SharedList<BaseItemData> rewards;
    if (leading) rewards.push_back(std::move(leading));
    if (pack.gold() != 0) rewards.push_back(ItemData::CreateGoldItem(static_cast<int>(pack.gold())));
    if (pack.diamond() != 0) rewards.push_back(ItemData::CreateDiamondItem(static_cast<int>(pack.diamond())));
    for (const GoodsItem& goods : pack.goods()) {
        if (auto item = ItemConverters::ConvertFrom(goods)) rewards.push_back(std::move(item));
    }
    return rewards;
}

// Product rewards replace the pack's contents as a whole; the two are not merged.
SharedList<BaseItemData> KacRewardsProductFirst(const KAC& pack, const ChargePointInfo* product) {
    if (product && !product->rewards.empty()) return product->rewards;
    std::shared_ptr<BaseItemData> plane;
    // The pack counts planes from one and keeps 0 for no plane, so 3 becomes index 2.
    if (pack.planeindexes() != 0)
        plane = BaseItemData::CreateBaseItem<BaseItemData>(kPlaneTable, static_cast<int>(pack.planeindexes()) - 1);
    return KacRewards(pack, plane);
}

std::string RewardDescription(const SharedList<BaseItemData>& rewards, bool countsAboveOne) {
    std::vector<std::string> parts;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        // With countsAboveOne a single reward shows its name alone; without it the count is
        // written even for one.
        if (countsAboveOne && reward->mCount_ <= 1) {
            parts.push_back(reward->mName_());
        } else {
            parts.push_back(Format("{0} {1}", reward->mName_(), Counts::TileCountText(reward->mCount_)));
        }
    }
    return TextList(parts);
}

// The template stays hidden and serves only for copying, so an empty list shows nothing. Earlier
// copies are not removed here: a caller that fills the row again must first clear the cells it was
// given.
std::vector<Handle<Node>> FillRow(Node& cellTemplate, const SharedList<BaseItemData>& rewards, const DrawReward& draw) {
    cellTemplate.SetActive(false);
    std::vector<Handle<Node>> cells;
    for (const auto& reward : rewards) {
        const Handle<Node> copy = Instantiate(cellTemplate, cellTemplate.Parent());
        // The copy is made from a hidden template, so it has to be switched on.
        copy->SetActive(true);
        if (draw) draw(*copy, reward);
        cells.push_back(copy);
    }
    return cells;
}

// Here the template is itself the first cell, and it is the first handle returned, so a caller
// must not destroy the returned cells blindly. Three rewards give template, plus, copy, copied
// plus, copy. The copied plus signs are not in the result.
std::vector<Handle<Node>> FillRowWithPlus(Node& cellTemplate, Node* plus, const SharedList<BaseItemData>& rewards,
                                          const DrawReward& draw) {
    std::vector<Handle<Node>> cells;
    if (plus) plus->SetActive(false);
    if (rewards.empty()) {
        cellTemplate.SetActive(false);
        return cells;
    }
    cellTemplate.SetActive(true);
    if (draw) draw(cellTemplate, rewards.front());
    cells.emplace_back(&cellTemplate);
    for (size_t i = 1; i < rewards.size(); ++i) {
        if (plus) {
            if (i == 1) {
                plus->SetActive(true);
            } else {
                Instantiate(*plus, plus->Parent())->SetActive(true);
            }
        }
        const Handle<Node> copy = Instantiate(cellTemplate, cellTemplate.Parent());
        copy->SetActive(true);
        if (draw) draw(*copy, rewards[i]);
        cells.push_back(copy);
    }
    return cells;
}

void DrawRewardIcon(const BaseItemData& reward, Image* icon, Text* count) {
    if (icon) {
        ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(reward));
        reward.GetIcon(ItemLook::Into(icon));
    }
    if (!count) return;
    // The count label shows only for an ItemData above one; for other rewards it is hidden, which
    // also clears what a reused cell showed before.
    const bool counted = dynamic_cast<const ItemData*>(&reward) && reward.mCount_ > 1;
    count->GetNode().SetActive(counted);
    if (counted) count->SetText(Counts::TileCountText(reward.mCount_));
}

// Borrows a pooled view by the reward's class and remembers it for Release. A null reward, another
// class or an empty pool result gives an empty handle, which callers must test.
Handle<Node> PooledRewardViews::Add(const std::shared_ptr<BaseItemData>& reward, Node& parent) {
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(reward)) {
        const Handle<ItemEquip> view = ItemEquip::CreateItemEquipFromPool(piece);
        if (!view) return {};
        // Its own transform, not where the pool kept it: a window on a camera's canvas lies at another depth.
        view->GetNode().SetParent(parent, Keep::eLocal);
        ItemLook::PlaceAtCentre(view->GetNode());
        view->SetClickEnable(false);
        mEquipment_.push_back(view);
        return view->GetNode();
    }
    if (const auto item = std::dynamic_pointer_cast<ItemData>(reward)) {
        const Handle<ItemNormal> view = ItemNormal::CreateItemFromPool(item);
        if (!view) return {};
        view->GetNode().SetParent(parent, Keep::eLocal);
        ItemLook::PlaceAtCentre(view->GetNode());
        mItems_.push_back(view);
        return view->GetNode();
    }
    return {};
}

// A view may have gone with its parent, so handles are tested first. Clearing the lists keeps a
// second call from storing the same view twice.
void PooledRewardViews::Release() {
    for (const auto& view : mItems_) {
        if (view) view->PoolStore();
    }
    for (const auto& view : mEquipment_) {
        if (view) view->PoolStore();
    }
    mItems_.clear();
    mEquipment_.clear();
}

void OpenRewardDetail(const std::shared_ptr<BaseItemData>& reward, PlaneDetail planes) {
    const auto windows = UI_Manager::GetInstance();
    if (!reward || !windows) return;
    switch (reward->mBaseItemType_) {
        case BaseItemType::eEquipment:
            if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(reward)) {
                if (const auto popup = windows->CreateAndAddWindowByName<UI_Equip_Popup>(UI_Equip_Popup::kName)) {
                    popup->mIsChatShow_ = true;
                    popup->InitWithData(piece, EquipGoodPos::eNone);
                }
            }
            break;
        case BaseItemType::eItem:
            if (const auto popup = windows->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
                popup->InitWithData(reward, true);
            break;
        case BaseItemType::ePlaneItem: {
            if (planes == PlaneDetail::eNone) break;
            const auto item = std::dynamic_pointer_cast<PlaneItemData>(reward);
            std::shared_ptr<PlayerPlaneData> record;
            // The item's own record is used only on request and when the reward really is a
            // PlaneItemData; otherwise the roster is asked by plane type. No record means no
            // window.
            if (planes == PlaneDetail::eItemRecord && item) {
                record = item->GetPlaneData();
            } else {
                record = Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(reward->mDataIndex_));
            }
            if (!record) break;
            if (const auto popup = windows->CreateAndAddWindowByName<UI_Plane_Upgrade>("UI_Plane_Upgrade")) {
                popup->InitWithData(record);
                popup->InitOnlyShowUI();
            }
            break;
        }
        default:
            break;
    }
}

void Track(std::string_view category, std::string_view data) {
    analytics::TrackEvent(category, data);
    analytics::TrackOwnEvent(category, data);
}

}  // namespace offer

void OfferWindow::ShowLog(std::string_view content) const {
    // The type is looked up at run time, so the log names the derived window.
    Log::Info("[ {0}:]{1}", TypeName(typeid(*this)), content);
}

// The back key entry goes first, while the node it is keyed by is still there, and the base class
// comes last. Derived windows put their cleanup in OnOfferDisposed, so they cannot skip either
// step.
void OfferWindow::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    OnOfferDisposed();
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(OfferWindow, UI_WindowBase);
