#pragma once

class DataSets;

namespace backend {

/// The campaign's stages as the game counts them, which is how the client and the player's record name them: the rows
/// of the table Stage in their order, less the teasers that end each band, which have no sort id and are no stage.
int CampaignStageCount(const DataSets& tables);
/// The row of the table Stage that holds the stage of that index, or -1 when there is none.
int CampaignStageRow(const DataSets& tables, int stage);

}  // namespace backend
