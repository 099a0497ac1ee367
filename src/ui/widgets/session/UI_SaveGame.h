#pragma once

#include <functional>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// One save as a card: the player's level and stage, the hardest difficulty reached, the coins, gems and planes, when
/// it was last played, and the button that chooses it.
class SaveCard : public Component {
public:
    /// The difficulty is 0 simple, 1 hard, 2 hell; the time is in seconds since 1970.
    void ShowSave(int level, int stage, int difficulty, int coins, int gems, int planes, int64_t lastPlayed);

    View<Text> Text_LvNum{this, "Text_LvNum"};
    View<Image> Icon_Simple{this, "Icon_Simple"};
    View<Image> Icon_Hard{this, "Icon_Hard"};
    View<Image> Icon_Hell{this, "Icon_Hell"};
    View<Text> Text_LevelNum{this, "Text_LevelNum"};
    View<Text> Text_CoinNum{this, "Text_CoinNum"};
    View<Text> Text_GemNum{this, "Text_GemNum"};
    View<Text> Text_PlaneNum{this, "Text_PlaneNum"};
    View<Text> Text_LastTime_Num{this, "Text_LastTime_Num"};
    View<Button> Btn_Selected{this, "Btn_Selected"};

protected:
    explicit SaveCard(std::string_view choice) : mChoice_(choice) {}

private:
    void OnStart() override;

    /// What its button says to the window: "c" or "d".
    std::string_view mChoice_;
};

/// The server's save.
class Cloud_DataSAComponent final : public SaveCard {
public:
    Cloud_DataSAComponent() : SaveCard("c") {}
};

/// The save on this device.
class Device_DataSAComponent final : public SaveCard {
public:
    Device_DataSAComponent() : SaveCard("d") {}
};

/// The two cards side by side.
class Panel_SaveWarningSAComponent final : public Component {
public:
    View<Cloud_DataSAComponent> Cloud_Data{this, "Cloud_Data"};
    View<Device_DataSAComponent> Device_Data{this, "Device_Data"};
};

/// Asks once more before one save replaces the other.
class SaveConfirmPanel : public Component {
public:
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};

protected:
    explicit SaveConfirmPanel(std::string_view choice) : mChoice_(choice) {}

private:
    void OnStart() override;

    /// "cloud" or "device".
    std::string_view mChoice_;
};

class Panel_SaveWarning_CloudSAComponent final : public SaveConfirmPanel {
public:
    Panel_SaveWarning_CloudSAComponent() : SaveConfirmPanel("cloud") {}
};

class Panel_SaveWarning_DeviceSAComponent final : public SaveConfirmPanel {
public:
    Panel_SaveWarning_DeviceSAComponent() : SaveConfirmPanel("device") {}
};

class Panel_SaveWarning_SuccessSAComponent final : public Component {
public:
    View<Button> Btn_Confirm{this, "Btn_Confirm"};

private:
    void OnStart() override;
};

/// Its button does nothing.
class Panel_SaveWarning_FailedSAComponent final : public Component {
public:
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
};

/// Lets the player keep the save of the server or that of this device when the two differ. The splash and the
/// back end's login wait while it is open; the back key does nothing meanwhile.
class UI_SaveGame final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_SaveGame";
    static inline PerRun<bool> IsExist{false};

    void Init() override;
    void RefreshUI() {}

    /// True for the server's save. Set by whoever opens the window.
    std::function<void(bool)> mSaveGameCallback_;

    View<Panel_SaveWarningSAComponent> Panel_SaveWarning{this, "Panel_SaveWarning"};
    View<Panel_SaveWarning_CloudSAComponent> Panel_SaveWarning_Cloud{this, "Panel_SaveWarning_Cloud"};
    View<Panel_SaveWarning_DeviceSAComponent> Panel_SaveWarning_Device{this, "Panel_SaveWarning_Device"};
    View<Panel_SaveWarning_SuccessSAComponent> Panel_SaveWarning_Success{this, "Panel_SaveWarning_Success"};
    View<Panel_SaveWarning_FailedSAComponent> Panel_SaveWarning_Failed{this, "Panel_SaveWarning_Failed"};

private:
    void OnDisposed() override;
};
