#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/Prelude.h"

class WaveController;
struct HomelandBossData;

/// The waves of a raid: for each platform of the base its cannons, and then its boss.
class HomelandWaves {
public:
    struct Boss {
        /// Null when the tables do not know it.
        std::shared_ptr<HomelandBossData> record;
        int level = 0;
    };
    struct Strength {
        int attack = 0;
        int hp = 0;
    };

    static Routine Create(int index);
    static Strength StrengthOf(const Boss& boss);
    /// Reads the platforms, cannons and bosses of the base under attack, so that no frame of the raid reads one.
    static void ReadRaidAhead();

private:
    struct Platform {
        /// Empty for a platform with no cannons.
        std::string prefabPath;
        std::optional<Boss> boss;
    };

    /// None for a place where the base has no platform, and while there is no battle map.
    static std::optional<Platform> FindPlatform(int platform);
    static Routine CreateCannons(int platform, Handle<Node> prefab);
    static void CreateBoss(const Boss& boss, const Node& prefab);
    static Routine Skip(int platform, bool isBoss);
};
