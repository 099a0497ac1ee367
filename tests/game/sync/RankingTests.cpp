/*
 * Checks how the player's own entry is worked into a ranking board that came from the server. The
 * fixture fixes the player's identity and a best known score of 300, CheckRankData takes in a
 * board, and the cases read back the order of scores and the player's place. Places count from 1,
 * while the entries are indexed from 0. An entry is recognised as the player's own by its uuid,
 * and it is kept, renewed or added depending on what the board holds.
 */
#include <doctest/doctest.h>

#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "game/state/PlayerProfile.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/Rankings.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"

namespace {

constexpr int kBoard = 7;

struct BoardRig {
    // Declared first because members are initialised in this order, and the two references below
    // are looked up in the game that this one sets up.
    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    Rankings& rankings = Running<Rankings>();

    BoardRig() {
        host.uuid = "me";
        // Given in lower case on purpose, since the entry is expected to show DE.
        host.config[NetHost::Config::eCountry] = "de";
        Running<PlayerProfile>().mNameStr_ = "Kit";
        rankings.mExRankDataDic_[kBoard] = {300, 0, 0};
    }
    // The default uuid differs from the player's own, so these entries are taken for rivals.
    static std::shared_ptr<RankingShowData> Entry(int score, std::string uuid = "other") {
        return std::make_shared<RankingShowData>(0, score, "Rival", "FR", std::move(uuid), 0, 0, 0, "");
    }
    static SharedList<RankingShowData> Board(std::vector<int> scores) {
        SharedList<RankingShowData> board;
        for (const int score : scores) board.push_back(Entry(score));
        return board;
    }
    std::vector<int> Scores() const {
        std::vector<int> scores;
        for (const auto& entry : *rankings.GetAllRankData(kBoard)) scores.push_back(entry->mScore_);
        return scores;
    }
};

}  // namespace

TEST_CASE_FIXTURE(BoardRig, "the player joins a board where the best known score belongs, while there is room") {
    // The player's 300 ties with an entry already there and goes behind it, at index 2, which is
    // place 3.
    const auto board = Board({500, 300, 100});
    rankings.CheckRankData(&board, kBoard);
    CHECK(Scores() == std::vector{500, 300, 300, 100});
    CHECK(rankings.GetIsHaveSelfRank());
    CHECK(rankings.GetSelfRankData(kBoard) == std::pair(300, 3));
    // The player was added to the kept copy. The board that was passed in still has its three
    // entries.
    CHECK(board.size() == 3);
    const auto& self = rankings.GetAllRankData(kBoard)->at(2);
    CHECK(self->mNameStr_ == "Kit");
    CHECK(self->mCountryCode_ == "DE");

    // Twenty entries fill the board, and 300 is below all of them, so the player is left out and
    // has no place to report.
    const auto full = Board(std::vector(20, 400));
    rankings.CheckRankData(&full, kBoard);
    CHECK(Scores() == std::vector(20, 400));
    CHECK_FALSE(rankings.GetIsHaveSelfRank());
    CHECK_FALSE(rankings.GetSelfRankData(kBoard));

    // With nineteen entries there is just one place left, and the player takes the twentieth.
    const auto roomy = Board(std::vector(19, 400));
    rankings.CheckRankData(&roomy, kBoard);
    CHECK(rankings.GetSelfRankData(kBoard) == std::pair(300, 20));

    // A null board changes nothing, so the twenty entries from the call before are still there.
    rankings.CheckRankData(nullptr, kBoard);
    CHECK(Scores().size() == 20);
}

TEST_CASE_FIXTURE(BoardRig, "the player's own entry stays while it is current, and is moved when it is not") {
    // The entry below borrows the icon and VIP index from the player's own card, so that it counts
    // as current.
    const auto self = rankings.GetPlayerSelfInfo();
    auto current =
        std::make_shared<RankingShowData>(self->mIconIndex_, 300, "Kit", "DE", "me", self->mVipIndex_, 9, 0, "");
    const SharedList<RankingShowData> board{Entry(500), current, Entry(200)};
    rankings.CheckRankData(&board, kBoard);
    // Compares pointers: the board's own entry is kept, not replaced by an equal one.
    CHECK(rankings.GetAllRankData(kBoard)->at(1) == current);
    CHECK(rankings.GetIsHaveSelfRank());

    // Under an old name, and with more than this device knows of: the board's score is kept, and placed anew.
    current->mNameStr_ = "Old";
    // The board shares this entry, so the edits reach it without building it again. Its 600 beats
    // the known 300 and moves the player from second place to first, under the present name.
    current->mScore_ = 600;
    rankings.CheckRankData(&board, kBoard);
    CHECK(Scores() == std::vector{600, 500, 200});
    CHECK(rankings.GetAllRankData(kBoard)->at(0)->mNameStr_ == "Kit");
    CHECK(rankings.GetSelfRankData(kBoard) == std::pair(600, 1));
}

TEST_CASE_FIXTURE(BoardRig, "the player's card shares the worn pieces and tells the planes owned") {
    const auto card = rankings.GetPlayerSelfInfo();
    CHECK(card->mNameStr_ == "Kit");
    CHECK(card->mEquipedEquipmentDic_.size() == Running<WornEquipment>().mEquipedGoodDic_.size());
    // The pointers are equal, so the card refers to the worn piece itself and a later change to
    // that piece shows on the card too.
    CHECK(card->mEquipedEquipmentDic_.at(EquipGoodPos::eWeapon) ==
          Running<WornEquipment>().mEquipedGoodDic_.at(EquipGoodPos::eWeapon));
    CHECK(card->mPlaneDataDic_.at(0).owned);
    CHECK(card->mHighestRankScore_ == 0);
}
