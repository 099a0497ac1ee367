/*
 * Draws a chest's pieces by weight, then amends them. Open reads the links into candidates,
 * weights and the rare pool, makes the plain draws, and for the two legend kinds applies the
 * guarantees before the pity rule, which needs to know whether a purple piece came. The wish
 * enters twice, as tripled weights and as a chance to decide a guaranteed piece. Only ApplyPity
 * changes the luck.
 */
#include "data/rules/BoxDraw.h"

#include <algorithm>

#include "data/rules/Draws.h"
#include "engine/core/base/Log.h"

namespace {

constexpr int kWishTableFactor = 1000;
/// A link of exactly this weight belongs to the rare pool.
constexpr int kRareWeight = 10;
/// A wish favours its piece and the lesser qualities of it, which are the rows just before.
constexpr int kWishedLesserRows = 3;
constexpr int kWishWeightFactor = 3;
constexpr int kWishChance = 30;
constexpr int kWishChanceOutOf = 250;

constexpr int kFirstPityThreshold = 25;
constexpr int kPityThresholdStep = 10;
constexpr int kMaxProtectLevel = 2;

}  // namespace

std::optional<BoxDraw::Result> BoxDraw::Open(TreasureType kind, int count, const std::vector<DataLinkList>& links,
                                             const QualityOf& qualityOf, BoxLuck& luck, engine::RandomSource& random) {
    BoxDraw draw(qualityOf, luck, random);
    for (const DataLinkList& link : links) draw.ReadLink(link);
    // DrawByWeight needs a positive sum. Leaving here, or below with no pieces, keeps the luck
    // unchanged.
    if (TotalWeight(draw.mWeights_) <= 0) return std::nullopt;

    std::vector<RowRef>& pieces = draw.mResult_.pieces;
    for (int i = 0; i < count; ++i) pieces.push_back(draw.mCandidates_[DrawByWeight(draw.mWeights_, random)]);
    if (pieces.empty()) return draw.mResult_;

    if (kind == TreasureType::eTreasureLegend) {
        // The tenth draw arrives with the counter at 9. Its piece replaces the whole result before
        // pity is judged, so a purple one ends the dry run.
        if (luck.mLuckyDrawDoTimes_ + 1 == BoxLuck::LuckDrawCount) draw.GiveLuckyPiece();
        draw.ApplyPity(draw.FirstPurple() != pieces.end(), count);
    } else if (kind == TreasureType::eTreasureSuperLegend) {
        // The blue piece goes in first, as its random position could otherwise overwrite the
        // guaranteed purple one.
        draw.EnsureBluePiece();
        draw.ApplyPity(draw.EnsurePurplePiece(), count);
    }
    return draw.mResult_;
}

BoxDraw::BoxDraw(const QualityOf& qualityOf, BoxLuck& luck, engine::RandomSource& random)
    : mQualityOf_(qualityOf), mLuck_(luck), mRandom_(random) {
    const int wish = luck.mWishIndex_;
    // A wish of 3012 is row 12 of table 3.
    if (wish != 0) mWish_ = RowRef{wish / kWishTableFactor, wish % kWishTableFactor};
}

void BoxDraw::ReadLink(const DataLinkList& link) {
    const RowRef piece{link.table, link.row};
    const int weight = link.Value(0);
    // This compares the table's own weight, before the wish triples it. With a wish for row 12,
    // rows 9 to 12 are favoured, and a weight of 10 counts as 30 yet still marks a rare piece.
    if (weight == kRareWeight) mRarePool_.push_back(piece);
    const bool isFavoured = mWish_ && piece.table == mWish_->table && piece.row <= mWish_->row &&
                            piece.row >= mWish_->row - kWishedLesserRows;
    mCandidates_.push_back(piece);
    mWeights_.push_back(isFavoured ? weight * kWishWeightFactor : weight);
}

void BoxDraw::GiveLuckyPiece() {
    if (const auto piece = DrawWishOrRare()) mResult_.pieces = {*piece};
}

void BoxDraw::EnsureBluePiece() {
    std::vector<RowRef> bluePool = mCandidates_;
    std::erase_if(bluePool, [this](RowRef piece) { return mQualityOf_(piece) != QualityType::eBlue; });
    if (bluePool.empty()) return;
    RowRef& replaced = mResult_.pieces[DrawPosition(mResult_.pieces.size(), mRandom_)];
    // The row before a purple piece is its blue form.
    replaced = mWish_ && WishComesTrue() ? RowRef{mWish_->table, mWish_->row - 1} : DrawOneOf(bluePool, mRandom_);
}

bool BoxDraw::EnsurePurplePiece() {
    std::vector<RowRef>& pieces = mResult_.pieces;
    if (const auto purple = FirstPurple(); purple != pieces.end()) {
        if (mWish_ && std::ranges::count(pieces, *mWish_) == 0 && WishComesTrue()) *purple = *mWish_;
        return true;
    }
    const int position = DrawPosition(pieces.size(), mRandom_);
    const auto piece = DrawWishOrRare();
    if (piece) pieces[position] = *piece;
    return piece.has_value();
}

void BoxDraw::ApplyPity(bool holdsPurple, int pieceCount) {
    int& dryPieces = mLuck_.mOpenEpicBoxNoPurpleTimes_;
    int& level = mLuck_.mOpenEpicProtectLevel;
    dryPieces = holdsPurple ? 0 : dryPieces + pieceCount;
    // The limits are 25, 35 and 45 pieces for levels 0, 1 and 2, and must be exceeded. At level 0
    // with 20 dry pieces, a chest of 10 without purple makes 30, so a rare piece goes in, the
    // level becomes 1 and the count 0.
    if (dryPieces <= kFirstPityThreshold + kPityThresholdStep * level) return;

    const int position = DrawPosition(mResult_.pieces.size(), mRandom_);
    const auto rare = DrawRare();
    // Without a rare piece to give, the count stays, so the next chest without purple tries again.
    if (!rare) return;
    mResult_.pieces[position] = *rare;
    mResult_.pity = Pity{position, dryPieces};
    level = std::min(level + 1, kMaxProtectLevel);
    dryPieces = 0;
}

bool BoxDraw::WishComesTrue() {
    // That is 30 in 250, or 12 percent; without a wish no random number is used up.
    return mWish_ && mRandom_.Range(0, kWishChanceOutOf) < kWishChance;
}

std::optional<RowRef> BoxDraw::DrawRare() {
    if (!mRarePool_.empty()) return DrawOneOf(mRarePool_, mRandom_);
    engine::Log::Error("A legend chest owes a rare piece, but has no link of weight {}", kRareWeight);
    return std::nullopt;
}

std::optional<RowRef> BoxDraw::DrawWishOrRare() {
    return WishComesTrue() ? mWish_ : DrawRare();
}

std::vector<RowRef>::iterator BoxDraw::FirstPurple() {
    return std::ranges::find(mResult_.pieces, QualityType::ePurple, std::cref(mQualityOf_));
}
