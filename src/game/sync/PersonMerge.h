#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/Facets.h"
#include "net/convert/Repeated.h"

class BattlePassConfig;
class CrystalNucleusItem;
class EquipedCnsItem;
class BattlePassData;
class DiceData;
class GemWheelData;
class TrialFieldData;
class ActivityDayCheckStatus;
namespace google::protobuf {
class Timestamp;
}
namespace PlaneTcp {
class DailyRestVars;
class Person;
class RecordVars;
class TeachVars;
}  // namespace PlaneTcp

/// A facet of GameRunningData: the server's record of the player, merged in at login. The server wins: whatever the
/// record carries replaces our value, and what it leaves out stays. Also the server's clock and the check for a
/// player who comes back after a long time.
class PersonMerge {
public:
    /// Merges, saves, and two frames later fires "CheckOpen". A failure stops the merge but not the login.
    void CheckPerson(const PlaneTcp::Person* person);
    void CheckPerson(const PlaneTcp::Person* person, bool isModifyLocalArchive) {}
    void CheckInner(const PlaneTcp::Person& person) {}
    void MergePlayerProgress(const PlaneTcp::Person& person) {}
    /// Of the record, only what the player holds: gold, gems, goods, equipment and what is worn, talents, planes,
    /// pilots, crystal cores and their sockets, the home base's units, stamina, rank, stage and the boxes won in
    /// battle, each as the login would take it, and the first chest's lesson once the server has opened its chest.
    /// Goods, crystals and units change in place, and the equipment is taken anew only where it differs, so that the
    /// windows open keep what they show; `kHoldingsTaken` tells those that hold something else. Saves.
    void CheckHoldings(const PlaneTcp::Person& person);
    /// The refresh group fired once the holdings have been taken.
    static constexpr std::string_view kHoldingsTaken = "HoldingsTaken";
    /// What the record holds beside currencies, progress and goods.
    void CheckInnerTcp(const PlaneTcp::Person& person);

    void CheckTeachTags(const PlaneTcp::TeachVars& tags);
    void CheckDailyResetVars(const PlaneTcp::DailyRestVars* vars);
    void CheckTimeRecorders(const PlaneTcp::RecordVars& records);
    void CheckBattlePassData(const BattlePassData& data);
    void CheckBattlePassConfig(std::shared_ptr<BattlePassConfig> config);
    void CheckGemWheelData(const GemWheelData& data);
    void CheckDiceData(const DiceData* data);
    void CheckTrialFieldData(const TrialFieldData* data);
    void CheckHomelandData(const PlaneTcp::Person& person);
    void CheckCrystalData(const Repeated<CrystalNucleusItem>& allCrystal,
                          const Repeated<EquipedCnsItem>& equipedCrystal);
    void CheckActivityDayStatus(const ActivityDayCheckStatus& status);

    /// Milliseconds; 0 is ignored.
    void CheckNetTime(uint64_t timeStamp);
    void CheckNetTime(const std::string& timeStamp);
    /// The server's time as last received, not the running clock.
    int64_t GetNetTime() const;
    /// From 7 days away by the local calendar the player counts as coming back; from 41 days, after a long time.
    void CheckLastLoginTime(uint64_t timestamp);

    /// Where the millisecond counts start.
    static constexpr std::chrono::sys_seconds UtCStart{};

    static uint64_t ConvertTimestampToUlong(const google::protobuf::Timestamp& ts);
    static google::protobuf::Timestamp ConvertLongToTimestamp(int64_t t);

private:
    void CheckPlanes(const PlaneTcp::Person& person);
    void CheckPilots(const PlaneTcp::Person& person);
    void CheckUD(const std::string& ud);
    void CheckWeekTasks(const PlaneTcp::Person& person);
    void CheckExpeditionMap(const PlaneTcp::Person& person);
};
