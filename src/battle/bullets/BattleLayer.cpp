/*
 * Reads layers from content, given as numbers or names, and registers the mask enum.
 */
#include "battle/bullets/BattleLayer.h"

#include "engine/core/data/Register.h"

namespace {

bool IsName(std::string_view text) {
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front()));
}

}  // namespace

LayerNumber LayerNumber::Parse(std::string_view text) {
    const int number = IsName(text) ? LayerTable::Current().NumberOf(text) : engine::Parse<int>(text);
    // A number with no layer has an empty mask, which is how it is recognised.
    if (!MaskOfLayer(number)) throw FormatError(fmt::format("there is no layer \"{}\"", text));
    return number;
}

LayerSet LayerSet::Parse(std::string_view text) {
    if (!IsName(text)) return engine::Parse<int>(text);
    LayerBits mask = 0;
    // Each part is a layer, not a mask: in "Enemy|27" the 27 means layer 27, while "27" alone is
    // taken as the mask's bits.
    for (const std::string& name : Split(text, '|')) mask |= MaskOfLayer(LayerNumber::Parse(name));
    return static_cast<int>(mask);
}

REGISTER_ENUM(CollisionLayer, ePlayer, eEnemy, ePlayerNormalBullet, eEnemyNormalBullet, eEnemyCanCollideBullet,
              eGlobalProjectorLayer, eScreenColliderL, eScreenColliderR, eScreenColliderT, eScreenColliderB,
              eSceneFloat, eOutScreen);
