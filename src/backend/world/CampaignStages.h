#pragma once

class DataSets;

/// The game counts the campaign's stages without the teasers that end each band of difficulty: a stage's number is
/// its sort id, and a teaser's is negative. The stage table's rows count the teasers too.
namespace backend::campaign_stages {

/// The row of the stage of that number, or -1 when there is none.
int RowOf(const DataSets& tables, int stage);
/// The number of the stage of that row; -1 for a teaser or a row past the table.
int NumberOf(const DataSets& tables, int row);
/// How many stages the game counts.
int Count(const DataSets& tables);

}  // namespace backend::campaign_stages
