#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime/Routine.h"
#include "framework/Prelude.h"
#include "game/modes/PvpInfo.h"

class PlayerInfo;
class BaseEquipmentData;
class CrystalInlaidData;
enum class EquipGoodPos;
enum class QualityType;

/// What a duel is: none, a friendly room, the ladder, or the one against thirty that no window offers.
enum class PvpModeType { eNormal, eFriendshipPvp, e1v1, e1v30 };
/// The kind of level on which a duel is fought.
enum class PvpLevelDataType { eCoinLevel, eDiamondLevel, eCoinBossLevel, eDiamondBossLevel, eEnemyLevel, eNormal };
/// The stakes of a friendly duel, as the server numbers them: none, three sums of gold, or gems.
enum class PvpFriendlyType { eNormal, eCoin1000, eCoin5000, eCoin10000, eDiamond100 };
/// How well the computer plays when nobody comes.
enum class PvpRobbotType { eNone, eEasy, eHard, eCrazy };

/// The computer's state at the start of a duel: whole, at wave 0.
inline PvpInfo FreshRobot() {
    PvpInfo robot;
    robot.mPlayerHp_ = 1000;
    robot.mMaxPlayerHp_ = 1000;
    return robot;
}

/// The part of VTChatManager that duels share between the match windows, the battle and the result: the room, each
/// player's last state, the decision who won, the skills picked up, and the computer's rival. All of it lives for a
/// run and is reset before each match.
class PvpMatch {
public:
    using PvpModeType = ::PvpModeType;
    using PvpLevelDataType = ::PvpLevelDataType;
    using PvpFriendlyType = ::PvpFriendlyType;
    using PvpRobbotType = ::PvpRobbotType;
    using PlayerStates = OrderedMap<std::string, std::shared_ptr<PvpInfo>>;

    /// The key of the computer's state among the players'.
    static inline const std::string kRobotKey = "pvp_robbot";
    /// The room prefixes of the chat, by the stake's currency: gold, gems.
    static inline const std::array<std::string, 2> mPvpFriendlyTypeArray_{"mCoin", "mDiamond"};
    /// Ticks of the exchange for each second of the computer's durations; a tick is half a second.
    static constexpr int mPvpTimeRate_ = 2;
    static constexpr float kTickSeconds = 0.5f;

    // The room.

    /// The server's room number as decimal text, or the chat topic of a quick start.
    static inline PerRun<std::string> mRoomId_;
    static inline PerRun<PvpModeType> mPvpModeType_{PvpModeType::eNormal};
    /// The stakes of the duel that is being fought.
    static inline PerRun<PvpFriendlyType> mPvpFriendlyType_{PvpFriendlyType::eNormal};
    /// The uuids of the room's players, each once.
    static inline PerRun<std::vector<std::string>> mPvpMatchPlayerList_;
    /// The game server's link is up, so rooms can be made, entered and advertised.
    static inline PerRun<bool> mHasCloudInit_;

    // The exchange.

    /// Every player's last state, the own one under the player's uuid.
    static inline PerRun<PlayerStates> mPvpPlayerInfoDic_;
    /// A duel runs and its end has not been handled.
    static inline PerRun<bool> mIsPvpUpdate_;
    /// The wait for the last player alive to fall behind, in seconds.
    static inline PerRun<bool> mIsStartCountDown_;
    static inline PerRun<int> mPvpWaitingCountDownTime_{90};
    /// Seconds to wait for the rival's first state before the duel counts as deserted.
    static inline PerRun<int> mWaitingTime_{20};
    /// The phrase chosen in the HUD since the last update: 1 to 3, or 0.
    static inline PerRun<int> mBattleTalkTag_;

    // The skills.

    /// The last five stage skills picked up.
    static inline PerRun<std::vector<int>> mPvpSelfSkillIndexList_;
    /// Every trick sent at the rival.
    static inline PerRun<std::vector<int>> mPvpInteractionSkillIndexList_;
    /// The wave of each trick's last use.
    static inline PerRun<OrderedMap<int, int>> mPvpAtkSkillUseInfoDic_;
    /// The type of the stage skill that was handed out last, or -1.
    static inline PerRun<int> mRandomSelfSkillIndex_{-1};
    /// The row of the trick that was handed out last, or -1.
    static inline PerRun<int> mRandomAtkSkillIndex_{-1};

    // The computer's rival.

    static inline PerRun<bool> mIsAddPvpRobbot_;
    static inline PerRun<PvpRobbotType> mPvpRobbotType_{PvpRobbotType::eNone};
    static inline PerRun<std::shared_ptr<PlayerInfo>> mPvpRobbotPlayerInfo_;
    /// Ticks; a fresh run starts them below 0, a reset at 0.
    static inline PerRun<int> mPvpRobbotWaveTime_{-5};
    static inline PerRun<int> mPvpRobbotHpTime_{-10};
    /// The robot's wave for which it last gained a skill.
    static inline PerRun<int> mPvpRobbotCurWave_;
    static inline PerRun<PvpInfo> mRobbotPvpInfo_{FreshRobot()};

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
    static void AddPvpMatchPlayerUUIDToList(const std::string& uuid);
    static void ClearPvpMatchPlayerList() { mPvpMatchPlayerList_->clear(); }
    /// The room as the server numbers it; none for a quick start's chat topic.
    static std::optional<int> RoomNumber(const std::string& roomId);
    /// The members of a room notice's second field. A uuid holds dashes, so they stand apart by commas.
    static std::vector<std::string> SplitMembers(const std::string& field);

    // The skills.

    /// Keeps the last five.
    static void AddPvpSelfSkillIndex(int index);
    static void AddPvpInteractionSkillIndex(int index);
    static void AddPvpAtkSkillUseInfoDic(int index, int wave);
    /// 0 for a trick never used.
    static int GetPvpAtkSkillUseInfoBySkillId(int index);

    /// Back to the state of a finished duel: before each match, so that nothing of the last one leaks.
    static void ClearSelfPvpInfo();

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
