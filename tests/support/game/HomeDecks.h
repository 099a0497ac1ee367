#pragma once

#include <vector>

#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "protocol/common/Homeland.pb.h"

/// A deck of a base: its platform's row, how many of its slots hold cannons (of each family in turn), and its
/// guardian's row and level, or none for a negative row.
struct HomeDeck {
    int position, platform, cannons, boss, bossLevel = 1;
};

inline HomelandLayouts::Decks DeckMessages(const std::vector<HomeDeck>& decks) {
    constexpr int kCannonRowsToAFamily = 5;
    constexpr int kFamilies = 4;
    HomelandLayouts::Decks messages;
    for (const HomeDeck& deck : decks) {
        HLPlatformConfigData& message = *messages.Add();
        message.set_position(deck.position);
        message.mutable_platform()->set_itemid(HL_DataBase::ItemId(110, deck.platform));
        message.mutable_platform()->set_level(1);
        for (int slot = 0; slot < deck.cannons; ++slot) {
            HLCannonConfigData& cannon = *message.add_hl_cannondata();
            cannon.set_equipbatteryindex(slot);
            cannon.mutable_cannon()->set_itemid(HL_DataBase::ItemId(111, slot % kFamilies * kCannonRowsToAFamily));
        }
        if (deck.boss < 0) continue;
        message.mutable_boss()->set_itemid(HL_DataBase::ItemId(112, deck.boss));
        message.mutable_boss()->set_level(deck.bossLevel);
    }
    return messages;
}

/// Three decks with their platforms' slots full and a guardian each, the guardians ever stronger: the busiest base
/// that a raid meets or the defence shows.
inline HomelandLayouts::Decks FullDecks() {
    return DeckMessages({{0, 1, 5, 0, 1}, {1, 2, 6, 1, 20}, {2, 3, 8, 2, 80}});
}
