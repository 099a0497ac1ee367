// The menu's announcements of the modules that open with the frontier stage.

#include "framework/tutorial/UI_TutorManager.h"
#include "game/session/ActivityTips.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/sync/LostAnswers.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "services/sdk/KeloSdk.h"
#include "ui/menu/MenuQueries.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/play/UI_Main_SkillEquip_Unlock.h"

namespace {

using Module = UI_MainMenu::UnlockMenuModule;

constexpr int kAnnouncementPriority = 10000;
constexpr float kAnnouncementDelay = 0.1f;
constexpr float kEquipPageDelay = 0.4f;
constexpr std::string_view kActivitiesWindow = "UI_Daily_Activities";

bool IsEquipPageModule(int module) {
    return module == static_cast<int>(Module::ERecast) || module == static_cast<int>(Module::EEvolution);
}

Vec3 PositionOf(const Handle<Node>& node, const Node& fallback) {
    return node ? node->Position() : fallback.Position();
}

/// Says which module, and where its icon flies.
Handle<UI_WindowBase> OpenAnnouncement(Module module, Vec3 flyTo) {
    const Handle<UI_Main_SkillEquip_Unlock> window = UI_Main_SkillEquip_Unlock::Open(module);
    if (window) window->SetFlyPos(flyTo);
    return window;
}

}  // namespace

void UI_MainMenu::BuildModuleMaps() {
    if (mModuleMapsBuilt_) return;
    mModuleMapsBuilt_ = true;
    const auto& thresholds = mModuleUnlockValues();
    for (int module = 0; module < static_cast<int>(thresholds.size()); ++module) {
        auto& map = IsEquipPageModule(module) ? mModuleUnlockDic2 : mModuleUnlockDict;
        map[thresholds[module]].push_back(module);
    }
}

std::vector<Handle<Node>> UI_MainMenu::FlyTargets() const {
    const Handle<Node> equipTab = *FlyPos_Tab_Equip;
    const Handle<Node> activities = PlayPageNode("Btn_DailyActivities");
    const Handle<Node> merge = Page_Equip ? PageNode("FlyPos_Equip_Merge") : nullptr;
    return {equipTab,   equipTab, activities, activities, activities, activities,
            activities, merge,    merge,      *StartPos,  equipTab};
}

bool UI_MainMenu::CheckUnlockAndShowFlyEffect(std::function<void(bool)> onDone, int testStage) {
    BuildModuleMaps();
    const std::vector<Handle<Node>> targets = FlyTargets();
    const auto targetOf = [&](int module) {
        return module < static_cast<int>(targets.size()) ? targets[module] : *FlyPos_Tab_Equip;
    };
    const int stage = testStage >= 1 ? testStage : menu::Frontier();
    bool any = false;
    if (const std::vector<int>* modules = mModuleUnlockDict.TryGet(stage); modules && !modules->empty()) {
        for (size_t i = 0; i < modules->size(); ++i) {
            const int module = (*modules)[i];
            const bool last = i + 1 == modules->size();
            const Handle<Node> target = targetOf(module);
            UI_Manager::GetInstance()->AddPopUiAction(
                kAnnouncementPriority,
                [menu = Handle(this), module, target, last, onDone] {
                    return menu ? menu->OpenModuleAnnouncement(module, target, last, onDone) : nullptr;
                },
                kAnnouncementDelay);
        }
        any = true;
    }
    if (const std::vector<int>* modules = mModuleUnlockDic2.TryGet(stage); modules && !modules->empty()) {
        for (const int module : *modules) {
            StartRoutine(AnnounceOnEquipPage(module, targetOf(module)), "AnnounceOnEquipPage");
        }
        any = true;
    }
    return any;
}

Handle<UI_WindowBase> UI_MainMenu::OpenModuleAnnouncement(int module, Handle<Node> target, bool last,
                                                          std::function<void(bool)> onDone) {
    const Handle<UI_WindowBase> window =
        OpenAnnouncement(static_cast<Module>(module), target ? target->Position() : Vec3(0.f));
    if (!last) return window;
    if (!window) {
        // Without the window the group still ends, or what waits for it would never come.
        AfterModuleAnnouncement(module, std::move(onDone));
        return nullptr;
    }
    window->OnDestroyCallBack.Add([menu = Handle(this), module, onDone] {
        if (menu) menu->AfterModuleAnnouncement(module, onDone);
    });
    return window;
}

