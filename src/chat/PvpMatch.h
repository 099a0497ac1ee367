#pragma once

#include "framework/Prelude.h"

/// The kind of level on which a duel is fought.
enum class PvpLevelDataType { eCoinLevel, eDiamondLevel, eCoinBossLevel, eDiamondBossLevel, eEnemyLevel, eNormal };
/// The stakes of a friendly duel, as the server numbers them: none, three sums of gold, or gems.
enum class PvpFriendlyType { eNormal, eCoin1000, eCoin5000, eCoin10000, eDiamond100 };

/// The part of VTChatManager that the battle reads: what has happened in the running duel.
class PvpMatch {
public:
    using PvpLevelDataType = ::PvpLevelDataType;
    using PvpFriendlyType = ::PvpFriendlyType;

    /// The stakes of the duel that is being fought.
    static inline PerRun<PvpFriendlyType> mPvpFriendlyType_{PvpFriendlyType::eNormal};

    /// The type of the stage skill that was handed out last, or -1.
    static inline PerRun<int> mRandomSelfSkillIndex_{-1};
    /// The row of the trick that was handed out last, or -1.
    static inline PerRun<int> mRandomAtkSkillIndex_{-1};
};
