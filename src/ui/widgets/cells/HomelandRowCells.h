#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/ui/display/UI_Gray.h"

struct HL_BossData;
struct HL_CannonData;
struct HL_PlatformData;

/// The sprite name of an icon path: the piece before the last '/' or '.', so "Bosses/Hydra.png" gives "Hydra".
std::string IconNameOfPath(std::string_view path);

/// A guardian of the homeland's list: greyed until the player has one, and marked with the platform it stands on.
class RowCell_HomeBoss final : public Component {
public:
    void SetData(const std::shared_ptr<HL_BossData>& record);
    void Hide() { GetNode().SetActive(false); }
    /// Placed nowhere, or on the platform being looked at.
    bool IsCanPopUpgrade() const;
    void RefreshIcon(std::string_view path);

    View<Button> BossItem{this, "BossItem"};
    View<Image> BgIcon{this, "BgIcon"};
    View<Image> ItemIcon{this, "ItemIcon"};
    View<Text> Lv{this, "Lv"};
    View<Node> PlatformId{this, "PlatformId"};
    View<Text> PlatformNumber{this, "PlatformNumber"};
    View<UI_Gray> Bg_Gray{this, "Bg_Gray"};
    View<UI_Gray> Icon_Gray{this, "Icon_Gray"};

private:
    void OnCreate() override;
    void OnStart() override;

    std::string mLv_;
    std::shared_ptr<HL_BossData> mHLBossData_;
    bool mIsUnlock_ = false;
};

/// A cannon of the homeland's list, with its energy and level.
class RowCell_HomeCannon final : public Component {
public:
    void SetData(const std::shared_ptr<HL_CannonData>& record);
    void Hide() { GetNode().SetActive(false); }
    bool IsOnlyShow() const { return isOnlyShow; }
    void SetEnableClick(bool enable) { CannonItem->SetInteractable(enable); }
    void RefreshIcon(std::string_view path);

    View<Button> CannonItem{this, "CannonItem"};
    View<Image> BgIcon{this, "BgIcon"};
    View<Image> ItemIcon{this, "ItemIcon"};
    View<Text> Energy{this, "Energy"};
    View<Text> Lv{this, "Lv"};

    bool isOnlyShow = false;

private:
    void OnCreate() override;
    void OnStart() override;

    std::string mLv_;
    std::shared_ptr<HL_CannonData> mHLCannonData_;
};

/// A platform of the homeland's list: its grade, where it is placed, its level and energy, and its model.
class RowCell_HomePlatform final : public Component {
public:
    void SetData(const std::shared_ptr<HL_PlatformData>& record, int index);
    void Hide() { GetNode().SetActive(false); }
    bool IsCanPopUpgrade() const;
    void RefreshIcon(std::string_view path);

    View<Button> PlatformItem{this, "PlatformItem"};
    View<Node> PT_C{this, "PT_C"};
    View<Node> PT_B{this, "PT_B"};
    View<Node> PT_A{this, "PT_A"};
    View<Node> PT_S{this, "PT_S"};
    View<Node> PT_SS{this, "PT_SS"};
    View<Node> PT_Selected{this, "PT_Selected"};
    View<Text> PT_Index{this, "PT_Index"};
    View<Text> PT_Level{this, "PT_Level"};
    View<Node> PlatformAreaObj{this, "PlatformAreaObj"};
    View<Text> PT_Energy{this, "PT_Energy"};
    View<Node> Bg_Lock{this, "Bg_Lock"};
    View<Text> Name{this, "Name"};

private:
    void OnCreate() override;
    void OnStart() override;

    std::string mEquipIndexStr_;
    std::string mLvStr_;
    std::shared_ptr<HL_PlatformData> mHLPlatformData_;
    bool mIsUnlcok_ = false;
    int mIndex_ = 0;
};

/// Rows of the homeland's grids: the places show consecutive records, and those past the end are hidden.
template <class Cell, class Record, bool kWithIndex = false>
class HomelandGridRow : public RecycleScrollerCell {
public:
    void SetData(const std::vector<std::shared_ptr<Record>>& list, int startingIndex) {
        for (int i = 0; i < static_cast<int>(rowCells.size()); ++i) {
            if (!rowCells[i]) continue;
            const int index = startingIndex + i;
            if (index >= static_cast<int>(list.size())) {
                rowCells[i]->Hide();
            } else if constexpr (kWithIndex) {
                rowCells[i]->SetData(list[index], startingIndex);
            } else {
                rowCells[i]->SetData(list[index]);
            }
        }
    }

    std::vector<Handle<Cell>> rowCells;
};

class ItemRow_HomeBoss final : public HomelandGridRow<RowCell_HomeBoss, HL_BossData> {};
class ItemRow_HomeCannon final : public HomelandGridRow<RowCell_HomeCannon, HL_CannonData> {};
class ItemRow_HomePlatform final : public HomelandGridRow<RowCell_HomePlatform, HL_PlatformData, true> {};
