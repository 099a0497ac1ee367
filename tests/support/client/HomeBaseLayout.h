#pragma once

#include "protocol/common/Homeland.pb.h"

/// Lays three decks on the base, each of a level-1 platform and one cannon, and a level-1 guardian where asked: the
/// smallest base that a raid fights through deck by deck.
inline void LayThreeDecks(HomelandPlayer& base, bool guardians) {
    for (int deck = 0; deck < 3; ++deck) {
        HLPlatformConfigData& layout = *base.add_platformarray();
        layout.set_position(deck);
        layout.mutable_platform()->set_itemid(110'000'001);
        layout.mutable_platform()->set_level(1);
        layout.add_hl_cannondata()->mutable_cannon()->set_itemid(111'000'001);
        if (guardians) {
            layout.mutable_boss()->set_itemid(112'000'001);
            layout.mutable_boss()->set_level(1);
        }
    }
}
