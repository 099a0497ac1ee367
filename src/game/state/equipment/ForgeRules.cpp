/*
 * Builds the lists that the forge's tabs show, marks each piece for what the slots hold, and works
 * out triples, prices and counters. Nothing is kept between calls. The lists are copies of shared
 * pointers, so the caller's vectors keep their order and contents, while the state setters and
 * SetEvolutionTags write into the shared records themselves. A candidate list comes first, and its
 * states are then set from the slots. FuseKey decides throughout what counts as a copy.
 */
#include "game/state/equipment/ForgeRules.h"

#include <algorithm>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/EquipmentRecipes.h"
#include "game/state/Storage.h"
#include "tables/RecastCost.h"
#include "tables/Weapon.h"

namespace forge {
namespace {

constexpr int kKindFactor = 1000;
constexpr int kKeyBase = 6000;
/// The first days of the week, counted from 1 for Monday, on which a recast costs the table's gems alone.
constexpr int kFirstDiscountDay = 6;
constexpr int kFullPriceFactor = 2;
constexpr int kRemakePointsBase = 5;

int Quality(const Piece& piece) {
    return static_cast<int>(piece->mQualityType_);
}

/// Moves out of `from`, walking it from its end, every piece that `take` accepts, into `to` in that order.
template <class Take>
void MoveFromEnd(EquipmentList& from, EquipmentList& to, Take take) {
    // The walk goes backwards so that an erase shifts only places already visited. The piece is
    // pushed before the erase, which would otherwise drop the pointer being copied.
    for (auto it = from.size(); it-- > 0;) {
        if (!take(from[it])) continue;
        to.push_back(from[it]);
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(it));
    }
}

bool InSlots(const Slots& slots, const Piece& piece) {
    return std::ranges::find(slots, piece) != slots.end();
}

Piece FirstFilled(const Slots& slots) {
    for (const Piece& piece : slots)
        if (piece) return piece;
    return nullptr;
}

bool AllFilled(const Slots& slots) {
    return std::ranges::all_of(slots, [](const Piece& piece) { return static_cast<bool>(piece); });
}

void Set(const Piece& piece, State state) {
    piece->mForceState_ = static_cast<int>(state);
}

}  // namespace

// Kind 2, row 15 gives 15 - 2000 + 6000 = 4015, and kind 1, row 3 gives 5003, so a descending sort
// puts lower kinds first and, within a kind, higher rows first. Rows must stay below 1000, or the
// keys of two kinds would meet: kind 2, row 1000 would equal kind 1, row 0.
int FuseKey(const BaseEquipmentData& piece) {
    return piece.mDataIndex_ - kKindFactor * static_cast<int>(piece.mGoodType_) + kKeyBase;
}

// Here the kind counts upwards: kind 2, row 15 gives 2015, where FuseKey gives 4015. The two keys
// must not be compared with each other.
int IdentityKey(const BaseEquipmentData& piece) {
    return static_cast<int>(piece.mGoodType_) * kKindFactor + piece.mDataIndex_;
}

bool IsSkillModule(const BaseEquipmentData& piece) {
    return piece.mGoodType_ == GoodType::eSkillEq;
}

