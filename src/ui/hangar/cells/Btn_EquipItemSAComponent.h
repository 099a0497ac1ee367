#pragma once

#include <functional>
#include <memory>

#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"

class BaseEquipmentData;

/// A legendary piece of the equipment showcase, with the icon of the suit shown. Turned on it asks the showcase to
/// preview it; turned on again while it is on it opens the piece's details.
class Btn_EquipItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<BaseEquipmentData> data, int index, std::function<void(int)> selectedAction);
    /// The toggle's last value, which the showcase sets for the cell that it turns on itself.
    bool isLastOn = false;

    View<Toggle> mToggle{this, "."};
    View<Image> Icon_Equip{this, "Icon_Equip"};
    View<Image> Icon_EquipType{this, "Icon_EquipType"};
    View<Image> Icon_SuitType{this, "Icon_SuitType"};

private:
    void OnStart() override;
    void OnToggle(bool on);
    void LoadSuitIcon();

    std::shared_ptr<BaseEquipmentData> mData;
    int mIndex = 0;
    std::function<void(int)> selectedAction;
};
