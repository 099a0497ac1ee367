#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class BaseItemData;
class BaseEquipmentData;

/// What an item or a piece of equipment is: its picture, name and description, and on request the count held. The
/// common answer to a tap on an item anywhere; it does nothing but close.
class UI_Material_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Material_Popup";

    /// Nothing for no record.
    void InitWithData(const std::shared_ptr<BaseItemData>& data, bool showCount);
    void InitWithEquipData(const std::shared_ptr<BaseEquipmentData>& data);
    void Init() override;
    void CloseWindow();

private:
    void OnDisposed() override;
    void ShowIcon(const BaseItemData& data, bool pilotFrame);
    void ShowBoosterDescription(const BaseItemData& data, int itemType);
    std::string CountFormat();
    /// The hourly gold's figure under the description, and the band that holds it.
    void ShowCoinBand(bool shown);

    std::string mCountFormat_;
    bool mClosing_ = false;
    bool mCoinBandShown_ = true;
    bool mHasData_ = false;

    View<Button> Panel{this, "Panel"};
    View<Image> Bg_Material{this, "Bg_Material"};
    View<Image> Icon_Material{this, "Icon_Material"};
    View<Image> Icon_Pilot{this, "Icon_Pilot"};
    View<Node> Icon_Sp{this, "Icon_Sp"};
    View<Text> Text_TMP_MaterialName{this, "Text_TMP_MaterialName"};
    View<Text> Text_TMP_MaterialNum{this, "Text_TMP_MaterialNum"};
    View<Text> Text_TMP_Desc{this, "Text_TMP_Desc"};
    View<Node> Bg_OfflineCoin{this, "Bg_OfflineCoin"};
    View<Text> Text_TMP_CoinNum{this, "Text_TMP_CoinNum"};
    View<Button> Btn_Material_Close{this, "Btn_Material_Close"};
};