// Counts the copies first, then deals the pieces into four blocks, sorts each by its own order and
// joins them. The counts cover the whole list and do not shrink as pieces move into blocks.
FuseList FuseCandidates(const EquipmentList& owned, const EquipmentList& offers, bool tutoring) {
    FuseList result;
    EquipmentList rest = owned;
    for (auto it = rest.size(); it-- > 0;) {
        // A negative forge index means that the piece fuses into nothing. It goes before the
        // counting, so it neither completes a triple nor appears in the list.
        if (rest[it]->mForgeIndex_ < 0) {
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(it));
            continue;
        }
        ++result.copies[FuseKey(*rest[it])];
    }
    for (const auto& [key, count] : result.copies) result.anyTriple |= count >= kCopiesToFuse;
    // The result is dereferenced unchecked, which holds only for pieces left in `rest`, since each
    // of them was counted above. An offer may have no count and needs its own null check.
    const auto copies = [&](const Piece& piece) { return *result.copies.TryGet(FuseKey(*piece)); };

    EquipmentList lesson;
    EquipmentList groups;
    for (auto it = rest.size(); it-- > 0;) {
        const Piece& piece = rest[it];
        EquipmentList* to = nullptr;
        // The lesson test comes first, so during the tutorial row 0 of the weapons leads the list
        // even when it also has a triple.
        if (tutoring && piece->mDataTypeIndex_ == tables::Weapon::kNumber && piece->mDataIndex_ == 0) {
            to = &lesson;
        } else if (copies(piece) >= kCopiesToFuse) {
            to = &groups;
        }
        if (!to) continue;
        to->push_back(piece);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(it));
    }
    std::ranges::stable_sort(groups, [](const Piece& a, const Piece& b) {
        if (a->mQualityType_ != b->mQualityType_) return a->mQualityType_ > b->mQualityType_;
        if (FuseKey(*a) != FuseKey(*b)) return FuseKey(*a) > FuseKey(*b);
        return a->mLv_ > b->mLv_;
    });

    EquipmentList sortedOffers = offers;
    std::ranges::stable_sort(sortedOffers, [](const Piece& a, const Piece& b) {
        if (a->mQualityTypeIncludeSuit_() != b->mQualityTypeIncludeSuit_())
            return a->mQualityTypeIncludeSuit_() > b->mQualityTypeIncludeSuit_();
        return FuseKey(*a) > FuseKey(*b);
    });
    EquipmentList offerBlock;
    for (const Piece& offer : sortedOffers) {
        const int* count = result.copies.TryGet(FuseKey(*offer));
        // With no copy, one copy or already three, the offer is left out; only at two does it
        // complete a triple.
        if (!count || *count != kCopiesToFuse - 1) continue;
        const int key = FuseKey(*offer);
        // Pulling the copies out of `rest` keeps them from being listed twice. They are pushed
        // before the offer, so the three stand together with the offer last.
        MoveFromEnd(rest, offerBlock, [key](const Piece& piece) { return FuseKey(*piece) == key; });
        offerBlock.push_back(offer);
    }

    std::ranges::stable_sort(rest, [](const Piece& a, const Piece& b) {
        if (FuseKey(*a) != FuseKey(*b)) return FuseKey(*a) > FuseKey(*b);
        return a->mLv_ > b->mLv_;
    });
    std::ranges::stable_sort(lesson, [](const Piece& a, const Piece& b) { return a->mLv_ > b->mLv_; });
    // This order is the order on screen; each block was sorted by itself and is not mixed with the
    // next.
    for (EquipmentList* part : {&lesson, &offerBlock, &groups, &rest})
        result.pieces.insert(result.pieces.end(), part->begin(), part->end());
    return result;
}

// The first filled slot sets the key that the others must share. Slots are compared by pointer, so
// of two equal copies only the one actually placed counts as chosen.
void SetFuseStates(const EquipmentList& candidates, const Slots& slots) {
    const Piece first = FirstFilled(slots);
    const bool full = AllFilled(slots);
    for (const Piece& piece : candidates) {
        if (!first) {
            Set(piece, State::eFree);
        } else if (FuseKey(*piece) != FuseKey(*first)) {
            Set(piece, State::eLocked);
        } else if (InSlots(slots, piece)) {
            Set(piece, State::eChosen);
        } else {
            // The condition reads as (full or has a payment time), then locked. A piece with a
            // payment time is therefore locked even while a slot is free, unless it is already in
            // one.
            Set(piece, full || piece->mPaymentTime_ != 0 ? State::eLocked : State::eFree);
        }
    }
}

RecastList RecastCandidates(const EquipmentList& owned, const EquipmentList& worn) {
    RecastList result;
    EquipmentList rest;
    for (const Piece& piece : owned)
        if (std::ranges::find(worn, piece) == worn.end()) rest.push_back(piece);
    for (auto it = rest.size(); it-- > 0;) {
        if (rest[it]->mForgeIndex_ < 0) {
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(it));
            continue;
        }
        // Counted after the forge index test, so the counts hold only pieces that are really
        // candidates.
        ++(IsSkillModule(*rest[it]) ? result.skillByQuality : result.byQuality)[Quality(rest[it])];
    }
    // Skill modules join the group by the count of the other kinds, as the mark counts them apart.
    EquipmentList groups;
    // With three weapons and one skill module of the same quality, the count is 3 and all four
    // move to the front. Three skill modules alone leave byQuality without an entry, and they stay
    // in `rest`.
    MoveFromEnd(rest, groups, [&](const Piece& piece) {
        const int* count = result.byQuality.TryGet(Quality(piece));
        return count && *count >= kCopiesToFuse;
    });
    std::ranges::stable_sort(groups, [](const Piece& a, const Piece& b) {
        if (a->mQualityType_ != b->mQualityType_) return a->mQualityType_ > b->mQualityType_;
        return FuseKey(*a) > FuseKey(*b);
    });
    std::ranges::stable_sort(rest, [](const Piece& a, const Piece& b) { return FuseKey(*a) > FuseKey(*b); });
    result.pieces = std::move(groups);
    result.pieces.insert(result.pieces.end(), rest.begin(), rest.end());
    return result;
}

