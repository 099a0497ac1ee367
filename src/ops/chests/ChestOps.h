#pragma once

#include <functional>
#include <vector>

#include "game/session/ServerRequests.h"
#include "ops/OperationTypes.h"

class BaseItemData;
class LuckyChestDataThirty;

namespace PlaneTcp {

/// The operations of the chance features: the shop's chests, the boxes won in battle, the lucky chest, the loot and
/// gem wheels, the wishing bottle, the home base's first reward and the in-battle lucky wheel. The server draws, but
/// for the lucky wheel.
class ChestOps {
public:
    using TimedBoxAnswer = ServerRequests::TimedBoxAnswer;
    using EquipmentAnswer = std::function<void(const std::optional<EquipmentList>& pieces, int wish, int wishRate)>;
    using LuckyChestAnswer = std::function<void(std::shared_ptr<LuckyChestDataThirty> chest)>;
    using WheelAnswer = std::function<void(const MaybeItems& items, const std::optional<std::vector<int>>& segments)>;

    /// Index 0 gold, 1 legend, 2 ten legend, 3 ten gold; 1 and 2 become the epic chest when it is due. The callback
    /// runs first and the counts change a frame later; the chest-opening window adds the pieces that it shows.
    static void BuyBox(int index, int openMode, int isDiscounts, EquipmentAnswer callback, bool isTeach = false);
    static void BuyBoxNew(int index, int openMode, int isDiscounts, EquipmentAnswer callback, bool isTeach = false);
    /// The index that a purchase of chest `index` sends.
    static int ChestIndexToSend(int index);
    /// Steps 0 unlock, 1 queue, 2 pay off with at most `gems`, 3 open. The server's slots replace ours before the
    /// callback hears the answer, or nothing for a refusal; the window that shows an opening grants its goods.
    static void TimeLimitBoxAction(int slot, int step, int gems,
                                   std::function<void(const std::optional<TimedBoxAnswer>&)> callback);
    /// Claims prize `index` of the lucky epic box with the chosen piece or random item; an empty list is a refusal.
    /// The window that shows the piece adds it.
    static void OpenCumulativeBox(int index, int itemId, std::function<void(const EquipmentList&)> callback);

    // The lucky chest says nothing of a failure: a window must not wait for its answer.
    static void LuckChestChoose(const std::shared_ptr<BaseItemData>& item, int index, int rewardListIndex,
                                LuckyChestAnswer callback);
    /// `unanswered` hears of a failure or of a reply without the board, which the callback never does: a window that
    /// holds a card until its answer lets it go then.
    static void OpenLuckChest(
        int index, int type,
        std::function<void(bool isFinal, std::shared_ptr<LuckyChestDataThirty> chest, const ItemList& granted)>
            callback,
        std::function<void()> unanswered = {});
    static void ResetLuckChest(LuckyChestAnswer callback);
    static void GetLuckyChestTotalReward(int index, LuckyChestAnswer callback);

    /// The drawn items go to the window, which animates the wheel and grants them.
    static void TurnLootEpic(int tm, int cm, WheelAnswer callback);
    static void OpenLootEpicBox(int index, WheelAnswer callback);

    /// A price of 0 is a failure.
    static void InitGemWheel(std::function<void(bool success, int price)> callback);
    static void TurnGemWheel(
        std::function<void(bool success, int price, int segment, int gemsWon, unsigned int turnsLeft)> callback);
    static void WishingBottle(std::function<void(bool success, int rateCount)> callback, int wishIndex);
    /// Installs the home base's platforms; the window grants `increase`.
    static void PopUpReward(int typeIndex, std::function<void(bool success, std::shared_ptr<RewardItems>)> callback);
    /// The window draws the segment; the server names only what it costs.
    /// Hands on success the slot that the server drew, whose prize it booked; -1 on failure.
    static void GetLuckyWheelReward(int wheelType, int mode, int index, int stage,
                                    std::function<void(bool, int)> callback);
};

}  // namespace PlaneTcp
