// The windows' answers to what the game asks them to show of what the player has got.

#include "game/sync/RewardWindows.h"

#include "framework/windows/UI_Manager.h"
#include "ui/activities/boxes/UI_OpenTimeLimitBox.h"
#include "ui/hangar/UI_GetNewPilot.h"
#include "ui/hangar/UI_GetNewPlane.h"
#include "ui/homeland/UI_GotItemInHomeland.h"
#include "ui/homeland/UI_Home_Unlock.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "ui/rewards/UI_CollectItem.h"
#include "ui/rewards/UI_GotItem.h"

namespace {

// Gives null when there is no UI manager, so callers test the handle before they fill the window.
template <class Window>
Handle<Window> OpenNamed(std::string_view name, std::string_view layer = UILayer::kPopUp) {
    const auto windows = UI_Manager::GetInstance();
    return windows ? windows->CreateAndAddWindowByName<Window>(name, layer) : nullptr;
}

// Finds the main menu without opening it; null means that it is not there now.
Handle<UI_MainMenu> MainMenu() {
    const auto windows = UI_Manager::GetInstance();
    return windows ? windows->GetWindow<UI_MainMenu>(UI_MainMenu::NAME) : nullptr;
}

// Lets game code show rewards through the RewardWindows interface without knowing the window
// classes. Most answers open a window by name and then hand it the data, and the returned handle
// is null if it could not be opened.
class WindowsOfRewards final : public RewardWindows {
public:
    Handle<UI_WindowBase> ShowGotItems(Goods goods, bool needTitle, bool addToStorage, std::string eventName) override {
        const auto window = OpenNamed<UI_GotItem>(UI_GotItem::NAME);
        if (window) window->InitWithData(std::move(goods), needTitle, addToStorage, std::move(eventName));
        return window;
    }
    // Opens in the topmost layer, unlike the other windows opened here, which use the pop-up
    // layer.
    Handle<UI_WindowBase> ShowCollected(ItemType type, int count, bool needTitle, bool addToStorage,
                                        std::string eventName) override {
        const auto window = OpenNamed<UI_CollectItem>(UI_CollectItem::NAME, UILayer::kTopMost);
        if (window) window->InitWithData(type, count, needTitle, addToStorage, eventName);
        return window;
    }
    // The caller holds only a general window handle, so the collect window is looked up on it. A
    // null handle or another kind of window does nothing.
    void BurstFromBar(const Handle<UI_WindowBase>& collected) override {
        if (const auto window = collected ? collected->GetComponent<UI_CollectItem>() : nullptr) window->BurstFromBar();
    }
    // False means that there was no main menu to draw the flight, so the caller knows that nothing
    // was shown.
    bool FlyToStorage(const Goods& goods, bool addToStorage) override {
        const auto menu = MainMenu();
        if (menu) menu->ShowItemFlyToStorageEffect(goods, addToStorage);
        return static_cast<bool>(menu);
    }
    // Without a main menu nothing is being announced, so the answer is false.
    bool MenuAnnouncesNewStage() override {
        const auto menu = MainMenu();
        return menu && menu->IsAnnouncingNewStage();
    }

    Handle<UI_WindowBase> ShowNewPlane(std::shared_ptr<PlayerPlaneData> plane) override {
        const auto window = OpenNamed<UI_GetNewPlane>(UI_GetNewPlane::kName);
        if (window) window->InitWithData(std::move(plane));
        return window;
    }
    Handle<UI_WindowBase> ShowNewPilot(std::shared_ptr<PilotData> pilot) override {
        const auto window = OpenNamed<UI_GetNewPilot>(UI_GetNewPilot::kName);
        if (window) window->InitWithData(std::move(pilot));
        return window;
    }
    void ShowGotInHomeland(const std::vector<std::shared_ptr<HL_DataBase>>& records) override {
        if (const auto window = OpenNamed<UI_GotItemInHomeland>(UI_GotItemInHomeland::NAME))
            window->InitWithData(records, true);
    }
    Handle<UI_WindowBase> ShowHomelandUnlocked(int stage, int platform, int boss) override {
        const auto window = OpenNamed<UI_Home_Unlock>(UI_Home_Unlock::NAME);
        if (window) window->InitWith(stage, platform, boss);
        return window;
    }

    // Returns whether the window opened; the form below, which takes the box alone, gives no such
    // answer.
    bool ShowChestOpening(std::shared_ptr<TimeLimitBox> box, std::shared_ptr<BaseEquipmentData> piece,
                          std::shared_ptr<BaseItemData> currency) override {
        const auto window = OpenNamed<UI_OpenTimeLimitBox>(UI_OpenTimeLimitBox::NAME);
        if (window) window->InitWithData(std::move(box), std::move(piece), std::move(currency));
        return static_cast<bool>(window);
    }
    void ShowChestOpening(std::shared_ptr<TimeLimitBox> box) override {
        if (const auto window = OpenNamed<UI_OpenTimeLimitBox>(UI_OpenTimeLimitBox::NAME))
            window->InitWithData(std::move(box));
    }
    // Goes through the sweep window's own static Show instead of OpenNamed, and returns no handle.
    void ShowSweepResult(SweepType type, Goods rewards, int exp, int level, int sweepCount) override {
        UI_Sweep_Over::Show(type, std::move(rewards), exp, level, sweepCount);
    }
};

// The order of these two matters: objects in one source file are built from top to bottom and
// destroyed in reverse, so kWindows exists before kSource takes it and outlives it.
WindowsOfRewards kWindows;
const RewardWindows::Source kSource(kWindows);

}  // namespace