// Quality is tested first, then membership, then room. A skill module goes only with skill
// modules, and any other kind only with the others, even at equal quality.
void SetRecastStates(const EquipmentList& candidates, const Slots& slots) {
    const Piece first = FirstFilled(slots);
    const bool full = AllFilled(slots);
    for (const Piece& piece : candidates) {
        if (!first) {
            Set(piece, State::eFree);
            // The rungs keep their order, though two of them end alike.
            // NOLINTNEXTLINE(bugprone-branch-clone)
        } else if (piece->mQualityType_ != first->mQualityType_) {
            Set(piece, State::eLocked);
        } else if (InSlots(slots, piece)) {
            Set(piece, State::eChosen);
        } else if (full) {
            Set(piece, State::eLocked);
        } else {
            Set(piece, IsSkillModule(*piece) == IsSkillModule(*first) ? State::eFree : State::eLocked);
        }
    }
}

// Keeps running counts and sets a mark as the third match is met, leaving the loop once both are
// set. Worn pieces count for the fuse mark but not for the recast mark.
Marks ForgeMarks(const EquipmentList& owned, bool recastOpen) {
    Marks marks;
    engine::OrderedMap<int, int> copies;
    engine::OrderedMap<int, int> qualities;
    for (const Piece& piece : owned) {
        if (marks.fuse && marks.recast) break;
        if (piece->mForgeIndex_ < 0) continue;
        if (!marks.fuse) marks.fuse = ++copies[FuseKey(*piece)] >= kCopiesToFuse;
        if (!marks.recast && recastOpen && !piece->mEquiped_) {
            // The offset gives skill modules groups of their own: quality 3 counts under 3 for the
            // other kinds and under 103 for modules.
            const int group = Quality(piece) + (IsSkillModule(*piece) ? kSkillQualityOffset : 0);
            marks.recast = ++qualities[group] >= kCopiesToFuse;
        }
    }
    return marks;
}

bool SetEvolutionTags(const std::vector<std::shared_ptr<EvolutionData>>& recipes, const EquipmentList& owned) {
    bool ready = false;
    for (const auto& recipe : recipes) {
        // A recipe without both materials is passed over, and its tags stay as they were.
        if (!recipe->mMtEquip1 || !recipe->mMtEquip2) continue;
        const int first = IdentityKey(*recipe->mMtEquip1);
        const int second = IdentityKey(*recipe->mMtEquip2);
        recipe->mMakeTag1 = std::ranges::any_of(owned, [&](const Piece& p) { return IdentityKey(*p) == first; });
        recipe->mMakeTag2 = std::ranges::any_of(
            owned, [&](const Piece& p) { return IdentityKey(*p) != first && IdentityKey(*p) == second; });
        // The loop goes on after the first ready recipe, because the tags of the later ones must
        // be set too.
        ready |= recipe->mMakeTag1 && recipe->mMakeTag2;
    }
    return ready;
}

// The first slot is asked before the second, so a candidate whose key is in both lists follows the
// first slot while that is filled. Candidates that match no filled slot are free.
void SetPairStates(const EquipmentList& candidates, const Slots& slots, const std::vector<int>& firstKeys,
                   const std::vector<int>& secondKeys) {
    const auto holds = [](const std::vector<int>& keys, const Piece& piece) {
        return std::ranges::find(keys, FuseKey(*piece)) != keys.end();
    };
    // A slot list shorter than two is allowed; the absent slot counts as empty.
    const Piece first = !slots.empty() ? slots[0] : nullptr;
    const Piece second = slots.size() > 1 ? slots[1] : nullptr;
    for (const Piece& piece : candidates) {
        if (first && holds(firstKeys, piece)) {
            Set(piece, piece == first ? State::eChosen : State::eLocked);
        } else if (second && holds(secondKeys, piece)) {
            Set(piece, piece == second ? State::eChosen : State::eLocked);
        } else {
            Set(piece, State::eFree);
        }
    }
}

