/*
 * Sends the requests of the chests, the lucky chest and the wheels, and turns what comes back into
 * client types for the caller. A bought chest is claimed first, answered at once and booked a
 * frame later; the lucky chest's replies pass through WithBoard, which stores the board before the
 * caller hears of it; the others answer straight from their handlers. Booking differs by
 * operation: some add or consume items here, others only hand the result to the callback, so check
 * the handler before booking on either side.
 */
#include "ops/chests/ChestOps.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/TimeLimitBox.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/session/DelayedActions.h"
#include "game/state/rewards/TimedChests.h"
#include "game/sync/PersonFields.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/TimedOffers.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/RewardSets.h"
#include "ops/ClaimsOnTheirWay.h"
#include "ops/Replies.h"
#include "protocol/tcp/rewards/TimedBoxes.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"
#include "protocol/tcp/shop/LuckyChest.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"

namespace PlaneTcp {

namespace {

constexpr std::string_view kEpicProgressGroup = "ShowEpicBoxProgressBuy";

/// What a chest's reply changes, kept for the next frame: the reply itself is gone by then.
struct ChestCounts {
    uint32_t gold = 0;
    uint32_t diamond = 0;
    google::protobuf::RepeatedPtrField<GoodsItem> goods;
    bool epicChest = false;
    int epicChestNumber = 0;
    int currentBoxChestNumber = 0;

    // Sets balances and chest counters first and refreshes last, so that the windows of the group
    // redraw from the new values. The fields set here are the ones by which ChestIndexToSend picks
    // the next chest.
    void Apply() const {
        Running<RewardGrants>().CheckGold(gold);
        Running<RewardGrants>().CheckDiamond(diamond);
        Running<RewardGrants>().CheckGoods(goods);
        auto& shop = Manager<PersonFields>();
        shop.mEpicChest = epicChest;
        shop.mEpicChestNumber = epicChestNumber;
        shop.mCurrentBoxChestNumber = currentBoxChestNumber;
        UI_Manager::Refresh(kEpicProgressGroup);
    }
};

// Serves both pairs of messages because their fields have the same names. The claim has one name
// for both, so a chest under way from BuyBox also holds back BuyBoxNew. A failure answers nullopt,
// which the caller can tell from a list without pieces.
template <class Request, class Reply>
void BuyChest(int index, int openMode, int isDiscounts, ChestOps::EquipmentAnswer callback, bool isTeach) {
    // Each answer opens the chest's window, and a free chest or the last key is taken once: a second chest asked
    // before the first is answered, as by two taps, is not sent.
    if (!ClaimsOnTheirWay::Begin("chest", callback)) return;
    auto request = Enveloped<Request>();
    request.set_index(ChestOps::ChestIndexToSend(index));
    request.set_openmode(openMode);
    request.set_isdiscounts(isDiscounts);
    request.set_isteach(isTeach);
    OperationFrame::Send<Reply>(
        request,
        [callback](auto*, const Reply& reply, auto&) {
            // The counts below are not applied yet, so within the callback the chest counters are
            // still those from before this reply.
            Answer(callback, ItemConverters::ConvertFrom(reply.equipments()), static_cast<int>(reply.wishequipindex()),
                   static_cast<int>(reply.wishratecount()));
            auto counts = std::make_shared<ChestCounts>(ChestCounts{
                reply.gold(), reply.diamond(), reply.goods(), reply.epic_chest(),
                static_cast<int>(reply.epic_chestnumber()), static_cast<int>(reply.currentboxchestnumber())});
            Manager<DelayedActions>().PushActionNextFrame([counts] { counts->Apply(); });
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt, 0, 0); });
}

// Wrapped in an optional to fit WheelAnswer, where nullopt means no result. A reply without
// indexes gives an empty vector instead.
std::optional<std::vector<int>> Indexes(const google::protobuf::RepeatedField<uint32_t>& values) {
    return std::vector<int>(values.begin(), values.end());
}

/// The lucky chest's four operations answer only a reply that holds the board. The board goes into the running
/// record of the event first, so that a reply that comes after its window has closed is not lost.
template <class Reply>
auto WithBoard(std::function<void(const Reply&)> apply) {
    // A reply without a board returns before anything is stored or applied, so an operation that
    // has to report back even then needs a check of its own, as OpenLuckChest has.
    return [apply = std::move(apply)](auto*, const Reply& reply, auto&) {
        if (!reply.has_chestdata()) return;
        // Overwrites the board inside the record, so whoever shares the record sees the new one.
        // Without a record the reply is still applied.
        if (const auto& running = Running<TimedOffers>().mLuckChestConfig_)
            *running->mutable_chestdata() = reply.chestdata();
        apply(reply);
    };
}

// Takes the failures of choosing, resetting and the total reward: their callback is not called
// then, so a caller cannot rely on it to end a wait.
void Silent(const MessageProcessBase::Header*, const MessageProcessBase::Error&, const std::any&) {}

}  // namespace

