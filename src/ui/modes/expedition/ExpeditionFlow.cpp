/*
 * Holds the steps that the expedition's windows share: choosing the first window, loading a cell's
 * pictures and glow, charging a cell's stamina and handing over to a battle. The loaders and the
 * charge answer through `done`, while the hand-off runs as a routine on the manager. The one piece
 * of shared state is sBattleOnItsWay, which is only stored and returned here, so the callers must
 * set and clear it around a battle.
 */
#include "ui/modes/expedition/ExpeditionFlow.h"

#include "data/expedition/ExpeditionEventData.h"
#include "data/items/ItemType.h"
#include "engine/assets/Assets.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/modes/expedition/UI_Expedition_Difficulty.h"
#include "ui/modes/expedition/UI_Expedition_Main.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace expedition {
namespace {

constexpr std::string_view kPicture = "Modes/Expedition/Expedition_Picture";
constexpr std::string_view kPassPicture = "Modes/Expedition/Expedition_PassPicture";

PerRun<bool> sBattleOnItsWay;

// Waits, then switches the state and brings up the curtain. The `waiting` guard lives in the inner
// block, so it covers the waits and is gone before the state switches.
Routine HandOff(bool afterQuestion) {
    {
        // The entry is paid: nothing that the menu puts up by itself meanwhile may lead to another battle.
        const battle_hand_over::Waiting waiting;
        if (afterQuestion) {
            co_await Seconds(1.0);
        } else {
            co_await NextFrame();
            // The keys are paused on this path alone. The Resume at the end tests the same
            // `afterQuestion`, which keeps the two calls paired.
            if (const auto keys = BackKeyControl::GetInstance()) keys->Pause();
            co_await Seconds(0.2);
        }
    }
    Manager<CurrentBattle>().SetGameState(GameState::eReadyPlay);
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
    if (!afterQuestion)
        if (const auto keys = BackKeyControl::GetInstance()) keys->Resume();
}

}  // namespace

void Open(uint64_t endTime) {
    if (Manager<ExpeditionRun>().mCurrentDifficult_ == -1) {
        if (const auto window = UI_Manager::Open<UI_Expedition_Difficulty>()) window->SetActivityEndTime(endTime);
        return;
    }
    // A running expedition is reopened with `false`, so its map appears without the fade-in that a
    // fresh start plays.
    if (const auto window = UI_Manager::Open<UI_Expedition_Main>()) window->SetActivityEndTime(endTime, false);
}

std::shared_ptr<ExpeditionEventData> EventRow(ExpeditionEventType type) {
    return Running<ModeCatalogue>().GetExpeditionEventData(static_cast<int>(type));
}

std::string BoxSkin(int difficulty) {
    switch (difficulty) {
        case 1:
            return "zise";
        case 2:
            return "js";
        // Difficulty 0 and every unknown number end here, so callers need no range check.
        default:
            return "pt";
    }
}

bool IsBattle(ExpeditionEventType type) {
    return type == ExpeditionEventType::eNormalBattle || type == ExpeditionEventType::eEliteBattle ||
           type == ExpeditionEventType::eBossBattle;
}

void LoadPicture(const Component& owner, Node& parent, std::string name, const std::string& address, bool passed,
                 std::function<void(Handle<Node>)> done) {
    // `done` is not called for an empty address. A caller that counts finished loads has to count
    // this case itself.
    if (address.empty()) return;
    const Handle<Node> into(&parent);
    Assets::LoadAsync<Sprite>(&owner, address, [into, name, passed, done](std::shared_ptr<Sprite> sprite) {
        // The parent can be destroyed while the sprite loads, so the handle is tested again on
        // arrival.
        if (!sprite || !into) {
            if (done) done(nullptr);
            return;
        }
        const Handle<Node> prefab = Assets::LoadPrefab(passed ? kPassPicture : kPicture);
        const Handle<Node> picture = prefab ? Instantiate(*prefab, into) : Node::Create(name, *into);
        picture->SetName(name);
        if (const auto image = picture->GetComponent<Image>()) image->SetSprite(std::move(sprite));
        picture->SetActive(true);
        if (done) done(picture);
    });
}

void LoadGlow(const Component& owner, Node& parent, std::string name, std::function<void(Handle<Node>)> done) {
    const Handle<Node> into(&parent);
    Assets::LoadPrefabAsync(&owner, std::string(kCellGlow), [into, name, done](Handle<Node> prefab) {
        if (!prefab || !into) {
            if (done) done(nullptr);
            return;
        }
        const Handle<Node> glow = Instantiate(*prefab, into);
        glow->SetName(name);
        glow->SetActive(true);
        if (done) done(glow);
    });
}

void ChargeEvent(ExpeditionEventType type, int stamina, std::function<void(bool)> done) {
    // Without TCP `done(true)` runs before this function returns, so the caller must be ready for
    // the answer at the time of the call.
    if (!*SessionFlags::IsUseTcp) {
        if (done) done(true);
        return;
    }
    // `stamina` must be what the caller has already taken. If that was 5, a refusal puts 5 back
    // before `done(false)` runs; if it was 0, the storage is left alone.
    PlaneTcpOp::ExpeditionEnter(kActivity, static_cast<int>(type), Manager<ExpeditionRun>().DifficultyLetter(),
                                [stamina, done](bool success) {
                                    // The server took nothing, so neither does the device.
                                    if (!success && stamina > 0)
                                        Running<Storage>().AddItemToStorage(ItemType::ePower, stamina, true);
                                    if (done) done(success);
                                });
}

bool IsBattleOnItsWay() {
    return *sBattleOnItsWay;
}

void SetBattleOnItsWay(bool onItsWay) {
    *sBattleOnItsWay = onItsWay;
}

void WaitToBattle() {
    facets::CurrentManager().StartRoutine(HandOff(false), "WaitToBattle");
}

void WaitToBattleAfterQuestion() {
    facets::CurrentManager().StartRoutine(HandOff(true), "WaitToBattle");
}

}  // namespace expedition
