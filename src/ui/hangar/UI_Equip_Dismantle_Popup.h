#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class BaseEquipmentData;
class ItemData;
class ItemEquip;
class ItemNormal;

/// Asks before a piece is dismantled, and shows what it gives back. Dismantling always goes through the server.
class UI_Equip_Dismantle_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Equip_Dismantle_Popup";

    void InitWithData(const std::shared_ptr<BaseEquipmentData>& equipment);
    void Init() override;
    void OnConfirm();
    void Cancel();
    /// A dismantle of the piece has gone and is not answered yet: the server may hold the piece no more, so nothing
    /// else may be done with it until then.
    static bool IsOnItsWay(const std::shared_ptr<BaseEquipmentData>& piece);

    const std::vector<std::shared_ptr<ItemData>>& Returns() const { return mGetItemDataList; }

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Node> Equip_Pos{this, "Equip_Pos"};
    View<Node> Material_ItemList{this, "Material_ItemList"};

private:
    void OnDisposed() override;
    void CleanUp();
    void RunOut();

    std::shared_ptr<BaseEquipmentData> mEquipData;
    Handle<ItemEquip> mEquipItem;
    std::vector<std::shared_ptr<ItemData>> mGetItemDataList;
    std::vector<Handle<ItemNormal>> mGetItemList;
    /// A dismantle is asked for and unanswered, or the window closes: a confirm does nothing.
    bool mAsked_ = false;
    bool mClosing_ = false;
};