// The epic chest is due once the current count has reached its number. With the number at 10 and
// the count at 10, index 1 becomes 4 and 2 becomes 5; with the count at 9 both go out unchanged.
// Other indexes, such as 0, pass through in either case, and so do 1 and 2 while mEpicChest is
// false.
int ChestOps::ChestIndexToSend(int index) {
    const auto& shop = Manager<PersonFields>();
    const bool epicDue = shop.mEpicChest && shop.mEpicChestNumber <= shop.mCurrentBoxChestNumber;
    return (index == 1 || index == 2) && epicDue ? index + 3 : index;
}

void ChestOps::BuyBox(int index, int openMode, int isDiscounts, EquipmentAnswer callback, bool isTeach) {
    BuyChest<ReqBuyBox, RespBuyBox>(index, openMode, isDiscounts, std::move(callback), isTeach);
}

void ChestOps::BuyBoxNew(int index, int openMode, int isDiscounts, EquipmentAnswer callback, bool isTeach) {
    BuyChest<ReqBuyBoxOne, RespBuyBoxOne>(index, openMode, isDiscounts, std::move(callback), isTeach);
}

// The slots are taken from the reply before the answer, so the callback finds them in their new
// state. Piece, currency and gems paid are only passed on.
void ChestOps::TimeLimitBoxAction(int slot, int step, int gems,
                                  std::function<void(const std::optional<TimedBoxAnswer>&)> callback) {
    auto request = Enveloped<ReqTimeLimitBoxAction>();
    request.set_slot(slot);
    request.set_action(step);
    request.set_gems(gems);
    OperationFrame::Send<RespTimeLimitBoxAction>(
        request,
        [callback](auto*, const RespTimeLimitBoxAction& reply, auto&) {
            Running<TimedChests>().TakeKeptSlots(TimedChests::KeptSlotsOf(reply.slots()));
            TimedBoxAnswer answer{.gemsPaid = reply.gemspaid()};
            if (const EquipmentList pieces = ItemConverters::ConvertFrom(reply.equipments()); !pieces.empty())
                answer.piece = pieces.front();
            // One currency per answer, gold first: a reply with 500 gold gives a gold item of 500,
            // and the gems are looked at only when gold is 0.
            if (reply.gold() > 0) {
                answer.currency = ItemData::CreateGoldItem(static_cast<int>(reply.gold()));
            } else if (reply.gems() > 0) {
                answer.currency = ItemData::CreateDiamondItem(static_cast<int>(reply.gems()));
            }
            Answer(callback, answer);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt); });
}

