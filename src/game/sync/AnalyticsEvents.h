#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/items/ItemType.h"
#include "game/Facets.h"

class BaseEquipmentData;

/// A facet of GameManager: the reports of the player's progress, spending and first steps to the analytics. Each
/// builds its text from the model and the counters of AnalyticsCounters; none changes the game, nor hears an answer.
///
/// A text is keys and values joined by commas: "is_pay_player,1,total_pay,4.99,...".
class AnalyticsEvents : public ManagerFacet {
public:
    /// The first of the funnel steps that each wave of the first two stages reports: 50 + 10 × stage + wave.
    static constexpr int kFirstWaveFunnelStep = 50;

    /// Coins, gems and the resources that are tracked; any other kind sends nothing.
    void GoodsChangeByTypeDoDot(ItemType type, std::string_view action, int changeCount, bool isAddChangeCount,
                                bool useVelkEvent);
    void doEquipmentChangeDot(bool isAdd, std::string_view action,
                              std::span<const std::shared_ptr<BaseEquipmentData>> pieces);
    /// Counts a battle's energy, and reports it while the forging event runs.
    void doConsumeStaminaDot(int changeCount);
    void doConsumeStaminaDot(std::string_view action, int changeCount);
    void doEquipmentAmountDot(int billingId, float billingValue, int gold, int diamond);
    void DoPaymentDot(int payId);
    /// Only for the main stages and the first battle.
    void doLevelSuccessDot(bool isSuccess);
    /// The second and the fourth advertisement watched to the end.
    void doAdPlayDot();
    /// Once a run, after the login has named the player's region.
    void DoAFDotPointLogic();
    /// The first pass of a main stage, over two frames.
    void doFirstPassStageDoDotLogic();
    /// A funnel step reports once for good, unless the archive came from another version of the game.
    void DoLoudouTrackLogic(int index, std::string_view tag, bool useVelkEvent);

    /// ",wp,<id>,ar,<id>,..." for the eight worn slots, with 0 for an empty one.
    static std::string getEquipmentData();

    bool IsNeedDoDotTotalPayments = true;
    /// How the player was revived in the running battle: 0 not at all, 1 by ticket or video, 2 by gems, 3 by an extra
    /// life. The revive window sets it, and the play page clears it.
    int mRevive_ = 0;

private:
    Routine FirstPassStageDoDotLogic();
};
