#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class CrystalData;
class CrystalForgeAllScrollController;

/// One crystal: its name, quality, level, description and bonuses. Opened from the crystal core window it offers to
/// set the crystal in, to take it out of its socket or to go to fusing; from anywhere else it only shows it.
class UI_CrystalCore_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_CrystalCore_Popup";

    /// Before the window starts. `equipedIndex` is the socket that holds the crystal, or -1.
    void InitWithData(std::shared_ptr<CrystalData> data, bool onlyShow, int equipedIndex);
    void Init() override;
    void CloseWindow();

private:
    void OnDisposed() override;
    void Draw();
    /// The abilities' box as tall as its lines, and the panel ending under it, or under the buttons that follow it.
    void FitToAbilities();
    void SendAndClose(std::string_view group, const std::string& parameter);

    std::shared_ptr<CrystalData> mData;
    bool isOnlyShowInfo = false;
    int mEquipedIndex = -1;
    bool mClosing_ = false;
    std::vector<Handle<Text>> mAbilityTexts_;

    View<Button> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Image> Bg_Crystal{this, "Bg_Crystal"};
    View<Image> Icon_Crystal{this, "Icon_Crystal"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Quality{this, "Text_Quality"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Text> Text_Desc{this, "Text_Desc"};
    View<Text> Text_Ab{this, "Text_Ab"};
    View<Node> BtnGroup{this, "BtnGroup"};
    View<Button> Btn_Equip{this, "Btn_Equip"};
    View<Button> Btn_Unequip{this, "Btn_Unequip"};
    View<Button> Btn_CrystalCore_Upgrade{this, "Btn_CrystalCore_Upgrade"};
    View<Node> Mark_Hint_Upgrade{this, "Btn_CrystalCore_Upgrade/Mark_Hint_Upgrade"};
};

/// Every fusion that the player's crystals allow, three of a kind to a row, each ticked until the player unticks it;
/// confirming fuses all the ticked ones in one request.
class UI_CrystalCoreAll_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_CrystalCoreAll_Popup";

    void Init() override;
    void CloseWindow();
    void OnConfirm();

    const std::vector<std::shared_ptr<CrystalData>>& Rows() const { return *mForgeDataList_; }

private:
    void OnDisposed() override;
    void BuildList();

    std::shared_ptr<std::vector<std::shared_ptr<CrystalData>>> mForgeDataList_ =
        std::make_shared<std::vector<std::shared_ptr<CrystalData>>>();
    std::shared_ptr<std::vector<std::shared_ptr<CrystalData>>> mGoalDataList_ =
        std::make_shared<std::vector<std::shared_ptr<CrystalData>>>();
    bool mForgedTag = false;
    bool mClosing_ = false;

    View<Button> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<CrystalForgeAllScrollController> List{this, "List"};
};
