/*
 * Turns the server's deck messages into layouts keyed by deck position, for the player's base and
 * for another player's, and keeps the count of decks in use.
 */
#include "game/modes/homeland/HomelandLayouts.h"

#include "protocol/common/Homeland.pb.h"

namespace {

HomelandLayouts::Layout LayoutOf(const HomelandLayouts::Decks& decks) {
    auto records = HomelandConverters::ConvertFrom(decks);
    // The sort is stable, so of two decks with the same position the later in the message replaces
    // the earlier.
    std::ranges::stable_sort(records, {}, &HL_PlatformConfigData::mPosition_);
    HomelandLayouts::Layout layout;
    for (const auto& deck : records) layout[deck->mPosition_] = deck;
    return layout;
}

}  // namespace

void HomelandLayouts::RefreshHLPlatformConfigData(const Decks& decks) {
    if (decks.empty()) return;
    mHLPlatformConfigDataDic_ = LayoutOf(decks);
    EquipPlatformCount(static_cast<int>(mHLPlatformConfigDataDic_.size()));
}

void HomelandLayouts::RefreshHLOtherPlayerPlatformConfigData(const Decks& decks) {
    mHLOtherPlayerPlatformConfigDataDic_ = LayoutOf(decks);
}

void HomelandLayouts::EquipPlatformCount(int change) {
    // A count of 2 changed by 2 stops at 3, and one of 1 changed by -3 stays at 1.
    mEquipPlatformCount_ = change == 0 ? 0 : std::clamp(mEquipPlatformCount_ + change, 1, kDecks);
}
