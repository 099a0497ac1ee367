#pragma once

#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "protocol/common/Homeland.pb.h"

/// A base of three decks, each with its platform's slots full of cannons of every family in turn and a guardian, the
/// guardians ever stronger: the busiest that a raid meets or the defence shows.
inline HomelandLayouts::Decks FullDecks() {
    constexpr int kCannonRowsToAFamily = 5;
    constexpr int kFamilies = 4;
    struct Deck {
        int platform, cannons, boss, bossLevel;
    };
    HomelandLayouts::Decks decks;
    int position = 0;
    for (const Deck& deck : {Deck{1, 5, 0, 1}, Deck{2, 6, 1, 20}, Deck{3, 8, 2, 80}}) {
        HLPlatformConfigData& message = *decks.Add();
        message.set_position(position++);
        message.mutable_platform()->set_itemid(HL_DataBase::ItemId(110, deck.platform));
        message.mutable_platform()->set_level(1);
        for (int slot = 0; slot < deck.cannons; ++slot) {
            HLCannonConfigData& cannon = *message.add_hl_cannondata();
            cannon.set_equipbatteryindex(slot);
            cannon.mutable_cannon()->set_itemid(HL_DataBase::ItemId(111, slot % kFamilies * kCannonRowsToAFamily));
        }
        message.mutable_boss()->set_itemid(HL_DataBase::ItemId(112, deck.boss));
        message.mutable_boss()->set_level(deck.bossLevel);
    }
    return decks;
}
