#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/Facets.h"

/// A facet of GameManager: what the player has done to this week's world boss, and bought with its coins.
class WorldBossWeek {
public:
    /// The sum of all runs, by which the player is ranked.
    int AllAtkWorldBossDamage() const { return mAllAtkWorldBossDamage_; }
    void AllAtkWorldBossDamage(int damage);
    /// True if the run is the best of the week. Its damage is then cleared.
    bool UpdateTempAtkWorldBossDamage();

    /// The week that the activity shows. Setting another one than the player's starts that week afresh.
    int GetWorldBossWeekIndex() const { return mWeekIndex_; }
    void GetWorldBossWeekIndex(int week);
    /// The week to which the player's damage and exchanges belong.
    int GetTempWeekIndex() const { return mTempWeekIndex_; }
    void GetTempWeekIndex(int week);

    /// How often each of the week's goods can still be bought.
    std::vector<uint32_t> GetWorldBossConversionData() const;
    /// A list of another length than the shelf is ignored.
    void SetWorldBossConversionData(std::span<const uint32_t> counts);

    /// A number's digits in short, with the language's mark between thousands: "12,345", "123K", "1,235K", "123M".
    static std::string Numdispose(std::string_view digits);

    int mAllAtkWorldBossDamage_ = 0;
    /// The best single run.
    int mTempAtkWorldBossDamage_ = 0;
    int mWeekIndex_ = 0;
    int mTempWeekIndex_ = 0;
};
