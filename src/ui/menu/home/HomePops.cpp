#include "ui/menu/home/HomePops.h"

#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "ui/menu/home/Page_PlayAutoPop.h"
#include "ui/menu/play/Page_PlaySAComponent.h"

namespace HomePops {

bool IsTutoring() {
    const auto tutor = UI_TutorManager::GetInstance();
    return tutor && tutor->IsTutoring();
}

bool PageGuard(const Component& page) {
    if (IsTutoring() || !page.GetNode().IsActive()) return false;
    const auto autoPop = page.GetComponent<Page_PlayAutoPop>();
    return !autoPop || !autoPop->isResumeWindowExist;
}

bool RewardWindowsClear() {
    const auto windows = UI_Manager::GetInstance();
    return !windows->GetWindow("UI_GotItem", UILayer::kPopUp) && !windows->GetWindow("UI_GetNewPlane", UILayer::kPopUp);
}

Handle<UI_WindowBase> Open(std::string_view name) {
    UI_Manager& windows = *UI_Manager::GetInstance();
    // The player may have opened it by hand while it waited in the queue. A second copy over the first would act on
    // what the first has since changed, as a claim that the first has made already.
    if (const auto open = windows.GetWindow<UI_WindowBase>(name, UILayer::kPopUp)) return open;
    return windows.CreateAndAddWindowByName<UI_WindowBase>(name, UILayer::kPopUp);
}

void Queue(int priority, Factory factory, float delay) {
    UI_Manager::GetInstance()->AddPopUiAction(priority, std::move(factory), delay);
}

void WaitAndQueue(Component& page, int priority, Factory factory, float wait, float delay) {
    WaitAndQueue(page, priority, std::move(factory), {}, wait, delay);
}

void WaitAndQueue(Component& page, int priority, Factory factory, std::function<bool()> alsoWhen, float wait,
                  float delay) {
    // On the page: a page that goes during the wait queues nothing.
    page.CallAfter(Seconds(wait),
                   [&page, priority, factory = std::move(factory), alsoWhen = std::move(alsoWhen), delay] {
                       if (!PageGuard(page) || (alsoWhen && !alsoWhen())) return;
                       Queue(priority, factory, delay);
                   });
}

Page_PlaySAComponent* PlayPageOf(const Component& checks) {
    if (const auto page = checks.GetComponent<Page_PlaySAComponent>()) return page.Get();
    const Handle<Node> parent = checks.GetNode().Parent();
    const auto page = parent ? parent->GetComponent<Page_PlaySAComponent>() : nullptr;
    return page ? page.Get() : nullptr;
}

int64_t NowMs() {
    return Calendar::GetTimeStamp(true);
}

int64_t NowS() {
    return Calendar::GetTimeStamp(false);
}

int Frontier() {
    return Running<PlayerProgress>().mAchieveStage_;
}

int FrontierWave() {
    return Running<PlayerProgress>().mAchieveWave_;
}

bool ShownToday(int64_t milliseconds) {
    return Calendar::IsOneDay(static_cast<uint64_t>(milliseconds), 0);
}

}  // namespace HomePops
