#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "data/rules/QualityType.h"
#include "data/rules/TreasureType.h"
#include "data/table/DataType.h"
#include "engine/core/base/RandomSource.h"

/// What a player's earlier chests mean for the next one. On the client it is a facet of GameManager.
struct BoxLuck {
    /// Every so many lucky draws give a rare piece for certain.
    static constexpr int LuckDrawCount = 10;

    /// The piece that the player wishes for, as its table times 1000 plus its row; 0 for none.
    int mWishIndex_ = 0;
    /// The server's counter for it, which we only keep.
    int mWishrRateCount_ = 0;
    /// Counted by whoever opens a single legend chest.
    int mLuckyDrawDoTimes_ = 0;
    /// The pieces from legend chests since the last purple one.
    int mOpenEpicBoxNoPurpleTimes_ = 0;
    /// How often the pity rule has stepped in, up to 2. Each time it waits longer.
    int mOpenEpicProtectLevel = 0;
};

/// One opening of a chest: a draw by weight, bent by the wish, the guarantees and the pity rule. It knows only what it
/// is given, so a server can use it too.
class BoxDraw {
public:
    using QualityOf = std::function<QualityType(RowRef piece)>;

    struct Pity {
        /// The piece that the rule put in, and how many had come without a purple one.
        int position = 0;
        int dryPieces = 0;
    };
    struct Result {
        std::vector<RowRef> pieces;
        std::optional<Pity> pity;
    };

    /// `count` pieces from a chest of that kind, whose row has these `links`. Moves the pity counters on. Nothing for
    /// a chest without any weight.
    static std::optional<Result> Open(TreasureType kind, int count, const std::vector<DataLinkList>& links,
                                      const QualityOf& qualityOf, BoxLuck& luck, engine::RandomSource& random);

private:
    BoxDraw(const QualityOf& qualityOf, BoxLuck& luck, engine::RandomSource& random);

    void ReadLink(const DataLinkList& link);
    void GiveLuckyPiece();
    void EnsureBluePiece();
    /// False if the chest has no rare piece to give.
    bool EnsurePurplePiece();
    void ApplyPity(bool holdsPurple, int pieceCount);

    bool WishComesTrue();
    std::optional<RowRef> DrawRare();
    std::optional<RowRef> DrawWishOrRare();
    std::vector<RowRef>::iterator FirstPurple();

    const QualityOf& mQualityOf_;
    BoxLuck& mLuck_;
    engine::RandomSource& mRandom_;
    std::optional<RowRef> mWish_;
    std::vector<RowRef> mCandidates_;
    std::vector<int> mWeights_;
    std::vector<RowRef> mRarePool_;
    Result mResult_;
};
