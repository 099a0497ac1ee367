/*
 * Opens lucky wheels inside running battles and checks where they stop, what they pay and what
 * their slots say. Free spins are started on the window object itself, while the paid spin goes
 * through taps on the screen. The coin and ad wheels are opened after a login, since the server
 * has to answer their spins. Winnings are measured as changes in battle gold, wallet, health or
 * held skills, so each starting value is read before its spin.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <optional>

#include "battle/enemies/Enemy.h"
#include "battle/player/Player.h"
#include "battle/waves/WaveController.h"
#include "data/items/BaseItemData.h"
#include "data/items/ItemData.h"
#include "data/skills/StageSkill.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/events/WaveEvents.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/HeldSkills.h"
#include "net/PlaneTcpMgr.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdk.h"
#include "support/LogWatch.h"
#include "support/player/Journey.h"
#include "ui/battle/wheel/UI_LuckyWheel.h"
#include "whole/ui/battle/LoggedIn.h"

namespace {

/// A wheel of that type whose drawn slot is `slot`: wheels are laid out until one draws it.
Handle<UI_LuckyWheel> WheelDrawing(Journey& game, int slot, LuckyWheelType type = LuckyWheelType::TTT_passLevel) {
    // Each attempt opens a new wheel and reads its draw once the type is set. If draws are
    // independent, even a slot drawn once in twenty wheels is missed by all 200 attempts only
    // about 0.0035% of the time.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const Handle<UI_LuckyWheel> wheel = UI_Manager::Open<UI_LuckyWheel>();
        REQUIRE(wheel);
        wheel->setTableType(type);
        if (wheel->GetRandResult() == slot) return wheel;
        // A rejected wheel goes before the next opens; otherwise wheels would pile up and a later
        // wait for the window to be gone could not end.
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&wheel->GetNode()), true);
        game.Step();
    }
    FAIL("no wheel drew slot " << slot);
    // FAIL already ends the test case; the return only satisfies the compiler.
    return {};
}

}  // namespace

TEST_CASE("the wheel turns at full speed for 51 - 4r frames, stops slot r under the pointer and grants it") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    plane::SetInvincible(true);
    // No enemies, so that the only gold is the wheel's.
    if (const auto wave = Manager<CurrentBattle>().mCurrentWaveController_) wave->GetNode().DestroyNow();
    // The wave controller goes before this sweep, so that it cannot add enemies behind it. Gold
    // already dropped is then collected and given three seconds to arrive before any total is
    // read.
    for (const Handle<Enemy>& enemy : Scenes::FindAll<Enemy>()) enemy->GetNode().DestroyNow();
    Running<BattleDrops>().ColletAllDropGoldObject();
    game.RunSeconds(3);
    // The gold first: some skills bring gold of their own.
    for (const int slot : {2, 3, 4, 0, 1, 5}) {
        CAPTURE(slot);
        const Handle<UI_LuckyWheel> wheel = WheelDrawing(game, slot);
        game.RunSeconds(0.5);
        const std::shared_ptr<BaseItemData> prize = wheel->TableItems().at(slot);
        const int gold = Running<BattleDrops>().GetPlayerGoldInBattleScene();

        // The cast gives null for a prize that is not a skill, and the last branch below then
        // counts it as gold.
        const auto skill = std::dynamic_pointer_cast<StageSkill>(prize);
        const bool repair = skill && skill->mSkillType_ == StageSkillType::ePlayerHpChange;
        // At full health a repair could not show, so health is lowered to 1 first.
        if (repair) Player::Current()->SetHp(1);

        wheel->StartFreeSpin();
        REQUIRE(wheel->IsSpinning());
        int fullSpeedFrames = 0;
        // Speed is negative while the wheel turns, so full speed lies below the threshold. The
        // limit of 1000 frames keeps a wheel that never stops from hanging the test.
        for (int frame = 0; frame < 1000 && wheel->IsSpinning(); ++frame) {
            if (wheel->Speed() < -14.96f) ++fullSpeedFrames;
            game.Step();
        }
        // Slot 0 needs 51 frames, slot 2 needs 43 and slot 5 needs 31: each further slot shortens
        // the full speed by four frames.
        CHECK(fullSpeedFrames == 51 - 4 * slot);

        // The pointer is above the wheel: the slot that stopped under it is the highest one.
        const float top = wheel->Slot(slot)->GetNode().Position().y;
        for (int other = 0; other < UI_LuckyWheel::kSlots; ++other) {
            // Strictly lower, so a wheel that stops halfway, with two slots equally high, fails
            // too.
            if (other != slot) CHECK(wheel->Slot(other)->GetNode().Position().y < top);
        }

        game.WaitUntilGone(UI_LuckyWheel::kName);
        game.RunSeconds(2);
        if (repair) {
            CHECK(Player::Current()->GetHp() > 1);
        } else if (skill) {
            CHECK(std::ranges::count(Running<HeldSkills>().GetAllGettedStageSkillTypeList(), skill->mSkillType_) > 0);
        } else {
            CHECK(Running<BattleDrops>().GetPlayerGoldInBattleScene() == gold + prize->mCount_);
        }
    }
}

TEST_CASE("taps on a free spin that the server must grant ask it once, and the wheel turns once") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    plane::SetInvincible(true);
    PlaneTcpMgr::GetInstance()->Init();
    std::optional<bool> loggedIn;
    PlaneTcpOp::LoginStepOne("", [&](bool result) { loggedIn = result; });
    // The reply arrives while frames run. The optional keeps "no answer yet" apart from "refused",
    // and the callback writes to this local by reference, so the wait must end before the case
    // does.
    REQUIRE(game.RunUntil([&] { return loggedIn.has_value(); }, 30));
    REQUIRE(*loggedIn);
    REQUIRE(*SessionFlags::IsUseTcp);

    const LogWatch refusals("The back end refuses request");
    const Handle<UI_LuckyWheel> wheel = UI_Manager::Open<UI_LuckyWheel>();
    REQUIRE(wheel);
    wheel->setTableType(LuckyWheelType::TTT_coin);
    // The window gets half a second to open before it is tapped.
    game.RunSeconds(0.5);
    // A burst of taps, all before the reply.
    for (int tap = 0; tap < 3; ++tap) wheel->StartFreeSpin();
    CHECK(game.RunUntil([&] { return wheel->HasSpun(); }, 5));
    game.WaitUntilGone(UI_LuckyWheel::kName);
    CHECK(refusals.Count() == 0);
}

TEST_CASE("a paid spin that the server answers after the wheel has gone still brings its prize and counts") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    plane::SetInvincible(true);
    LogInMidBattle(game);
    // The desktop's pretend advertisements.
    KeloSdk::Instance().Init();
    // A reference, so later reads see the manager's own counter. Two paid spins take it from 3 to
    // 2 and then to 1.
    int& spinsLeft = Manager<WaveEvents>().mAdTurntableTimes;
    spinsLeft = 3;

    // The ticket's road, then the video's; the slot is the server's draw, which pays gold or gems.
    for (const bool ticket : {true, false}) {
        CAPTURE(ticket);
        if (ticket) GiveTicket();
        const Handle<UI_LuckyWheel> wheel = UI_Manager::Open<UI_LuckyWheel>();
        REQUIRE(wheel);
        wheel->setTableType(LuckyWheelType::TTT_ad);
        game.RunSeconds(0.5);
        // The list is copied while the window lives, because the wheel is removed before the prize
        // is compared.
        const auto prizes = wheel->TableItems();
        const Wallet& wallet = Running<Wallet>();
        const int gold = wallet.GoldCount();
        const int gems = wallet.DiamondCount();
        const int spins = spinsLeft;

        game.Tap("UI_LuckyWheel/Btn_VideoStart");
        if (!ticket) {
            // With no ticket left the same button leads to the pretend advertisement, which has to
            // be confirmed before the wheel is taken away.
            game.WaitFor("UI_PretendAd");
            game.RunSeconds(0.5);
            game.Tap("UI_PretendAd/Btn_Confirm");
        }
        // Gone, by the back key or a change of scene, before the server's word.
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&wheel->GetNode()), true);
        game.RunSeconds(4);
        // One slot's prize came, whichever the server drew.
        const int goldWon = wallet.GoldCount() - gold;
        const int gemsWon = wallet.DiamondCount() - gems;
        // A slot of 50 gold matches a gain of exactly 50 gold and no gems. Without the test for a
        // count above zero, an empty slot would match a spin that paid nothing.
        CHECK(std::ranges::any_of(prizes, [&](const std::shared_ptr<BaseItemData>& slot) {
            const auto prize = std::dynamic_pointer_cast<ItemData>(slot);
            return prize && prize->mCount_ > 0 &&
                   ((prize->mItemType_ == ItemType::eGold && goldWon == prize->mCount_ && gemsWon == 0) ||
                    (prize->mItemType_ == ItemType::eDiamond && gemsWon == prize->mCount_ && goldWon == 0));
        }));
        CHECK(spinsLeft == spins - 1);
        // In the first round this shows that the ticket was spent; the second round relies on it
        // to reach the video.
        CHECK(Running<Storage>().GetMovieTicketCount() == 0);
    }
    CheckNoDifferences(BattleLedgerDifferences());
}

TEST_CASE("every slot of the wheel says what it gives: a skill by its name, an item by its count") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    const Handle<UI_LuckyWheel> wheel = UI_Manager::Open<UI_LuckyWheel>();
    REQUIRE(wheel);
    wheel->setTableType(LuckyWheelType::TTT_passLevel);
    game.RunSeconds(0.5);
    int skills = 0;
    for (int slot = 0; slot < UI_LuckyWheel::kSlots; ++slot) {
        CAPTURE(slot);
        const auto prize = wheel->TableItems().at(slot);
        Wheel_ItemSAComponent& view = *wheel->Slot(slot);
        const bool skill = prize->mBaseItemType_ == BaseItemType::eSkill;
        skills += skill;
        // Skills and items write to different text fields of the slot, so the prize's type decides
        // which one is read.
        const Text& words = skill ? *view.Text_Name : *view.Text_TMP;
        CHECK(words.GetNode().IsActive());
        CHECK(words.GetText() == (skill ? prize->mName_() : std::to_string(prize->mCount_)));
        CHECK_FALSE(words.GetText().empty());
        CHECK_FALSE(words.Overflows());
    }
    // A table without skills would leave the name check above untried.
    CHECK(skills > 0);
}