Triples FuseTriples(const EquipmentList& owned) {
    EquipmentList sorted = owned;
    std::ranges::stable_sort(sorted, [](const Piece& a, const Piece& b) {
        if (a->mQualityTypeIncludeSuit_() != b->mQualityTypeIncludeSuit_())
            return a->mQualityTypeIncludeSuit_() > b->mQualityTypeIncludeSuit_();
        if (a->mGoodType_ != b->mGoodType_) return a->mGoodType_ < b->mGoodType_;
        if (a->mDataIndex_ != b->mDataIndex_) return a->mDataIndex_ > b->mDataIndex_;
        if (a->mSuitIndex_ != b->mSuitIndex_) return a->mSuitIndex_ < b->mSuitIndex_;
        return a->mLv_ < b->mLv_;
    });
    engine::OrderedMap<int, EquipmentList> groups;
    // The sort puts high qualities first and low levels first, so the backward walk meets low
    // qualities first and, within one suit, high levels first.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if ((*it)->mForgeIndex_ >= 0) groups[FuseKey(**it)].push_back(*it);
    }
    Triples result;
    for (const auto& [key, copies] : groups) {
        // Only whole triples are cut: of 7 copies, those at 0 to 2 and 3 to 5 are taken and the
        // last stays out.
        for (size_t start = 0; start + kCopiesToFuse <= copies.size(); start += kCopiesToFuse) {
            EquipmentList triple(copies.begin() + static_cast<std::ptrdiff_t>(start),
                                 copies.begin() + static_cast<std::ptrdiff_t>(start + kCopiesToFuse));
            // Copies of one key may differ in suit, which sorts before level, so the highest level
            // need not come first. Levels 4, 9, 7 become 9, 4, 7 here, and the goal then takes
            // level 9.
            if (triple[1]->mLv_ > triple[0]->mLv_) std::swap(triple[0], triple[1]);
            if (triple[2]->mLv_ > triple[0]->mLv_) std::swap(triple[0], triple[2]);
            const BaseEquipmentData& front = *triple[0];
            auto goal = std::dynamic_pointer_cast<BaseEquipmentData>(
                Storage::CreateBaseItem(front.mDataTypeIndex_, front.mForgeIndex_, 1));
            // Skipping before either push keeps triples and goals equally long, so that one index
            // fits both.
            if (!goal) continue;
            goal->mLv_ = front.mLv_;
            result.triples.push_back(std::move(triple));
            result.goals.push_back(std::move(goal));
        }
    }
    return result;
}

std::optional<int> RecastGems(QualityType quality) {
    const int row = static_cast<int>(quality);
    if (row < 0 || row >= RowCount(tables::RecastCost::kTable)) return std::nullopt;
    // A row priced in another currency gives nothing, so its number is never taken for gems.
    if (Cell(tables::RecastCost::Currency, row).row != static_cast<int>(ItemType::eDiamond)) return std::nullopt;
    return Cell(tables::RecastCost::Gems, row);
}

bool IsRecastDiscountDay(int weekday) {
    return weekday >= kFirstDiscountDay;
}

// A table price of 50 costs 100 on weekday 5 and 50 on weekday 6.
int RecastPrice(int tableGems, int weekday) {
    return IsRecastDiscountDay(weekday) ? tableGems : kFullPriceFactor * tableGems;
}

int RemakeCores(int recipeCores, QualityType first, QualityType second) {
    const int yellows = (first == QualityType::eYellow ? 1 : 0) + (second == QualityType::eYellow ? 1 : 0);
    // The halving is integer division, so a recipe of 5 cores costs 2 with one yellow material.
    return yellows == 2 ? 0 : yellows == 1 ? recipeCores / 2 : recipeCores;
}

RemakeCount AdvanceRemakeCounter(int points, QualityType first, QualityType second) {
    const int reached = points + static_cast<int>(first) + static_cast<int>(second) - kRemakePointsBase;
    // Points above the goal are lost: 18 points with qualities numbered 4 and 5 reach 22, which
    // gives the card and a count of 0.
    if (reached >= kRemakeCardPoints) return {0, true};
    // Low materials can cost points, as 1 + 1 + 1 - 5 = -2 shows; the count stops at 0.
    return {std::max(reached, 0), false};
}

}  // namespace forge