// An empty list stands for a failure as well as for a reply without equipment; the caller cannot
// tell them apart.
void ChestOps::OpenCumulativeBox(int index, int itemId, std::function<void(const EquipmentList&)> callback) {
    auto request = Enveloped<ReqOpenCumulativeBox>();
    request.set_index(index);
    request.set_itemid(static_cast<uint32_t>(itemId));
    OperationFrame::Send<RespOpenCumulativeBox>(
        request,
        [callback](auto*, const RespOpenCumulativeBox& reply, auto&) {
            Answer(callback, ItemConverters::ConvertFrom(reply.equipments()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, EquipmentList{}); });
}

void ChestOps::LuckChestChoose(const std::shared_ptr<BaseItemData>& item, int index, int rewardListIndex,
                               LuckyChestAnswer callback) {
    auto request = Enveloped<ReqChooseLuckyChestThirtyTwo>();
    request.set_luckychestindex(index);
    // The casts decide which field is filled: equipment goes into reward, goods into rewarditem. A
    // null item fails both casts, and the request goes out with neither field set.
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(item)) {
        *request.mutable_reward() = ItemConverters::ConvertFrom(*piece);
    } else if (const auto goods = std::dynamic_pointer_cast<ItemData>(item)) {
        *request.mutable_rewarditem() = ItemConverters::ConvertFrom(*goods);
    }
    request.set_rewardlistindex(rewardListIndex);
    OperationFrame::Send<RespChooseLuckyChestThirtyTwo>(
        request,
        WithBoard<RespChooseLuckyChestThirtyTwo>([callback](auto& reply) { Answer(callback, Own(reply.chestdata())); }),
        Silent);
}

void ChestOps::OpenLuckChest(int index, int type,
                             std::function<void(bool, std::shared_ptr<LuckyChestDataThirty>, const ItemList&)> callback,
                             std::function<void()> unanswered) {
    auto request = Enveloped<ReqOpenLuckyChestThirtyTwo>();
    request.set_opentype(type);
    request.set_openindex(index);
    // WithBoard has stored the board by the time this runs; then the gain is added, the cost
    // consumed, and the callback comes last, so a window drawn from it finds these steps done.
    const auto opened = WithBoard<RespOpenLuckyChestThirtyTwo>([callback](auto& reply) {
        Running<RewardGrants>().AddRewardItems(&reply.increase(), false, true);
        Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
        Answer(callback, reply.isfinal(), Own(reply.chestdata()), RewardSets::ConvertFrom(reply.increase()));
    });
    OperationFrame::Send<RespOpenLuckyChestThirtyTwo>(
        request,
        [opened, unanswered](auto* header, const RespOpenLuckyChestThirtyTwo& reply, auto& context) {
            // Has to come before opened, which would drop such a reply silently and leave the
            // caller without either callback. Failures end in unanswered as well.
            if (!reply.has_chestdata()) return Answer(unanswered);
            opened(header, reply, context);
        },
        [unanswered](auto*, auto&, auto&) { Answer(unanswered); });
}

void ChestOps::ResetLuckChest(LuckyChestAnswer callback) {
    auto request = Enveloped<ReqResetLuckyChestThirty>();
    OperationFrame::Send<RespResetLuckyChestThirty>(
        request,
        WithBoard<RespResetLuckyChestThirty>([callback](auto& reply) { Answer(callback, Own(reply.chestdata())); }),
        Silent);
}

void ChestOps::GetLuckyChestTotalReward(int index, LuckyChestAnswer callback) {
    auto request = Enveloped<ReqLuckyChestThirtyCumReward>();
    request.set_openindex(index);
    OperationFrame::Send<RespLuckyChestThirtyCumReward>(
        request, WithBoard<RespLuckyChestThirtyCumReward>([callback](auto& reply) {
            // The reward is added here, ahead of the callback, which gets only the board and so no
            // list of what was won.
            Running<RewardGrants>().AddRewardItems(&reply.increase(), true, true);
            Answer(callback, Own(reply.chestdata()));
        }),
        Silent);
}

