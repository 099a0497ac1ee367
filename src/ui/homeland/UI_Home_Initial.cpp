#include "ui/homeland/UI_Home_Initial.h"

#include "engine/core/data/Register.h"
#include "engine/render/Camera.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/PersonFields.h"
#include "ops/account/AccountOps.h"
#include "ops/chests/ChestOps.h"
#include "protocol/common/Items.pb.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/layout/UIScreenShot.h"

using homeland_windows::Open;
using homeland_windows::OpenRaids;

namespace {

/// Where the main menu's interface waits while the hub covers it.
constexpr Vec2 kMenuAside{-2000.f, 0.f};
constexpr int kWelcomeGift = 0;
constexpr std::string_view kHubLesson = "Home_2";

void MoveMainMenu(Vec2 position) {
    const Handle<Camera> camera = Camera::Main();
    const auto backdrop = camera ? camera->GetComponent<UIScreenShot>() : nullptr;
    if (backdrop && backdrop->mMainUIRectTransform_) backdrop->mMainUIRectTransform_->SetAnchoredPosition(position);
}

}  // namespace

void UI_Home_Initial::Init() {
    MoveMainMenu(kMenuAside);
    Manager<HomelandAssets>().SetHomelandBundleContainer();
    if (Running<PlayerProgress>().mAchieveStage_ < UnlockStages::UL_Homeland ||
        Manager<PersonFields>().mIsHomelandTutor2) {
        SetUp();
        return;
    }
    const Handle<UI_Home_Initial> self(this);
    PlaneTcp::ChestOps::PopUpReward(kWelcomeGift, [self](bool success, std::shared_ptr<RewardItems> increase) {
        if (!self) return;
        if (success && increase) {
            HomelandStock& stock = Manager<HomelandStock>();
            stock.RefreshHLPlatformData(increase->platformarray(), true);
            stock.RefreshHLCannonData(increase->cannonarray(), true);
        }
        self->SetUp();
        // Without the gift the base is not ready for the lesson: the hub works without it, and the next entry asks
        // again.
        if (success) self->DoTutor();
    });
}

void UI_Home_Initial::SetCreateCallback(std::function<void()> action) {
    if (action) mCreateWindowCallback_ = std::move(action);
}

void UI_Home_Initial::SetUp() {
    if (mIsSetUp_) return;
    mIsSetUp_ = true;
    BindButtons();
    if (mCreateWindowCallback_) std::exchange(mCreateWindowCallback_, nullptr)();
}

void UI_Home_Initial::BindButtons() {
    const Handle<UI_Home_Initial> self(this);
    Btn_Back->OnClick.Add(this, [this] { Leave(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [self] {
        if (!self) return;
        if (self->Panel_Rule && self->Panel_Rule->IsActive()) return self->Panel_Rule.SetActive(false);
        self->Leave();
    });
    Platform_View->OnClick.Add(this, [this] {
        Close();
        HomelandAssets::PopHomelandLoading([] { Open("UI_HomeDefense"); });
    });
    Btn_Ladder->OnClick.Add(this, [] { Open("UI_HomeLadder"); });
    Btn_StartGame->OnClick.Add(this, [] { OpenRaids(0); });
    Btn_FortChest->OnClick.Add(this, [] { Open("UI_Home_FortChest"); });
    Btn_Info->OnClick.Add(this, [this] { Panel_Rule.SetActive(true); });
    Btn_Close_Rule->OnClick.Add(this, [this] { Panel_Rule.SetActive(false); });
}

void UI_Home_Initial::DoTutor() {
    UI_TutorManager::GetInstance()->RunTutorWithName(std::string(kHubLesson));
    Manager<PersonFields>().mIsHomelandTutor2 = true;
    AccountOps::UpdateTeachVars();
}

void UI_Home_Initial::Leave() {
    MoveMainMenu(Vec2(0.f));
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_Home_Initial::Update() {}

void UI_Home_Initial::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Home_Initial, UI_WindowBase);
