#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Prelude.h"
#include "framework/singletons/NamedAnswers.h"
#include "game/modes/PvpInfo.h"

class PlayerInfo;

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

/// The duel that runs, as the battle, the match windows and the result share it: the room, each player's last state,
/// the skills picked up, and the computer's rival. All of it lives for a run and is reset before each match. The
/// exchange with the rival, which fills it, lies above the game (PvpMatch).
class PvpDuel {
public:
    using PlayerStates = OrderedMap<std::string, std::shared_ptr<PvpInfo>>;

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
    /// A paid room hands over to its battle, which starts even if the room is left: until then no other room opens,
    /// and nothing resets the duel that is about to be fought. The reset leaves it alone.
    static inline PerRun<bool> mIsEnteringBattle_;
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

    static void AddPvpMatchPlayerUUIDToList(const std::string& uuid);
    static void ClearPvpMatchPlayerList() { mPvpMatchPlayerList_->clear(); }

    /// Keeps the last five.
    static void AddPvpSelfSkillIndex(int index);
    static void AddPvpInteractionSkillIndex(int index);
    static void AddPvpAtkSkillUseInfoDic(int index, int wave);
    /// 0 for a trick never used.
    static int GetPvpAtkSkillUseInfoBySkillId(int index);

    /// The computer's strength, easy or hard, follows from the duel's seed, which the server drew at its entry, so that
    /// the server's own flight of the duel meets the same computer; one made crazy by a low pool stays so.
    static void DrawRobotStrength(uint64_t seed);

    /// Back to the state of a finished duel: before each match, so that nothing of the last one leaks.
    static void ClearSelfPvpInfo();
};

/// What the game asks of the exchange of a duel's states with the rival, which lies above it. The chat's side gives
/// the answer, once, with a static `DuelExchange::Source kSource(answer)` in one of its source files.
class DuelExchange : public NamedAnswers<DuelExchange> {
public:
    /// Runs the exchange on the manager while the duel lasts; nothing when no duel runs.
    virtual void Start() = 0;

protected:
    ~DuelExchange() = default;
};

/// The exchange of the duel. Throws std::logic_error while no layer has given it.
inline DuelExchange& Exchange() {
    return DuelExchange::Answers();
}
