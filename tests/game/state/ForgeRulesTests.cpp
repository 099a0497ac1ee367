/*
 * Checks the rules behind the forge screens: which pieces can be fused or recast, in what order
 * they are listed, which are locked after a choice, and what a recast or remake costs. The rules
 * take lists of pieces as arguments, so each test decides what is owned, worn or on offer. Some
 * results come back as values, but the free, chosen or locked state is written into the pieces
 * themselves and read back from there.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/ForgeRules.h"
#include "support/game/NewPlayer.h"
#include "tables/SkillModule.h"
#include "tables/Weapon.h"

namespace {

using Piece = forge::Piece;
using forge::State;

// The level is set directly on the new piece, so a test can have copies that differ in nothing
// else.
Piece Weapon(std::string_view row, int level = 1) {
    auto piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(tables::Weapon::kNumber,
                                                                 NewPlayer::Row(tables::Weapon::kTable, row));
    REQUIRE(piece);
    piece->mLv_ = level;
    return piece;
}

// The piece stores its state as a plain number; the cast gives it back its name for the checks.
State StateOf(const Piece& piece) {
    return static_cast<State>(piece->mForceState_);
}

}  // namespace

TEST_CASE("copies share a fuse key, row less 1000 times the kind plus 6000") {
    NewPlayer game;
    const Piece a = Weapon("PulseBlue");
    const Piece b = Weapon("PulseBlue", 7);
    // A weapon is of kind 1. Row 5, for example, would give 5 - 1000 + 6000 = 5005 as its fuse key
    // and 1005 as its identity key. The level is in neither, so a level 7 copy fuses with a level
    // 1 copy.
    CHECK(forge::FuseKey(*a) == a->mDataIndex_ - 1000 + 6000);
    CHECK(forge::FuseKey(*a) == forge::FuseKey(*b));
    CHECK(forge::FuseKey(*a) != forge::FuseKey(*Weapon("PulsePurple")));
    CHECK(forge::IdentityKey(*a) == 1000 + a->mDataIndex_);
}

TEST_CASE("the fuse list puts an offer after the two copies it completes, triples next, and the rest last") {
    NewPlayer game;
    const Piece lone = Weapon("ScatterWhite");
    const Piece pair1 = Weapon("LanceBlue", 2);
    const Piece pair2 = Weapon("LanceBlue", 5);
    const Piece t1 = Weapon("PulseGreen", 1);
    const Piece t2 = Weapon("PulseGreen", 3);
    const Piece t3 = Weapon("PulseGreen", 2);
    const Piece offer = Weapon("LanceBlue");
    // A payment time other than zero marks a piece as an offer and not as one that the player
    // owns.
    offer->mPaymentTime_ = 1;
    // An offer beside three copies, or beside one, is not shown.
    const Piece staleOffer = Weapon("PulseGreen");
    staleOffer->mPaymentTime_ = 1;
    const Piece loneOffer = Weapon("ScatterWhite");
    loneOffer->mPaymentTime_ = 1;
    const forge::FuseList list =
        forge::FuseCandidates({lone, pair1, t1, pair2, t2, t3}, {staleOffer, offer, loneOffer}, false);
    // The three green copies set this flag. They are listed by level, 3, 2, 1, whatever their
    // order in the bag.
    CHECK(list.anyTriple);
    // The pair in reverse order of the bag, as they are found from its end, then the offer.
    CHECK(list.pieces == std::vector<Piece>{pair2, pair1, offer, t2, t3, t1, lone});

    SUBCASE("a piece that cannot fuse is never listed nor counted") {
        const Piece red = Weapon("PulseRed");
        // A negative forge index means that there is no next piece to fuse into. The test depends
        // on that, so it is made sure of first.
        REQUIRE(red->mForgeIndex_ < 0);
        // The same red piece three times would pass for a triple if such pieces were counted.
        const forge::FuseList with = forge::FuseCandidates({red, red, red, lone}, {}, false);
        CHECK(with.pieces == std::vector<Piece>{lone});
        CHECK_FALSE(with.anyTriple);
    }
}

TEST_CASE("a chosen piece locks every other key, and a full forge or an offer locks its own copies") {
    NewPlayer game;
    const Piece a = Weapon("PulseBlue");
    const Piece b = Weapon("PulseBlue");
    const Piece c = Weapon("PulseBlue");
    const Piece d = Weapon("PulseBlue");
    const Piece other = Weapon("ScatterBlue");
    const Piece offer = Weapon("PulseBlue");
    offer->mPaymentTime_ = 1;
    const std::vector<Piece> list{a, b, c, d, other, offer};

    forge::SetFuseStates(list, {nullptr, nullptr, nullptr});
    // With nothing chosen, even the offer is free.
    CHECK(std::ranges::all_of(list, [](const Piece& p) { return StateOf(p) == State::eFree; }));
    // The choice sits in the middle place, with the first one empty: the rules must look at all
    // three places and not just the first.
    forge::SetFuseStates(list, {nullptr, a, nullptr});
    CHECK(StateOf(a) == State::eChosen);
    // Another copy of the chosen piece may still be added. The offer has the same key and is
    // locked all the same.
    CHECK(StateOf(b) == State::eFree);
    CHECK(StateOf(other) == State::eLocked);
    CHECK(StateOf(offer) == State::eLocked);
    forge::SetFuseStates(list, {a, b, c});
    CHECK(StateOf(c) == State::eChosen);
    // The fourth copy fits the key, but all three places are taken.
    CHECK(StateOf(d) == State::eLocked);
}

TEST_CASE("the recast list leaves out worn pieces and keeps skill modules to themselves") {
    NewPlayer game;
    const Piece w1 = Weapon("PulseWhite");
    const Piece w2 = Weapon("ScatterWhite");
    const Piece worn = Weapon("LanceWhite");
    const Piece skill = BaseItemData::CreateBaseItem<BaseEquipmentData>(tables::SkillModule::kNumber, 0);
    REQUIRE(skill);
    // The module must be white like the weapons: the counts are kept by quality, and just with
    // equal qualities does the test show that modules are counted apart.
    REQUIRE(skill->mQualityType_ == QualityType::eWhite);
    const forge::RecastList list = forge::RecastCandidates({w1, worn, w2, skill}, {worn});
    CHECK(std::ranges::find(list.pieces, worn) == list.pieces.end());
    // Key 0 stands for white. The three weapons count as two because the worn one is left out, and
    // the module goes into its own count.
    CHECK(*list.byQuality.TryGet(0) == 2);
    CHECK(*list.skillByQuality.TryGet(0) == 1);

    forge::SetRecastStates(list.pieces, {w1, nullptr, nullptr});
    CHECK(StateOf(skill) == State::eLocked);
    // A different weapon stays free: recasting asks for the same quality, not for copies. A module
    // and a weapon lock each other, whichever is chosen first.
    CHECK(StateOf(w2) == State::eFree);
    forge::SetRecastStates(list.pieces, {skill, nullptr, nullptr});
    CHECK(StateOf(w1) == State::eLocked);
    CHECK(StateOf(skill) == State::eChosen);
}

TEST_CASE("the marks: three copies, worn ones too, for fusing; three spare pieces of a quality for recasting") {
    NewPlayer game;
    const Piece a = Weapon("PulseBlue");
    const Piece b = Weapon("PulseBlue");
    const Piece c = Weapon("PulseBlue");
    // Worn, this copy still counts towards the three for fusing, but just two spare pieces are
    // left for recasting.
    c->mEquiped_ = true;
    const forge::Marks marks = forge::ForgeMarks({a, b, c}, true);
    CHECK(marks.fuse);
    CHECK_FALSE(marks.recast);
    // Three spare pieces of one quality are enough, though one is of another row. With the second
    // argument false, the same pieces give no recast mark.
    CHECK(forge::ForgeMarks({a, b, Weapon("ScatterBlue")}, true).recast);
    CHECK_FALSE(forge::ForgeMarks({a, b, Weapon("ScatterBlue")}, false).recast);
}

TEST_CASE("fuse-all cuts each key into triples, best level first, and leaves one or two copies out") {
    NewPlayer game;
    std::vector<Piece> owned;
    // Seven blue copies make two triples and leave one over. The three white ones below make the
    // third.
    for (const int level : {3, 5, 9, 1, 1, 1, 2}) owned.push_back(Weapon("PulseBlue", level));
    owned.push_back(Weapon("ScatterWhite"));
    owned.push_back(Weapon("ScatterWhite"));
    owned.push_back(Weapon("ScatterWhite", 4));
    const forge::Triples triples = forge::FuseTriples(owned);
    REQUIRE(triples.triples.size() == 3);
    // Lower qualities come first.
    CHECK(triples.triples[0][0]->mQualityType_ == QualityType::eWhite);
    // The white levels are 1, 1 and 4, and the new piece takes over the highest.
    CHECK(triples.goals[0]->mLv_ == 4);
    for (size_t i = 0; i < triples.triples.size(); ++i) {
        const auto& triple = triples.triples[i];
        CHECK(std::ranges::all_of(triple, [&](const Piece& p) { return p->mLv_ <= triple[0]->mLv_; }));
        // The goal is the row that the leading piece names as its next one.
        CHECK(triples.goals[i]->mDataIndex_ == triple[0]->mForgeIndex_);
    }
    // The seven blue copies make two triples with distinct pieces; the one of level 9 leads its triple.
    std::vector<Piece> used;
    // Starts at 1 because triple 0 is the white one.
    for (size_t i = 1; i < 3; ++i) used.insert(used.end(), triples.triples[i].begin(), triples.triples[i].end());
    // Sorting puts equal pointers side by side, so a piece used in two places would be found as
    // two equal neighbours.
    std::ranges::sort(used);
    CHECK(std::ranges::adjacent_find(used) == used.end());
    CHECK(std::ranges::count_if(triples.goals, [](const Piece& goal) { return goal->mLv_ == 9; }) == 1);
}

TEST_CASE("recast prices, remake cores and the remake counter") {
    NewPlayer game;
    CHECK(forge::RecastGems(QualityType::eWhite) == 20);
    CHECK(forge::RecastGems(QualityType::eYellow) == 300);
    // Red has no price at all, which is an empty result and not a price of 0, so a caller must
    // check before using it.
    CHECK_FALSE(forge::RecastGems(QualityType::eRed).has_value());
    // Days 1 and 5 double the base price of 20 to 40, while days 6 and 7 leave it as it is.
    for (const auto& [weekday, price] : {std::pair{1, 40}, {5, 40}, {6, 20}, {7, 20}}) {
        CAPTURE(weekday);
        CHECK(forge::RecastPrice(20, weekday) == price);
    }
    CHECK(forge::RemakeCores(4, QualityType::eYellow, QualityType::eYellow) == 0);
    CHECK(forge::RemakeCores(5, QualityType::eYellow, QualityType::eOrange) == 2);
    CHECK(forge::RemakeCores(4, QualityType::eOrange, QualityType::eRed) == 4);
    // Two red materials bring 6 + 6 - 5 = 7: from 17 that passes 20, which wins one card and starts again at 0.
    const forge::RemakeCount count = forge::AdvanceRemakeCounter(17, QualityType::eRed, QualityType::eRed);
    // The surplus is lost: a count of 24 goes back to 0 and not to 4.
    CHECK(count.points == 0);
    CHECK(count.wonCard);
    // Two yellow materials add 3 points here. The sum of 6 is below 20, so the count simply goes
    // on.
    CHECK(forge::AdvanceRemakeCounter(3, QualityType::eYellow, QualityType::eYellow).points == 6);
}
