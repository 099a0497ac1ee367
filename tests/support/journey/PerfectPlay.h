#pragma once

#include "battle/enemies/Enemy.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerSettings.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"
#include "ui/battle/UI_InGame_Shop_Exp.h"
#include "ui/battle/UI_SelectSkill.h"
#include "ui/battle/endless/UI_Endless_SelectSkill.h"

inline CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

inline bool IsWithinReach(const Enemy& enemy) {
    const Vec2 at = enemy.GetNode().Position();
    return std::abs(at.x) < Battle().mMaxRightScreenX_ && at.y > Battle().mMinScreenY_ && at.y < Battle().mMaxScreenY_;
}

/// The merchant between the waves is sent on at once, as a player who buys nothing does.
inline void LeaveMerchant() {
    if (const auto shop = UI_Manager::Find<UI_InGame_Shop_Exp>(); shop && shop->Panel_Shop_Exp) {
        if (const Handle<Button> leave = shop->Panel_Shop_Exp->Btn_Close.Get(); leave && leave->IsInteractable()) {
            leave->Click();
        }
    }
}

/// Keeps the plane safe, and shoots down whatever has come well onto the screen.
inline void PlayPerfectly() {
    // Gems come to the plane by themselves.
    Manager<TutorialFlags>().mGetDropExpTeachTag_ = Running<PlayerSettings>().mIsAutoPickupTag_ = true;
    plane::SetInvincible(true);
    for (const Handle<Enemy>& enemy : Scenes::FindAll<Enemy>()) {
        if (enemy && IsWithinReach(*enemy) && enemy->GetNode().Position().y < 5.2f) enemy->SetHp(0);
    }
    LeaveMerchant();
    // A choice of skills takes the first, once the reels have stopped.
    if (const auto choice = UI_Manager::Find<UI_SelectSkill>(); choice && !choice->IsRolling()) {
        const auto cell = choice->GetNode().GetComponentInChildren<Bg_Skill_ItemSAComponent>();
        if (cell && cell->mButton->IsInteractable()) cell->mButton->Click();
    }
    // The four cards before an endless battle: the first free one, a card a frame.
    if (const auto cards = UI_Manager::Find<UI_Endless_SelectSkill>(); cards && cards->Chosen().size() < 4) {
        for (const auto& card : cards->Cells()) {
            if (!card || card->IsSelected || !card->GetNode().IsActive()) continue;
            card->SrcType->Click();
            break;
        }
    }
    Pilot::AnswerSuppliesAndWheels();
}

inline bool PlayUntil(Journey& game, const std::function<bool()>& isDone, double limitSeconds) {
    return game.RunUntil([&] { return PlayPerfectly(), isDone(); }, limitSeconds);
}
