#pragma once

#include "game/Facets.h"

enum class BeAttackEffectType {
    ePlayerBeAttack,
    eEnemyBeAttack,
    eEnemyCritBeAttack,
    eDropGold,
    eWeak,
    eItemName,
    eMiss,
    eHitBallScore,
};

/// A facet of GameManager: the numbers and words that float over the battle.
class BattleTexts {
public:
    using BeAttackEffectType = ::BeAttackEffectType;

    /// A text a little above the node, at scale 0: the caller animates it and gives it back to the pool.
    /// Empty without the canvas, and for `ePlayerBeAttack`. An empty text leaves the label as it is.
    Handle<Node> GetBattleEffectTextObjectAndAddToEffectCanvas(const Node& over, const std::string& text,
                                                               BeAttackEffectType type, bool isFirstReward = false);

    /// Draws the glyphs that the texts' numbers use, so that the first hit that shows one rasterises nothing.
    void WarmGlyphs() const;

    /// On the plane. `slowness` is a factor on the number's times.
    void ShowHpRecoverEffect(int hp, float slowness);
    void ShowHpRecoverEffect(const Node& healed, int hp, float slowness);
};
