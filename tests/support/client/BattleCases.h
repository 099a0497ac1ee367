#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "backend/core/Handlers.h"
#include "protocol/judge/Judge.pb.h"

/// Keeps the case of each battle that the game's own server held when its report came (the account's login as it
/// stood at the entry, the entry, what the battle asked of the server, the report and the time between), so that a
/// battle flown by the game can be flown again by the judge from its case alone. Each entry is given a seed of the
/// test's own in place of the server's draw, so that a run is the same each time.
class BattleCases {
public:
    /// The entries and reports of the modes that the test flies, by handler number.
    BattleCases(uint64_t seed, std::vector<uint32_t> entries, std::vector<uint32_t> reports);
    ~BattleCases();

    /// The case of the last battle whose report came, or nothing.
    std::optional<Judge::BattleCase> Last() const;
    /// The case of each report of a battle that came, in order; a report sent again is its battle's.
    std::vector<Judge::BattleCase> All() const;

    struct State;

private:
    std::shared_ptr<State> mState_;
    std::vector<std::unique_ptr<backend::HandlerOverride>> mOverrides_;
};

/// Runs the judge program, beside the test's own, on each case in one process, in order.
std::vector<Judge::Verdict> RunJudge(const std::vector<Judge::BattleCase>& cases);

/// A report's figures, with its envelope and its record left out, and any other fields named: what the server books.
std::string FiguresOf(const Judge::WireMessage& report, std::initializer_list<const char*> leftOut = {});
