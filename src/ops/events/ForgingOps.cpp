/*
 * Turns each step of the forging event into one server request and hands the outcome to the
 * window's callback. The first form's purchase books its gains and costs here, before the callback
 * runs. In the second form, entering and collecting store the event data that comes with the
 * reply, and entering also takes the drawing's price from local storage, unless the call only asks
 * about the forging under way. Collected goods are passed on ungranted. A refused or failed
 * request changes no holdings here and answers with failure values.
 */
#include "ops/events/ForgingOps.h"

#include "data/items/ItemData.h"
#include "game/Facets.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/state/Storage.h"
#include "game/sync/OfferLists.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/catalogues/ForgingEnergy.h"
#include "net/tcp/ExpectedRefusals.h"
#include "ops/Replies.h"
#include "ops/SendForDone.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Forging.pb.h"

namespace PlaneTcp {

namespace {

// A template because the enter and the reward replies are unrelated message types that carry the
// same optional field.
template <class Reply>
void KeepEvent(const Reply& reply) {
    // A reply without event data leaves the event as the device last knew it, instead of replacing
    // it with an empty one.
    if (reply.has_activitydata()) Running<OfferLists>().CheckForgingTwoActivityData(Own(reply.activitydata()));
}

/// The server's code for a price in gems that the player cannot pay.
constexpr uint32_t kNotEnoughGems = 1002;

/// The server has taken the drawing's price: the same leaves the device.
void PayForDrawing(int group) {
    // The forging type sent to the server doubles as the index into this list, so both must keep
    // the same order.
    const auto& drawings = Running<ForgingEnergy>().mForgingDatasList_;
    // A group outside the list takes nothing: with 3 drawings, 0 to 2 are priced, and -1 or 3
    // returns here.
    if (group < 0 || group >= static_cast<int>(drawings.size())) return;
    const auto& cost = drawings[static_cast<size_t>(group)].mCostItem;
    // A drawing may have no cost item or a count of 0; both mean there is nothing to take.
    if (cost && cost->mCount_ > 0)
        Running<Storage>().ConsumeStorageItem(cost->mItemType_, cost->mCount_, true, "forging");
}

}  // namespace

void ForgingOps::ForgingActivityEnter(int forgingType, int equipIndex,
                                      std::function<void(bool, float, int, int)> callback) {
    auto request = Enveloped<ReqNewForgingEnter>();
    request.set_forgingtype(forgingType);
    request.set_equipindex(equipIndex);
    OperationFrame::Send<RespNewForgingEnter>(
        request,
        [callback](auto*, const RespNewForgingEnter& reply, auto&) {
            Answer(callback, true, reply.progress(), static_cast<int>(reply.gemcost()),
                   static_cast<int>(reply.curdiscount()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, -1.f, -1, -1); });
}

void ForgingOps::ForgingActivityBuy(std::function<void(bool, int)> callback) {
    // The gains and the costs are booked before the answer, so a window that redraws in its
    // callback already sees the new holdings.
    OperationFrame::Send<RespNewForgingBuy>(
        Enveloped<ReqNewForgingBuy>(),
        [callback](auto*, const RespNewForgingBuy& reply, auto&) {
            Running<RewardGrants>().AddRewardItems(&reply.increase(), true, true);
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Answer(callback, true, static_cast<int>(reply.forgedindex()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, -1); });
}

void ForgingOps::ForgingActivityReset(std::function<void(bool)> callback) {
    SendForDone<RespNewForgingReset>(Enveloped<ReqNewForgingReset>(), std::move(callback));
}

void ForgingOps::ForgingTwoEnter(int forgingType, int equipIndex, std::function<void(bool, int, int)> callback) {
    auto request = Enveloped<ReqForgingTwoEnter>();
    request.set_forgingtype(forgingType);
    request.set_equipindex(equipIndex);
    // The play page and the events hub ask for the state of the forging under way by repeating its drawing and
    // piece: the server sells nothing then, and nothing leaves the device either.
    const ForgingProgress& forging = Manager<ForgingProgress>();
    // Both values must match. With drawing 2 and piece 5 under way, (2, 5) is a query and takes
    // nothing, while (2, 6) is a new forging and pays drawing 2's cost. It is worked out before
    // sending and captured by value, so progress that changes while the request is out cannot
    // alter the decision.
    const bool query = forging.mCurrentForgingGroupIndex == forgingType && forging.mCurrentForgingItem == equipIndex;
    // The drawing is offered whatever the player holds: the server weighs the price, and a player short of gems is
    // told so by the refusal's own tip.
    QN::Core::ExpectRefusal(ReqType::ForgingTwoEnter, kNotEnoughGems);
    // The price leaves the device only in the success handler, so a refusal for want of gems costs
    // nothing locally.
    OperationFrame::Send<RespForgingTwoEnter>(
        request,
        [callback, forgingType, query](auto*, const RespForgingTwoEnter& reply, auto&) {
            KeepEvent(reply);
            if (!query) PayForDrawing(forgingType);
            Answer(callback, true, reply.progress(), static_cast<int>(reply.diamondcount()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, -1, -1); });
}

void ForgingOps::ForgingTwoGetReward(int index,
                                     std::function<void(bool, int, std::shared_ptr<EquipmentItem>,
                                                        std::shared_ptr<RewardItems>, std::shared_ptr<RewardItems>)>
                                         callback) {
    auto request = Enveloped<ReqForgingTwoProgress>();
    request.set_rewardindex(index);
    OperationFrame::Send<RespForgingTwoProgress>(
        request,
        [callback](auto*, const RespForgingTwoProgress& reply, auto&) {
            KeepEvent(reply);
            // The piece is null when the reply has none, so the window must check it even on
            // success. Nothing is granted here; granting in this handler as well would give the
            // goods twice.
            Answer(callback, true, reply.progress(), reply.has_item() ? Own(reply.item()) : nullptr,
                   Own(reply.increase()), Own(reply.change()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, -1, nullptr, nullptr, nullptr); });
}

void ForgingOps::ForgingTwoUpdateProgress(int cost, int targetStage,
                                          std::function<void(bool, int, int, int, const std::vector<int>&)> callback) {
    auto request = Enveloped<ReqForgingTwoUpdate>();
    request.set_updatecost(cost);
    request.set_targetstage(targetStage);
    OperationFrame::Send<RespForgingTwoUpdate>(
        request,
        [callback](auto*, const RespForgingTwoUpdate& reply, auto&) {
            // The claimed stages are copied out of the reply into a plain vector, which lives only
            // for the length of the callback: a window that needs them later must copy them. This
            // reply updates no stored state here.
            const auto& claimed = reply.statusarray();
            Answer(callback, true, reply.progress(), reply.updatecost(), reply.updatereward(),
                   std::vector<int>(claimed.begin(), claimed.end()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, -1, -1, -1, std::vector<int>{}); });
}

}  // namespace PlaneTcp
