#pragma once

#include <memory>
#include <string>

#include "ui/ranking/RankRows.h"

/// A row of the homeland's trophy ranking: drawn as every ranking row, without a flag; a tap opens the ranked
/// player's base to look at.
class Btn_RankBg_HomelandSAComponent final : public RankListCellRow {
public:
    static std::string SelfUUID();

private:
    RankType CellType() const override { return RankType::RT_Homeland; }
    void RefreshOwn() override;
    void OnTap() override;
};
