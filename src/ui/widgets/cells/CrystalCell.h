#pragma once

#include <memory>
#include <vector>

#include "engine/animation/tween/Tween.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class CrystalData;

/// A crystal core of the player's grid: its picture in the frame of its quality, and its level.
class CrystalCell : public Component {
public:
    void SetData(const std::shared_ptr<CrystalData>& record);
    void Hide();

    View<Button> mClick{this, "."};
    View<Image> ImgBg{this, "ImgBg"};
    View<Image> ImgIcon{this, "ImgIcon"};
    View<Text> mTextLv{this, "TextLv"};

protected:
    void OnCreate() override;
    void OnStart() override;
    virtual void OnClick();

    std::shared_ptr<CrystalData> mData;
    std::string mLvStr;
};

/// A crystal of the fuse choice: marked when three or more alike can be fused, highlighted when chosen, greyed when
/// locked. A click adds it to the crystal window's fuse slots or takes it out.
class CrystalForgeCell final : public CrystalCell {
public:
    void SetData(const std::shared_ptr<CrystalData>& record);
    int ForgeState() const { return mForgeState; }
    void SetForgeState(int state);

    View<Node> TipsObj{this, "TipsObj"};
    View<Node> LockedObj{this, "LockedObj"};
    View<Node> SelectedObj{this, "SelectedObj"};

private:
    void OnStart() override;
    void OnClick() override;

    int mForgeState = 0;
};

/// Rows of crystal grids: the places show consecutive records, and those past the end are hidden.
template <class Cell>
class CrystalGridRow : public RecycleScrollerCell {
public:
    using Records = std::vector<std::shared_ptr<CrystalData>>;

    void SetData(const Records& list, int startingIndex) {
        for (int i = 0; i < static_cast<int>(Cells.size()); ++i) {
            if (!Cells[i]) continue;
            const int index = startingIndex + i;
            if (index < static_cast<int>(list.size())) {
                Cells[i]->SetData(list[index]);
            } else {
                Cells[i]->Hide();
            }
        }
    }

    std::vector<Handle<Cell>> Cells;
};

class CrystalRow final : public CrystalGridRow<CrystalCell> {};
class CrystalForgeRow final : public CrystalGridRow<CrystalForgeCell> {};

/// One fuse slot of the crystal window. A crystal flies into it from the grid, and a click takes it out again.
class CrystalForgeItem final : public Component {
public:
    void SetData(const std::shared_ptr<CrystalData>& record);
    void Hide();
    const std::shared_ptr<CrystalData>& GetData() const { return mData; }
    bool IsUsed() const { return mUseTag; }
    /// From that world position into the slot, in 0.3 s; the slot takes no click meanwhile.
    void DoFlyAction(Vec3 worldPosition);

    View<Button> mClick{this, "."};
    View<Image> ImgBg{this, "ImgBg"};
    View<Image> ImgIcon{this, "ImgIcon"};

private:
    friend Reflect<CrystalForgeItem>;

    void OnStart() override;

    /// The crystal window that owns the slot.
    Handle<Node> CrystalCore;
    std::shared_ptr<CrystalData> mData;
    bool mUseTag = false;
    Tween mFly_;
};
