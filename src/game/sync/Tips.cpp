#include "game/sync/Tips.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/Tip.h"

std::string Tips::GetShowText(int index) {
    if (index < 0 || index >= RowCount(tables::Tip::kTable)) return {};
    return Localizer::Get(Cell(tables::Tip::Text, index));
}
