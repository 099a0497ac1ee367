#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/equipment/EquipmentTypes.h"
#include "data/items/ItemType.h"
#include "game/state/outlets/ArchiveSections.h"
#include "support/game/TestGame.h"

class BaseEquipmentData;

/// A TestGame after the game-start set-up: 700 gold, 20 stamina, the first plane and pilot, and the starter weapon.
class NewPlayer : public TestGame {
public:
    using Piece = std::shared_ptr<BaseEquipmentData>;

    explicit NewPlayer(uint64_t seed = 1);

    /// Puts a piece into the bag: `Give(tables::Weapon::kTable, "PulseBlue")`.
    static Piece Give(TableId table, std::string_view row, int level = 1);
    /// The same, from the slot's table, and wears it.
    static Piece Wear(EquipGoodPos slot, std::string_view row, int level = 1);
    static void Give(ItemType type, int count);
    static int CountOf(ItemType type);
};

/// Marks what a player who has flown the first battle has seen by now: its lessons, and today's first-week window
/// and flash sale, which would come in over the menu. The teaching flags go to the server at once.
void MarkFirstBattleBehind();

/// Collects the texts that a refresh group is sent from now on.
class RefreshWatch {
public:
    explicit RefreshWatch(std::string_view group);

    const std::vector<std::string>& Texts() const { return *mTexts_; }

private:
    std::shared_ptr<std::vector<std::string>> mTexts_ = std::make_shared<std::vector<std::string>>();
};

/// Collects the sections of the archive that the player's model asks to have saved from now on.
class SaveWatch {
public:
    SaveWatch();

    const std::vector<ArchiveSection>& Sections() const { return *mSections_; }
    bool Saw(ArchiveSection section) const { return std::ranges::count(*mSections_, section) > 0; }

private:
    std::shared_ptr<std::vector<ArchiveSection>> mSections_ = std::make_shared<std::vector<ArchiveSection>>();
};
