#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

class BaseItemData;
class HomelandCannonData;
class ItemNormal;
struct HL_CannonConfigData;
struct HL_CannonData;

/// Asks before a homeland cannon is dismantled, and lists what it gives back: its own goods, and the gold and material
/// that its levels cost. Once the server has taken it, the cannon's window goes too.
class UI_HomeDismantle final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_HomeDismantle";

    /// `equip` is true for a cannon in store.
    void InitWithData(std::shared_ptr<HL_CannonConfigData> placement, bool equip);
    void Init() override;

    /// What the levels from 1 to `level` cost, in gold (column 0) or material (column 1).
    static int SpentOnLevels(int level, int column);

    const SharedList<BaseItemData>& Goods() const { return mGetItemDataList; }

    std::shared_ptr<HL_CannonConfigData> mHLCannonConfigData_;
    std::shared_ptr<HL_CannonData> mHLCannonData_;
    std::shared_ptr<HomelandCannonData> mHomelandCannonData_;
    bool mEquip_ = true;
    SharedList<BaseItemData> mGetItemDataList;

private:
    void OnDisposed() override;
    void CloseWindow();
    void Draw();
    void Dismantle();

    std::vector<Handle<ItemNormal>> mItems;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Image> Bg_Cannon{this, "Bg_Cannon"};
    View<Image> Icon_Cannon{this, "Icon_Cannon"};
    View<Node> Material_ItemList{this, "Material_ItemList"};
};