void ChestOps::TurnLootEpic(int tm, int cm, WheelAnswer callback) {
    auto request = Enveloped<ReqTurnLootEpic>();
    request.set_turnmode(tm);
    request.set_consumemode(cm);
    OperationFrame::Send<RespTurnLootEpic>(
        request,
        [callback](auto*, const RespTurnLootEpic& reply, auto&) {
            // A reply without a reward counts as a failure: both answers are nullopt and the
            // reduction is not consumed. With a reward the cost is consumed here, while the reward
            // itself is only converted and handed over.
            if (!reply.has_reward()) return Answer(callback, std::nullopt, std::nullopt);
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Answer(callback, RewardSets::ConvertFrom(reply.reward()), Indexes(reply.randindex()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt, std::nullopt); });
}

void ChestOps::OpenLootEpicBox(int index, WheelAnswer callback) {
    auto request = Enveloped<ReqOpenLootEpicBox>();
    request.set_index(index);
    OperationFrame::Send<RespOpenLootEpicBox>(
        request,
        [callback](auto*, const RespOpenLootEpicBox& reply, auto&) {
            if (!reply.has_reward()) return Answer(callback, std::nullopt, std::nullopt);
            Answer(callback, RewardSets::ConvertFrom(reply.reward()), Indexes(reply.epiclottogettedrewardindexs()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt, std::nullopt); });
}

void ChestOps::InitGemWheel(std::function<void(bool, int)> callback) {
    auto request = Enveloped<ReqInitGemWheel>();
    OperationFrame::Send<RespInitGemWheel>(
        request,
        [callback](auto*, const RespInitGemWheel& reply, auto&) {
            const int price = static_cast<int>(reply.consumegem());
            // A price of 0 is reported as no success: 50 gives true and 50, while 0 gives false
            // and 0, the same as a failure.
            Answer(callback, price != 0, price);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, 0); });
}

// Books neither the gems spent nor the gems won; both go to the callback. The index counts only
// after true, since a failure passes 0 too.
void ChestOps::TurnGemWheel(std::function<void(bool, int, int, int, unsigned int)> callback) {
    auto request = Enveloped<ReqTurnGemWheel>();
    OperationFrame::Send<RespTurnGemWheel>(
        request,
        [callback](auto*, const RespTurnGemWheel& reply, auto&) {
            Answer(callback, true, static_cast<int>(reply.consumegem()), static_cast<int>(reply.rateindex()),
                   static_cast<int>(reply.getgemcount()), reply.gemwheeltimes());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, 0, 0, 0, 0u); });
}

void ChestOps::WishingBottle(std::function<void(bool, int)> callback, int wishIndex) {
    auto request = Enveloped<ReqWishingBottle>();
    request.set_wishequipindex(wishIndex);
    OperationFrame::Send<RespWishingBottle>(
        request,
        [callback](auto*, const RespWishingBottle& reply, auto&) {
            Answer(callback, true, static_cast<int>(reply.wishratecount()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, 0); });
}

void ChestOps::PopUpReward(int typeIndex, std::function<void(bool, std::shared_ptr<RewardItems>)> callback) {
    auto request = Enveloped<ReqPopUpReward>();
    request.set_typeindex(typeIndex);
    OperationFrame::Send<RespPopUpReward>(
        request,
        [callback](auto*, const RespPopUpReward& reply, auto&) {
            // The layouts take the reply's platforms before the callback runs. The reward is only
            // handed over, as a shared pointer that is null on failure.
            Manager<HomelandLayouts>().RefreshHLPlatformConfigData(reply.platformarray());
            Answer(callback, true, Own(reply.increase()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr); });
}

void ChestOps::GetLuckyWheelReward(int wheelType, int mode, int index, int stage,
                                   std::function<void(bool, int)> callback) {
    auto request = Enveloped<ReqGetLuckyWheelReward>();
    request.set_wheeltype(wheelType);
    request.set_turnmode(mode);
    request.set_index(index);
    request.set_curstageindex(stage);
    OperationFrame::Send<RespGetLuckyWheelReward>(
        request,
        [callback](auto*, const RespGetLuckyWheelReward& reply, auto&) {
            // Consumes the cost before the answer; the prize is left to the caller, who gets just
            // its index. After a failure that index is -1, not 0 as with the gem wheel.
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Answer(callback, true, static_cast<int>(reply.index()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, -1); });
}

}  // namespace PlaneTcp
