/*
 * Keeps one record for each chest type and rolls what an opening gives. InitTreasureBoxes has to
 * run first, since GetBoxEquipments takes the chest from the map that it fills. An opening goes
 * from the chest's links through BoxDraw, which yields rows, and each row is then made into a
 * piece.
 */
#include "game/state/rewards/TreasureChests.h"

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/rules/BoxDraw.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "tables/Chest.h"

namespace {

constexpr int kSecondsPerHour = 3600;

std::shared_ptr<BaseEquipmentData> CreatePiece(RowRef piece) {
    return BaseItemData::CreateBaseItem<BaseEquipmentData>(piece.table, piece.row);
}

// Builds a piece just to read its quality and lets it go again. A row that makes no piece counts
// as eNone.
QualityType QualityOfRow(RowRef row) {
    const auto piece = CreatePiece(row);
    return piece ? piece->mQualityType_ : QualityType::eNone;
}

std::optional<BoxDraw::Result> Draw(const TreasureBox& box) {
    const std::vector<DataLinkList> links = Links(tables::Chest::kTable, box.mDataIndex);
    return BoxDraw::Open(box.mBoxType, box.mGetCount, links, QualityOfRow, Manager<BoxLuck>(), Random::Source());
}

}  // namespace

void TreasureChests::InitTreasureBoxes() {
    mTreasureBoxDic_.clear();
    // If two records share a type, the later one stays.
    for (const auto& box : RecordsOf<TreasureBox>(tables::GD_TYPE_Lottery)) mTreasureBoxDic_[box->mBoxType] = box;
    // The platform may set the legendary chest's free wait from afar, in hours.
    const int hours = RemoteInt("epic_chest_cd");
    // Comes after the loop, which would otherwise put the table's wait back. 0 leaves that wait
    // alone, and 24 gives 86400 seconds.
    if (const auto legend = GetTreasureBoxDataByType(TreasureType::eTreasureLegend); legend && hours != 0)
        legend->mTimimg = hours * kSecondsPerHour;
}

std::optional<EquipmentList> TreasureChests::GetBoxEquipments(TreasureType type) {
    const auto box = GetTreasureBoxDataByType(type);
    const auto result = box ? Draw(*box) : std::nullopt;
    if (!result) {
        Log::Error("GetBoxEquipments-Err!");
        return std::nullopt;
    }
    EquipmentList pieces;
    std::ranges::transform(result->pieces, std::back_inserter(pieces), CreatePiece);
    // The position counts in the list as drawn, so it is used before the erasing below, which
    // would shift the pieces behind a gap.
    if (const auto pity = result->pity; pity && pieces[pity->position]) {
        Log::Info("jx**** OpenEpicBox Protect {0} equipment: {1}", pity->dryPieces, pieces[pity->position]->ToString());
    }
    // A wish that was saved with other tables may name no piece.
    std::erase(pieces, nullptr);
    SaveSection(ArchiveSection::eOtherInfo);
    return pieces;
}
