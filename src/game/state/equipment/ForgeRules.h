#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "data/rules/QualityType.h"
#include "engine/core/base/OrderedMap.h"
#include "game/state/equipment/EquipmentBag.h"

class BaseEquipmentData;
struct EvolutionData;

/// What the forge window decides about pieces, apart from any window: which are copies, the order of its lists, which
/// may go into a slot beside the chosen ones, the triples of a fuse-all, and the prices and counters of recasting and
/// remaking. Nothing here changes what the player owns.
namespace forge {

using Piece = std::shared_ptr<BaseEquipmentData>;
/// A slot holds its piece, or nothing.
using Slots = std::vector<Piece>;

/// Three copies fuse; three pieces of one quality recast.
inline constexpr int kCopiesToFuse = 3;
/// Skill modules are counted apart from the other kinds for the recast mark.
inline constexpr int kSkillQualityOffset = 100;
/// The forge's states of a piece, as its cells show them.
enum class State { eFree = 0, eChosen = 1, eLocked = 2 };

/// Pieces with one key are copies: row - 1000 x kind + 6000.
int FuseKey(const BaseEquipmentData& piece);
/// A piece's kind and row, kind x 1000 + row, as the evolution recipes name their materials.
int IdentityKey(const BaseEquipmentData& piece);
bool IsSkillModule(const BaseEquipmentData& piece);

struct FuseList {
    EquipmentList pieces;
    /// Fusable copies owned, by key.
    engine::OrderedMap<int, int> copies;
    bool anyTriple = false;
};
/// The fuse tab's list: a tutorial's first weapons, then each offer after the two copies that it completes, then the
/// keys with a triple, then the rest. An offer is shown only beside exactly two owned copies.
FuseList FuseCandidates(const EquipmentList& owned, const EquipmentList& offers, bool tutoring);
/// Sets the state of each candidate for what the slots hold; slots compare the very records.
void SetFuseStates(const EquipmentList& candidates, const Slots& slots);

struct RecastList {
    EquipmentList pieces;
    /// Candidates by quality: skill modules apart, and the rest.
    engine::OrderedMap<int, int> byQuality;
    engine::OrderedMap<int, int> skillByQuality;
};
/// The recast tab's list: no worn piece and nothing that cannot forge; the qualities with three pieces first.
RecastList RecastCandidates(const EquipmentList& owned, const EquipmentList& worn);
void SetRecastStates(const EquipmentList& candidates, const Slots& slots);

/// Whether the fuse and the recast tab have something to do.
struct Marks {
    bool fuse = false;
    bool recast = false;
};
Marks ForgeMarks(const EquipmentList& owned, bool recastOpen);
/// Marks in each recipe which of its materials the player owns; true when one recipe has both.
bool SetEvolutionTags(const std::vector<std::shared_ptr<EvolutionData>>& recipes, const EquipmentList& owned);

/// The slot-1 and slot-2 materials decide the states of the evolution's and the remake's candidates alike: a
/// candidate of a filled slot's keys is chosen when it is that slot's piece and locked otherwise.
void SetPairStates(const EquipmentList& candidates, const Slots& slots, const std::vector<int>& firstKeys,
                   const std::vector<int>& secondKeys);

struct Triples {
    std::vector<EquipmentList> triples;
    /// What each triple fuses into, a fresh record at its best copy's level.
    EquipmentList goals;
};
/// The fuse-all's triples: lower qualities first, each triple's highest level in front.
Triples FuseTriples(const EquipmentList& owned);

/// The gems of one recast of pieces of that quality, or nothing when the quality is not recast for gems.
std::optional<int> RecastGems(QualityType quality);
/// On the last two days of the server's week (1 Monday to 7 Sunday) a recast costs the table's gems once; on the
/// others, twice.
bool IsRecastDiscountDay(int weekday);
int RecastPrice(int tableGems, int weekday);

/// The evolution cores of a remake: none with two yellow materials, half with one.
int RemakeCores(int recipeCores, QualityType first, QualityType second);
inline constexpr int kRemakeCardPoints = 20;
struct RemakeCount {
    int points = 0;
    bool wonCard = false;
};
/// Each remake earns the two materials' qualities less 5 points; at 20 they become a free remake card, and the
/// count starts again from 0.
RemakeCount AdvanceRemakeCounter(int points, QualityType first, QualityType second);

}  // namespace forge
