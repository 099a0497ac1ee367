/*
 * Lets the player choose between two saves by named messages sent through UI_Manager. A card's
 * button sends "ShowSaveWarning" with "c" or "d", and UI_SaveGame opens the matching confirm
 * panel. Its confirm sends "CloseSaveWarning" and then "SaveCallback" with "cloud" or "device",
 * which UI_SaveGame turns into the bool for mSaveGameCallback_ before it shows the success panel.
 * That panel's button sends "SaveFinish", which closes the window. IsExist is true from Init to
 * OnDisposed.
 */
#include "ui/widgets/session/UI_SaveGame.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Wallet.h"
#include "ui/widgets/input/BackKeyControl.h"

void SaveCard::ShowSave(int level, int stage, int difficulty, int coins, int gems, int planes, int64_t lastPlayed) {
    Text_LvNum->SetText(std::to_string(level));
    Text_LevelNum->SetText(std::to_string(stage));
    // One icon shows for each value: anything below 1 counts as simple, anything above 1 as hell.
    Icon_Simple.SetActive(difficulty <= 0);
    Icon_Hard.SetActive(difficulty == 1);
    Icon_Hell.SetActive(difficulty >= 2);
    Text_CoinNum->SetText(Counts::CountText(coins));
    Text_GemNum->SetText(Counts::CountText(gems));
    Text_PlaneNum->SetText(std::to_string(planes));
    // Seconds become milliseconds here; lastPlayed is 64 bits wide, so the product does not
    // overflow an int.
    Text_LastTime_Num->SetText(Calendar::DateTimeText(lastPlayed * 1000));
}

void SaveCard::OnStart() {
    // The choice is copied into a string because the listener in UI_SaveGame::Init takes one.
    Btn_Selected->OnClick.Add(this, [this] { UI_Manager::Refresh("ShowSaveWarning", std::string(mChoice_)); });
}

void SaveConfirmPanel::OnStart() {
    Btn_Confirm->OnClick.Add(this, [this] {
        UI_Manager::Refresh("CloseSaveWarning");
        UI_Manager::Refresh("SaveCallback", std::string(mChoice_));
    });
    Btn_Cancel->OnClick.Add(this, [] { UI_Manager::Refresh("CloseSaveWarning"); });
}

void Panel_SaveWarning_SuccessSAComponent::OnStart() {
    Btn_Confirm->OnClick.Add(this, [] { UI_Manager::Refresh("SaveFinish"); });
}

void UI_SaveGame::Init() {
    *IsExist = true;
    UI_Manager::Listen(this, "ShowSaveWarning", [this](const std::string& choice) {
        if (choice == "c") Panel_SaveWarning_Cloud.SetActive(true);
        if (choice == "d") Panel_SaveWarning_Device.SetActive(true);
    });
    UI_Manager::Listen(this, "CloseSaveWarning", [this] {
        Panel_SaveWarning_Cloud.SetActive(false);
        Panel_SaveWarning_Device.SetActive(false);
    });
    UI_Manager::Listen(this, "SaveCallback", [this](const std::string& choice) {
        // "cloud" gives true and "device" false. These words must stay in step with the
        // constructors of the confirm panels; the cards' "c" and "d" do not belong here.
        if (mSaveGameCallback_) mSaveGameCallback_(choice != "device");
        Panel_SaveWarning_Success.SetActive(true);
    });
    UI_Manager::Listen(this, "SaveFinish", [this] {
        const auto manager = UI_Manager::GetInstance();
        for (const std::string_view other : {"UI_Exciting_Activities", "UI_SpecialGift_Popup"})
            if (manager->GetWindow(other)) manager->RemoveWindowByName(other, true);
        // Goes last: the handler belongs to this window and must not touch it after the removal.
        manager->RemoveWindowByObj(GetNode(), true);
    });
    // The device's save is the one in play; the server's is shown by whoever opened the window.
    const PlayerProgress& progress = Running<PlayerProgress>();
    const Wallet& wallet = Running<Wallet>();
    // Level and stage are stored from zero and shown from one, so a stored 4 reads 5.
    Panel_SaveWarning->Device_Data->ShowSave(
        progress.mRankLevel_ + 1, progress.mAchieveStage_ + 1, 0, wallet.GoldCount(), wallet.DiamondCount(),
        static_cast<int>(Running<Roster>().GetAllUnLockPlaneDataDic().size()), Calendar::GetTimeStamp(false));
    // The choice must be made: the back key does nothing while it is open.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), {});
}

void UI_SaveGame::OnDisposed() {
    *IsExist = false;
    // Undoes the registration made in Init; the control may be gone by now, hence the check.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
}

REGISTER_CLASS(SaveCard, Component);
REGISTER_CLASS(Cloud_DataSAComponent, SaveCard);
REGISTER_CLASS(Device_DataSAComponent, SaveCard);
REGISTER_CLASS(Panel_SaveWarningSAComponent, Component);
REGISTER_CLASS(SaveConfirmPanel, Component);
REGISTER_CLASS(Panel_SaveWarning_CloudSAComponent, SaveConfirmPanel);
REGISTER_CLASS(Panel_SaveWarning_DeviceSAComponent, SaveConfirmPanel);
REGISTER_CLASS(Panel_SaveWarning_SuccessSAComponent, Component);
REGISTER_CLASS(Panel_SaveWarning_FailedSAComponent, Component);
REGISTER_CLASS(UI_SaveGame, UI_WindowBase);
