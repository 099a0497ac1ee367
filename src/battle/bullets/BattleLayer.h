#pragma once

#include <string_view>

#include "engine/physics/LayerTable.h"
#include "framework/Prelude.h"

/// The numbers of the physics layers on which the battle is fought. content/data/Physics/Layers.xml says which touch.
struct BattleLayer {
    enum : int {
        ePlayer = 9,
        eEnemy = 10,
        ePlayerNormalBullet = 11,
        eEnemyNormalBullet = 12,
        /// Enemy bullets that the player's can hit.
        eEnemyCanCollideBullet = 13,
        eGlobalProjectorLayer = 14,
        eScreenColliderL = 15,
        eScreenColliderR = 16,
        eScreenColliderT = 17,
        eScreenColliderB = 18,
        eSceneFloat = 19,
        eOutScreen = 20,
        eBall = 27,
    };
};

/// The same layers as the bits of a mask.
enum class CollisionLayer {
    ePlayer = 1 << BattleLayer::ePlayer,
    eEnemy = 1 << BattleLayer::eEnemy,
    ePlayerNormalBullet = 1 << BattleLayer::ePlayerNormalBullet,
    eEnemyNormalBullet = 1 << BattleLayer::eEnemyNormalBullet,
    eEnemyCanCollideBullet = 1 << BattleLayer::eEnemyCanCollideBullet,
    eGlobalProjectorLayer = 1 << BattleLayer::eGlobalProjectorLayer,
    eScreenColliderL = 1 << BattleLayer::eScreenColliderL,
    eScreenColliderR = 1 << BattleLayer::eScreenColliderR,
    eScreenColliderT = 1 << BattleLayer::eScreenColliderT,
    eScreenColliderB = 1 << BattleLayer::eScreenColliderB,
    eSceneFloat = 1 << BattleLayer::eSceneFloat,
    eOutScreen = 1 << BattleLayer::eOutScreen,
};

constexpr CollisionLayer operator|(CollisionLayer a, CollisionLayer b) {
    return static_cast<CollisionLayer>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr LayerBits MaskOf(CollisionLayer layers) {
    return static_cast<LayerBits>(layers);
}

/// A layer's number, which content may also write as the layer's name: `Enemy`.
struct LayerNumber {
    /// Throws FormatError.
    static LayerNumber Parse(std::string_view text);

    constexpr LayerNumber(int number = 0) : value(number) {}
    constexpr operator int() const { return value; }

    int value;
};

/// A signed mask of layers, which content may also write as names: `Enemy|Ball`.
struct LayerSet {
    /// Throws FormatError.
    static LayerSet Parse(std::string_view text);

    constexpr LayerSet(int mask = 0) : value(mask) {}
    constexpr LayerSet(CollisionLayer layers) : value(static_cast<int>(layers)) {}
    constexpr operator int() const { return value; }

    int value;
};
