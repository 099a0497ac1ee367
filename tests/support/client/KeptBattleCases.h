#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backend/core/Handlers.h"
#include "protocol/judge/Judge.pb.h"

/// The case of each judged battle as the game's own server keeps it, taken as its report comes and before it is
/// settled: the very case that a server with a judge would fly, the other side and what it relayed among it.
class KeptBattleCases {
public:
    /// The reports of the battles that the test flies, by handler number.
    explicit KeptBattleCases(const std::vector<uint32_t>& reports);
    ~KeptBattleCases();

    /// Each battle whose report came, in order.
    std::vector<Judge::BattleCase> All() const { return *mCases_; }
    /// The one battle whose report came; a test that flew one and got none, or more, fails.
    Judge::BattleCase Only() const;

private:
    std::shared_ptr<std::vector<Judge::BattleCase>> mCases_ = std::make_shared<std::vector<Judge::BattleCase>>();
    std::vector<std::unique_ptr<backend::HandlerOverride>> mOverrides_;
};
