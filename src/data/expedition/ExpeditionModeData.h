#pragma once

/// The rows of the table ExpeditionEvent.
enum class ExpeditionEventType {
    eNormalBattle,
    eEliteBattle,
    eBossBattle,
    eAngel,
    eDemon,
    eBusinessman,
    eFAQ,
    eRandom
};

/// One cell of the expedition's map.
struct ExpeditionModeData {
    int mRow = 0;
    int mCol = 0;
    ExpeditionEventType mExpeditionEventType_{};
    /// It can be reached.
    bool mIsUnlock_ = false;
    bool mIsPass_ = false;
    /// The player stands here.
    bool mIsNow_ = false;
};
