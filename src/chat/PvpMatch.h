#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/runtime/Routine.h"
#include "framework/Prelude.h"
#include "game/modes/PvpDuel.h"

class BaseEquipmentData;
class CrystalInlaidData;
enum class EquipGoodPos;
enum class QualityType;

/// The room and the exchange of a duel, over the running duel's state: each player's state out and the rival's in,
/// the decision who won, and the computer's rival.
class PvpMatch : public PvpDuel {
public:
    static inline PerRun<std::set<int>> mFinishedRooms_;
    using PvpModeType = ::PvpModeType;
    using PvpLevelDataType = ::PvpLevelDataType;
    using PvpFriendlyType = ::PvpFriendlyType;
    using PvpRobbotType = ::PvpRobbotType;

    /// The key of the computer's state among the players'.
    static inline const std::string kRobotKey = "pvp_robbot";
    /// The room prefixes of the chat, by the stake's currency: gold, gems.
    static inline const std::array<std::string, 2> mPvpFriendlyTypeArray_{"mCoin", "mDiamond"};
    /// Ticks of the exchange for each second of the computer's durations; a tick is half a second.
    static constexpr int mPvpTimeRate_ = 2;
    static constexpr float kTickSeconds = 0.5f;

    // The room.

    /// 0 gold or 1 gems, and the amount; eNormal for any other pair.
    static PvpFriendlyType GetPvpFriendlyTypeByCostTypeAndCostNum(int costType, int costNum);
    /// The fee of a stake and whether it is paid in gems; 0 for none.
    static int FeeOf(PvpFriendlyType type);
    static bool IsDiamondStake(PvpFriendlyType type) { return type == PvpFriendlyType::eDiamond100; }
    /// What the winner of that stake gets: the fee and three quarters again.
    static int PrizeOf(PvpFriendlyType type);
    /// The chat room prefix of a stake, as "mCoin5000".
    static std::string RoomPrefixOf(PvpFriendlyType type);
    /// The room as the server numbers it; none for a quick start's chat topic.
    static std::optional<int> RoomNumber(const std::string& roomId);
    /// The members of a room notice's second field. A uuid holds dashes, so they stand apart by commas.
    static std::vector<std::string> SplitMembers(const std::string& field);
    /// The duel rooms that this run has seen end, or the server turn a join away from: their invitations are over.
    static void MarkRoomFinished(int room) { mFinishedRooms_->insert(room); }
    static bool IsRoomFinished(int room) { return mFinishedRooms_->contains(room); }

    // The exchange.

    /// The own state as JSON text; with `update`, also kept among the players', and the phrase is then spent.
    static std::string GetSelfPvpInfo(bool update, int overTag);
    /// Sends the own state with its end mark; nothing against the computer.
    static void SyncSelfPvpInfo(int overTag);
    /// One tick: the own state out and the rival's in, or the computer's step.
    static void SyncPvpPlayersInfo();
    /// A rival's state; text that is not such a state is ignored.
    static void ParsePvpInfoJson(const std::string& uuid, const std::string& text);
    /// Ends the duel when it is decided.
    static void DoPvpLogic();
    /// The decision that DoPvpLogic acts on: won, lost, or none yet. Runs the count-down's start and stop.
    static std::optional<bool> PvpOutcome();
    /// Whether another player has reached the own wave (`ownOver`), or passed it.
    static bool CheckOtherPlayerIsExceed(bool ownOver);
    /// The duel's end, once: the last state out, the battle stopped, the result shown and the room left.
    static void DoPvpGameOverLogic(bool isWin);
    /// Applies the tricks of the rival's list that have not been applied yet, each once.
    static void CompareAtkSkillList(const std::vector<int>& list);

    static std::string ListToString(const std::vector<int>& list);
    static std::vector<std::string> StringToStringArray(const std::string& text);
    static std::vector<std::string> ListToStringArray(const std::vector<int>& list);
    static std::vector<int> StringArrayToList(const std::vector<std::string>& array);

    /// Runs the exchange on the manager while the duel lasts: a tick each half second, the count-downs each second.
    static void StartPvpDriver();
    /// One second of both count-downs.
    static void CountDown();

    // The computer's rival.

    /// Makes the robot and its profile, and marks the match as one against it.
    static void InsertPvpRobot();
    /// One tick of the robot, after the own state was kept.
    static void GetRobbotPvpInfo();
    static void SetPvpRobbotWave();
    static void SetPvpRobbotHp();
    static void SetPvpRobbotSelfAndAtkSkill();

    static std::string GetRandomName();
    static std::string GetRandomContury();
    static int GetRandomVipOrMonthCardIndex();
    static int GetRandomSex();
    static int GetRandomPlayerPlaneIndex();
    static int GetRandomPlayerLevel();
    static int GetRandomPilotIndex();
    static int GetRandomEquipmentQuality();
    static OrderedMap<EquipGoodPos, std::shared_ptr<BaseEquipmentData>> GetRandomEquipmentDic();
    static OrderedMap<int, std::shared_ptr<CrystalInlaidData>> GetRandomCrystalInlaidDic();
    /// The qualities that a robot of that strength accepts for a draw.
    static std::array<QualityType, 2> AcceptedQualities(PvpRobbotType type, int draw);
    /// The duration of one of the robot's waves, in seconds, as the player's wave makes it.
    static int RobotWaveSeconds(PvpRobbotType type, int playerWave);
    /// The first place whose running sum of weights is at least `d`, d from 0 to 99: [20, 80] is 21 % and 79 %.
    static int WeightedDraw(const std::vector<int>& weights, int d);
    /// The flag codes that a robot may carry.
    static const std::vector<std::string>& CountryCodes();

private:
    static Routine DrivePvp();
};