void UI_MainMenu::AfterModuleAnnouncement(int module, std::function<void(bool)> onDone) {
    if (module != static_cast<int>(Module::EAnnihilation) && module != static_cast<int>(Module::EEndless)) {
        if (onDone) onDone(true);
        return;
    }
    Manager<MainMenuFlags>().IsBackFromActivity = false;
    StartRoutine(
        LeadOnceUncovered("Tap_DailyActivities", {}, [] { return Manager<MainMenuFlags>().IsBackFromActivity; }),
        "LeadToActivities");
    StartRoutine(WaitForActivitiesClosed(module, std::move(onDone)), "WaitForActivitiesClosed");
}

Routine UI_MainMenu::LeadOnceUncovered(std::string lesson, std::function<void()> endAction,
                                       std::function<bool()> dropped) {
    // A lesson cuts one of the menu's buttons out of a mask that takes every other touch, and takes no back key:
    // under a window that covers the menu, as the world chat opened before an announcement came, the player could tap
    // nothing at all.
    const auto isDropped = [&dropped] { return dropped && dropped(); };
    co_await Until([&isDropped] { return menu::WindowCountButCurtain() <= 1 || isDropped(); });
    if (isDropped()) co_return;
    if (const auto tutor = UI_TutorManager::GetInstance()) tutor->RunTutorWithName(lesson, std::move(endAction));
}

Routine UI_MainMenu::LeadToChests(std::function<void()> endAction) {
    // After a chest whose answer was lost, the record fetched for it tells whether the server opened the lesson's
    // chest: if it did, the lesson would lead to a chest that the server refuses.
    co_await Until([] { return !HasManager() || !Manager<LostAnswers>().IsRecordOnItsWay(); });
    co_await LeadOnceUncovered("OpenBox", std::move(endAction),
                               [] { return !HasManager() || Manager<TutorialFlags>().mOpenTreasureBoxTag_; });
}

Routine UI_MainMenu::WaitForActivitiesClosed(int module, std::function<void(bool)> onDone) {
    // Without the window the player could never come back from it.
    const std::vector<std::string> windows = UI_Manager::GetInstance()->GetRegisterWindowNames();
    if (std::ranges::find(windows, kActivitiesWindow) != windows.end()) {
        co_await Until([] { return Manager<MainMenuFlags>().IsBackFromActivity; });
    }
    if (onDone) onDone(module == static_cast<int>(Module::EEndless));
}

Routine UI_MainMenu::AnnounceOnEquipPage(int module, Handle<Node> target) {
    co_await Until([this] { return mLastMenuIndex == kEquipPage; });
    if (menu::IsTutoring()) co_return;
    co_await Seconds(kEquipPageDelay);
    // The page may have begun its forge lesson meanwhile: the announcement, which waits for a tap, would lie over the
    // lesson's marked button.
    if (menu::IsTutoring()) co_return;
    const Handle<UI_Main_SkillEquip_Unlock> window = UI_Main_SkillEquip_Unlock::Open(static_cast<Module>(module));
    if (!window) co_return;
    const Handle<Node> merge = PageNode("FlyPos_Equip_Merge");
    window->SetFlyPos(target ? target->Position() : PositionOf(merge, window->GetNode()));
}

void UI_MainMenu::ChestBoxUnlock() {
    Manager<ActivityTips>().mChestBoxUnlock = true;
    MenuSections::SaveAdvActTipsTime(CurrentArchive(), true);
    UI_Manager::GetInstance()->AddPopUiAction(
        kAnnouncementPriority,
        [] {
            const Handle<UI_WindowBase> window =
                OpenAnnouncement(Module::EChest, Manager<MainMenuFlags>().mFlyPos_Tab_shop);
            const auto openBox = [] {
                // The lesson leads through the menu's shop tab, so it is the menu's, and goes with it.
                const Handle<UI_MainMenu> mainMenu = UI_Manager::Find<UI_MainMenu>();
                if (!mainMenu) return;
                const auto funnel = [] {
                    if (!HasManager()) return;
                    if (menu::Frontier() == 2) KeloSdk::Instance().TrackVelkEvent("Funnel_click_shop_1", "");
                    if (menu::Frontier() == 1) KeloSdk::Instance().TrackVelkEvent("Funnel_click_shop_2", "");
                };
                mainMenu->StartRoutine(mainMenu->LeadToChests(funnel), "LeadToChests");
            };
            if (!window) {
                openBox();
                return window;
            }
            window->OnDestroyCallBack.Clear();
            window->OnDestroyCallBack.Add(openBox);
            return window;
        },
        kAnnouncementDelay);
}
