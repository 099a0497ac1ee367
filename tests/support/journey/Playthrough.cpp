#include "support/journey/Playthrough.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "battle/player/Player.h"
#include "data/items/BaseItemData.h"
#include "data/profile/PlayerInfo.h"
#include "data/rules/TalentType.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/PlayerProfile.h"
#include "game/state/Talents.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "support/KeepScreen.h"
#include "support/LogWatch.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/PerfectPlay.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"
#include "ui/battle/UI_InGame_Shop_Exp.h"
#include "ui/battle/UI_SelectSkill.h"
#include "ui/menu/profile/UI_PlayerInfo.h"
#include "ui/modes/ModeEntry.h"

namespace playthrough {
namespace {

/// Long enough for a lesson's step to settle on its control, and for the one before to let go.
constexpr double kStepSeconds = 0.8;
/// What a revive costs when it is not free.
constexpr int64_t kReviveGems = 30;

}  // namespace

std::string Tutoring() {
    const auto& running = UI_TutorManager::GetInstance()->GetCurrentRunningTutorData();
    return running ? running->Name : std::string();
}

bool IsReachable(std::string_view control) {
    const auto found = Journey::FindAll(control);
    return !found.empty() && Pointers::FindReachablePoint(*found.front()).has_value();
}

void RelaunchToResumeOffer(Journey& game) {
    game.RelaunchAfterKill();
    game.WaitFor("UI_ResumeGame", 60);
    game.RunSeconds(1);
}

bool LeaveSettlement(Journey& game) {
    return game.RunUntil(
        [&] {
            if (IsReachable("UI_GameOver/Btn_Ok")) game.Tap("UI_GameOver/Btn_Ok");
            return InScene("Scene_MainMenu");
        },
        60);
}

void QuitBattle(Journey& game) {
    game.Tap("UI_InGame/BtnPause");
    game.WaitFor("UI_Pause");
    game.Tap("UI_Pause/Btn_Menu");
    game.WaitFor("UI_Tips_QuitStage");
    game.Tap("UI_Tips_QuitStage/Btn_Quit");
    game.WaitFor("UI_GameOver", 20);
}

void BeginCampaignHandOver(Journey& game) {
    Manager<CurrentBattle>().SetCurrentStageIndex(1);
    ModeEntry::WaitToBattle(1.5f, false);
    game.Step(2);
    REQUIRE(battle_hand_over::UnderWay());
}

void CheckCampaignFlown(Journey& game) {
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 30));
    game.RunSeconds(3);
    CHECK(Manager<CurrentBattle>().IsMode(GameModeType::eNormalMode));
    CHECK(Manager<CurrentBattle>().GetCurrentStageIndex() == 1);
}

void AwaitAnswer(Journey& game) {
    game.RunSeconds(1);
    (void)game.RunUntil([&] { return !game.IsOpen("UI_Tips_Network_Connect"); }, 20);
    game.RunSeconds(0.5);
}

bool AwaitDelivery(Journey& game, const std::function<bool()>& delivered) {
    // What the game says when the server's answer to a purchase did not come.
    const std::string logInAgain = Localizer::Get("数据异常，请重新登陆!");
    bool asked = false;
    const auto deliveredOrAsked = [&] {
        asked = asked || (game.IsOpen("UI_Tips_Common") && game.Read("UI_Tips_Common/Text_TMP_Tips") == logInAgain);
        return delivered() || asked;
    };
    if (!game.RunUntil(deliveredOrAsked, 30)) return false;
    if (delivered()) return true;
    // The order sent again after the login pays without a window of its own: what the player holds shows it.
    const PlayerMirror before = PlayerMirror::OfGame();
    const auto paid = [&] {
        const PlayerMirror now = PlayerMirror::OfGame();
        return delivered() || now.gems != before.gems || now.planes != before.planes || now.bag != before.bag ||
               now.gold != before.gold || now.equipment != before.equipment;
    };
    PutAwayFor(game, std::chrono::seconds(0));
    return game.RunUntil(paid, 30);
}

bool InScene(std::string_view name) {
    return Scenes::CurrentName() == name;
}

/// What a battle that makes no progress is waiting for, as far as the player could tell.
std::string DescribeBattle(const Journey& game) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const Handle<Player> plane = Player::Current();
    return fmt::format(
        "scene {}; open windows: {}; lesson: {}; wave {} of {}, fight status {}, game state {}; plane {}",
        Scenes::CurrentName(), Join(game.OpenWindows(), ", "), Tutoring(), battle.GetCurrentWaveIndex(),
        battle.WaveCount(), static_cast<int>(battle.FightStatus), static_cast<int>(battle.GetGameState()),
        plane ? fmt::format("hp {}, controlled {}", plane->GetHp(), plane->mIsPlayerCanControl_) : std::string("none"));
}

/// Buys the first pack of the gem shop that a shortage opens, through the store's sheet, and closes the shop. False
/// when only a new start delivered the pack.
bool BuyGemsInLackShop(Journey& game, std::string_view shot) {
    game.RunSeconds(1);
    KeepScreen(fmt::format("{}_LackShopGem", shot));
    const int64_t gems = PlayerMirror::OfGame().gems;
    const bool first = !Journey::FindAll("UI_LackShop_Gem/Btn_BuyGem_LackShop").empty();
    game.Tap(first ? "UI_LackShop_Gem/Btn_BuyGem_LackShop" : "UI_LackShop_Gem/Btn_BuyGem_LackShop_1");
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("{}_PretendStore", shot));
    game.Tap("UI_PretendStore/Btn_Confirm");
    REQUIRE(AwaitDelivery(game, [&] { return PlayerMirror::OfGame().gems > gems; }));
    // A pack that only a new start delivered leaves the player in the menu, with what the start opens over it one
    // after another, which they close: what the shop was opened for is gone.
    if (!game.IsOpen("UI_LackShop_Gem")) {
        game.CloseInterruptions(3);
        return false;
    }
    game.RunSeconds(2);
    KeepScreen(fmt::format("{}_Bought", shot));
    if (game.IsOpen("UI_GotItem")) {
        game.Tap("UI_GotItem/Btn_Close");
        game.WaitUntilGone("UI_GotItem");
    }
    game.WaitUntilGone("UI_CollectItem", 20);
    game.Tap("UI_LackShop_Gem/Btn_Close");
    game.WaitUntilGone("UI_LackShop_Gem");
    return true;
}

/// A battle's lesson card goes on at a tap.
void TapLessonCards(Journey& game, std::string_view shot) {
    // Each card is looked for only while its lesson's window is open: five looks through the whole scene a frame cost
    // a flight some two fifths of what the game's own frames cost.
    constexpr std::pair<std::string_view, const char*> kCards[] = {
        {"UI_Tutorial_Stage3", "Tutorial_Stage3_Step1"},
        {"UI_Tutorial_Stage3", "Tutorial_Stage3_Step2"},
        {"UI_Tutorial_PilotSkills", "PilotSkills_Step1"},
        {"UI_Tutorial_PilotSkills", "PilotSkills_Step2"},
        {"UI_Tutorial_Co_Pilot_Skills", "UI_Tutorial_Co_Pilot_Skills/Btn_Confirm"}};
    for (const auto& [lesson, card] : kCards) {
        if (!game.IsOpen(lesson) || Journey::FindAll(card).empty()) continue;
        game.LiftFinger();
        game.RunSeconds(1);
        // A card may have gone on by itself meanwhile.
        if (Journey::FindAll(card).empty()) continue;
        std::string picture = fmt::format("{}_{}", shot, card);
        std::ranges::replace(picture, '/', '_');
        KeepScreen(picture);
        game.Tap(card);
    }
}

/// Takes the revive that the game offers, with gems, or by watching the advertisement when it is free. False when the
/// offer went before a button of it took a touch, or when the gems bought for it came only with a new start, which
/// left the battle.
bool Revive(Journey& game, std::string_view shot) {
    game.LiftFinger();
    const auto isReady = [] {
        return IsReachable("UI_Revive/Btn_FreeRevive") || IsReachable("UI_Revive/Btn_GemRevive") ||
               Journey::FindAll("UI_Revive").empty();
    };
    if (!game.RunUntil(isReady, 5) || !game.IsOpen("UI_Revive")) return false;
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("{}_Revive", shot));
    const bool free = IsReachable("UI_Revive/Btn_FreeRevive");
    if (!free && !IsReachable("UI_Revive/Btn_GemRevive")) return false;
    game.Tap(free ? "UI_Revive/Btn_FreeRevive" : "UI_Revive/Btn_GemRevive");
    game.Step(2);
    // Short of gems, the player buys a pack in the shop that opens, and revives with them.
    if (game.IsOpen("UI_LackShop_Gem")) {
        if (!BuyGemsInLackShop(game, shot)) return false;
        game.Tap("UI_Revive/Btn_GemRevive");
    }
    if (game.IsOpen("UI_PretendAd")) {
        game.RunSeconds(0.5);
        KeepScreen(fmt::format("{}_ReviveAd", shot));
        game.Tap("UI_PretendAd/Btn_Confirm");
    }
    game.WaitUntilGone("UI_Revive");
    game.RunSeconds(1);
    KeepScreen(fmt::format("{}_Revived", shot));
    return true;
}

void LeaveSettlement(Journey& game, std::string_view shot) {
    game.RunSeconds(3);
    KeepScreen(std::string(shot) + "_Settlement");
    // A rank-up shows its reward on the way, and a tap anywhere takes it.
    const auto isLeft = [&] {
        if (game.IsOpen("UI_LevelUp_Reward")) {
            game.RunSeconds(1);
            KeepScreen(std::string(shot) + "_RankUp");
            game.Tap("UI_LevelUp_Reward/Panel");
        } else if (game.IsOpen("UI_Rating")) {
            // A player asked to rate the game after a won stage puts it off.
            game.RunSeconds(1);
            KeepScreen(std::string(shot) + "_Rating");
            game.Tap("UI_Rating/Btn_Later");
        } else if (!Journey::FindAll("UI_GameOver/Btn_Ok").empty()) {
            game.RunSeconds(0.5);
            game.Tap("UI_GameOver/Btn_Ok");
        }
        return !InScene("Scene_Game");
    };
    REQUIRE(game.RunUntil(isLeft, 30));
}

int sMerchantBuys = 0;

/// The first good of the merchant's that the battle's exp affords, once it takes a touch.
Handle<Bg_ExpShop_ItemSAComponent> AffordableGood(const Panel_Shop_ExpSAComponent& merchant) {
    const int exp = Running<BattleTally>().mExpInBattle_;
    for (const Handle<Bg_ExpShop_ItemSAComponent>& good : merchant.Cells()) {
        if (!good || good->IsPurchased() || !good->Data() || good->Data()->mConsumeExpCount_ > exp) continue;
        if (good->SrcType && good->SrcType->IsInteractable()) return good;
    }
    return {};
}

/// The merchant between waves is sent on, as a player who buys nothing does, or after the good that the player
/// buys of it, while the purchases last.
void LeaveMerchant(Journey& game) {
    if (const auto shop = UI_Manager::Find<UI_InGame_Shop_Exp>(); shop && shop->Panel_Shop_Exp) {
        if (sMerchantBuys > 0) {
            if (const Handle<Bg_ExpShop_ItemSAComponent> good = AffordableGood(*shop->Panel_Shop_Exp)) {
                if (const std::optional<Vec2> point = Pointers::FindReachablePoint(good->GetNode())) {
                    game.TapAt(*point);
                    --sMerchantBuys;
                }
                return;
            }
        }
        const Handle<Button> leave = shop->Panel_Shop_Exp->Btn_Close.Get();
        if (leave && leave->GetNode().IsActive() && leave->IsInteractable()) {
            // The endless run's merchant comes while the plane still takes the finger that steers it, which a tap
            // would only move.
            if (game.IsFingerDown()) game.LiftFinger();
            game.Tap("UI_InGame_Shop_Exp/Btn_Close");
        }
    }
}

/// With `dieOnce`, the plane flies into the enemy until it is shot down, and is saved by the revive that the game
/// offers, or by the plane that a lesson lends once. Any other revive offer is taken too, while the gems last. True
/// when a revive offer was taken.
bool FlyToSettlement(Journey& game, const char* shot, bool dieOnce) {
    Pilot pilot(game);
    pilot.AnswerByTouch(true);
    bool shown = false;
    bool revived = !dieOnce;
    pilot.SeekHarm(!revived);
    bool lent = false;
    bool answered = false;
    bool tookOffer = false;
    const bool settled = pilot.FlyUntil(
        [&] {
            // The first death of a stage after the second is met by a plane that a lesson lends, once.
            const Handle<Player> plane = Player::Current();
            if (!lent && !revived && game.IsOpen("UI_Dialog") && plane && plane->GetHp() <= 0) {
                game.LiftFinger();
                game.RunSeconds(2);
                KeepScreen(std::string(shot) + "_LentPlane");
                pilot.SeekHarm(false);
                lent = true;
            }
            if (!game.IsOpen("UI_Revive")) {
                answered = false;
            } else if (!std::exchange(answered, true)) {
                // Short of gems, the player leaves the offer, which gives way to the settlement; the first revive that
                // a lesson asks for is bought in the shop.
                const bool affordable = PlayerMirror::OfGame().gems >= kReviveGems || !revived;
                if (affordable && Revive(game, shot)) {
                    pilot.SeekHarm(false);
                    revived = tookOffer = true;
                }
            }
            if (game.IsOpen("UI_PretendAd")) {
                // The finger that was down when the offer opened may have touched its free button.
                game.Tap("UI_PretendAd/Btn_Confirm");
            }
            if (!shown && game.IsOpen("UI_Tutorial_Control")) {
                game.RunSeconds(1);
                KeepScreen(std::string(shot) + "_Steering");
                shown = true;
            }
            TapLessonCards(game, shot);
            LeaveMerchant(game);
            // A new start that delivered the gems of a revive has left the battle.
            return game.FollowLesson(), game.IsOpen("UI_GameOver") || InScene("Scene_MainMenu");
        },
        1200);
    if (!settled) KeepScreen(std::string(shot) + "_Stuck");
    INFO(DescribeBattle(game));
    REQUIRE(settled);
    CHECK((revived || lent || InScene("Scene_MainMenu")));
    LeaveSettlement(game, shot);
    return tookOffer;
}

/// The offers that the menu puts up on the way are closed, as a player who does not buy them closes them.
void CloseOffers(Journey& game, std::string_view shot) {
    for (const std::string_view offer :
         {"UI_OfferGift_FighterPack", "UI_OfferGift_FighterPack_Dark", "UI_OfferGift_FighterPack_Light",
          "UI_OfferGift_FighterPack_Sage", "UI_OfferGift_FighterPack_Walker", "UI_OfferGift_SpecialGift_Comet",
          "UI_OfferGift_SpecialGift_Comet_Old", "UI_OfferGift_SpecialGift_Comet_New",
          "UI_OfferGift_SpecialGift_Comet_New2022", "UI_OfferGift_FlashSale", "UI_OfferGift_StageGift"}) {
        const std::string close = std::string(offer) + "/Btn_Close";
        if (Journey::FindAll(close).empty()) continue;
        game.RunSeconds(1);
        KeepScreen(fmt::format("{}_{}", shot, offer));
        game.Tap(close);
        game.WaitUntilGone(offer);
    }
}

/// Taps the controls that a lesson cuts out, in turn, as a player who follows the hand does.
void FollowTutorial(Journey& game, std::string_view name, std::initializer_list<std::string_view> controls) {
    // A new stage is announced first, and waits for its button.
    const auto isStarted = [&] {
        CloseOffers(game, name);
        if (!Journey::FindAll("UI_StageUnlocked/Btn_Close").empty()) {
            game.RunSeconds(1);
            KeepScreen(fmt::format("{}_StageUnlocked", name));
            game.Tap("UI_StageUnlocked/Btn_Close");
        }
        return Tutoring() == name;
    };
    const bool started = game.RunUntil(isStarted, 30);
    if (!started) KeepScreen(fmt::format("{}_NotStarted", name));
    INFO("open windows: ", Join(game.OpenWindows(), ", "), "; tutoring: ", Tutoring());
    REQUIRE(started);
    for (const std::string_view control : controls) {
        CAPTURE(std::string(control));
        game.RunSeconds(kStepSeconds);
        // Won goods fly into their counters first.
        game.WaitUntilGone("UI_CollectItem", 20);
        // A lesson may point at what a window lent it under a name, such as the first cell of a list.
        const Handle<Node> lent = UI_TutorManager::GetInstance()->GetAssignTransform(std::string(control));
        if (!lent) game.WaitFor(control);
        game.RunSeconds(kStepSeconds);
        KeepScreen(fmt::format("{}_{}", name, control));
        // A step that leaves a window of something won must not dim what was won.
        const bool showsWinnings =
            (name == "Afk" && control == "Btn_TalentClose") || (name == "Equip" && control == "Btn_Back");
        if (showsWinnings) CHECK(UI_TutorManager::GetInstance()->Layer()->Dimming() < 0.05f);
        if (lent) {
            const std::optional<Vec2> point = Pointers::FindReachablePoint(*lent);
            REQUIRE(point);
            game.TapAt(*point);
        } else {
            game.Tap(control);
        }
    }
    REQUIRE(game.RunUntil([&] { return Tutoring() != name; }, 10));
}

/// Taps each control in turn once it is there, as a player waits for a window's animation.
void TapInTurn(Journey& game, std::initializer_list<std::string_view> controls) {
    for (const std::string_view control : controls) {
        CAPTURE(std::string(control));
        game.WaitFor(control);
        game.RunSeconds(kStepSeconds);
        // What the menu sends flying to a newly opened button covers the screen until it lands.
        const auto isReachable = [&] {
            CloseOffers(game, control);
            const auto found = Journey::FindAll(control);
            return !found.empty() && Pointers::FindReachablePoint(*found.front()).has_value();
        };
        if (!game.RunUntil(isReachable, 10)) KeepScreen(fmt::format("Covered_{}", control));
        game.Tap(control);
    }
}

/// The first chest's lesson, and the equipment lesson that its chest's window begins as it shows the piece. A chest
/// whose answer the link lost opens no window: the chest's lesson comes again on a later return to the menu if the
/// server never had the request, and is over if the server opened the chest.
void LearnFirstChest(Journey& game) {
    const PlayerMirror beforeChest = PlayerMirror::OfGame();
    FollowTutorial(game, "OpenBox", {"Icon1", "Btn_Free_O"});
    // Past the answer's time-out.
    if (!game.RunUntil([&] { return game.IsOpen("UI_OpenChest"); }, 25)) return;
    FollowTutorial(game, "Equip", {"Btn_Back", "Icon2", "First", "Btn_Equip"});
    game.RunSeconds(3);
    KeepScreen("Equipped");
    // The chest's piece may take the place of the starter's, or a slot of its own.
    CHECK(PlayerMirror::OfGame().worn != beforeChest.worn);
}

/// A new player's road by taps: the first battle, the first talent, the second stage, the first chest and the first
/// piece worn.
void LearnFirstLessons(Journey& game) {
    game.Begin();
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    FlyToSettlement(game, "FirstBattle");

    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    const int frontier = PlayerMirror::OfGame().stage;
    FollowTutorial(game, "Afk", {"Icon4", "Btn_Upgrade", "Btn_TalentClose"});
    CHECK(PlayerMirror::OfGame().talents.size() == 1);
    FollowTutorial(game, "Afk_To_Battle", {"Icon3"});
    // The novice tasks are announced on the way; the start button's hand waits beneath.
    game.WaitFor("UI_Main_SkillEquip_Unlock");
    game.WaitUntilGone("UI_Main_SkillEquip_Unlock");
    KeepScreen("StartButtonHand");
    game.Tap("Btn_StartGame");
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    FlyToSettlement(game, "Stage1");

    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    CHECK(PlayerMirror::OfGame().stage == frontier + 1);
    LearnFirstChest(game);
}

/// Raises the open piece while its button's red dot says the gold and material are there, a few levels at most.
void UpgradeWhileAffordable(Journey& game, int most) {
    for (int level = 0; level < most && !Journey::FindAll("UI_Equip_Popup/Mark_Hint_Upgrade").empty(); ++level) {
        // The button takes no touch while the last level's flourish plays.
        REQUIRE(game.RunUntil([] { return IsReachable("UI_Equip_Popup/Btn_Equip_Upgrade"); }, 10));
        game.Tap("UI_Equip_Popup/Btn_Equip_Upgrade");
        game.RunSeconds(1.5);
    }
}

/// Puts three matching pieces into the forge's slots, by the mark that they wear in its list, and fuses them.
void ForgeFirstTriple(Journey& game) {
    game.WaitFor("UI_Equip_Forge");
    game.RunSeconds(1);
    // The forge's own card explains it first, on the first visit.
    if (!Journey::FindAll("UI_Tutorial_Forge/Btn_Confirm").empty()) {
        game.RunSeconds(1);
        KeepScreen("Forge_Lesson");
        game.Tap("UI_Tutorial_Forge/Btn_Confirm");
        game.WaitUntilGone("UI_Tutorial_Forge");
    }
    KeepScreen("Forge");
    const PlayerMirror before = PlayerMirror::OfGame();
    // A piece of which the bag holds three copies wears a mark; once one is chosen, pieces of other kinds lock.
    const auto nextMarked = [] {
        for (const Handle<Node>& mark : Journey::FindAll("UI_Equip_Forge/Tips_Forge")) {
            const Handle<Node> cell = mark->Parent();
            const auto shown = [&](std::string_view part) {
                const Handle<Node> node = cell->FindDescendant(part);
                return node && node->IsActive();
            };
            if (!shown("Img_Lock") && !shown("Img_Selected")) return Pointers::FindReachablePoint(*cell);
        }
        return std::optional<Vec2>();
    };
    for (int copy = 0; copy < 3 && Journey::FindAll("UI_Equip_Forge/Btn_Forge").empty(); ++copy) {
        const std::optional<Vec2> point = nextMarked();
        REQUIRE(point);
        game.TapAt(*point);
        game.RunSeconds(0.5);
    }
    KeepScreen("Forge_Chosen");
    game.Tap("UI_Equip_Forge/Btn_Forge");
    game.WaitFor("UI_Equip_Forge_Pop/Btn_Next", 20);
    game.RunSeconds(2);
    KeepScreen("Forge_Result");
    game.Tap("UI_Equip_Forge_Pop/Btn_Next");
    game.WaitUntilGone("UI_Equip_Forge_Pop");
    for (int tap = 0; tap < 10 && game.IsOpen("UI_GotItem"); ++tap) {
        game.RunSeconds(1);
        game.Tap("UI_GotItem/Btn_Close");
    }
    game.RunSeconds(1);
    CHECK(PlayerMirror::OfGame().equipment != before.equipment);
    TapInTurn(game, {"UI_Equip_Forge/Btn_Back"});
    game.WaitUntilGone("UI_Equip_Forge");
}

/// Any lesson that the menu starts by itself on the way back from a battle, followed by the hand, and those that
/// follow it.
void FollowLessonsOnReturn(Journey& game, std::set<std::string>& taught, std::string_view shot) {
    const auto isTutoring = [&] {
        CloseOffers(game, shot);
        if (!Journey::FindAll("UI_StageUnlocked/Btn_Close").empty()) {
            game.RunSeconds(1);
            KeepScreen(fmt::format("{}_StageUnlocked", shot));
            game.Tap("UI_StageUnlocked/Btn_Close");
        }
        return !Tutoring().empty();
    };
    if (!game.RunUntil(isTutoring, 15)) return;
    const std::string name = Tutoring();
    taught.insert(name);
    if (name == "EquipLv") {
        const int64_t gold = PlayerMirror::OfGame().gold;
        FollowTutorial(game, name, {"Icon2", "SelectEquip", "Btn_Equip_Upgrade"});
        game.RunSeconds(1);
        KeepScreen("EquipLv_Upgraded");
        CHECK(PlayerMirror::OfGame().gold < gold);
        // Taught once, the player goes on raising the weapon with what the stages brought.
        UpgradeWhileAffordable(game, 6);
        KeepScreen("EquipLv_Raised");
        game.Tap("UI_Equip_Popup/Btn_Equip_Close");
        game.WaitUntilGone("UI_Equip_Popup");
    } else if (name == "Tap_Merge") {
        FollowTutorial(game, name, {"Btn_Merge"});
        ForgeFirstTriple(game);
    } else if (name == "OpenBox") {
        // Its chest's request was lost on the way.
        LearnFirstChest(game);
    } else if (name == "Tap_DailyActivities") {
        FollowTutorial(game, name, {"Btn_DailyActivities"});
        game.WaitFor("UI_Daily_Activities/Btn_Back");
        game.RunSeconds(1);
        KeepScreen("DailyActivities");
        game.Tap("UI_Daily_Activities/Btn_Back");
        game.WaitUntilGone("UI_Daily_Activities");
    } else {
        FAIL("an unexpected lesson: ", name);
    }
    // The lesson that the one before held back may follow.
    FollowLessonsOnReturn(game, taught, shot);
}

/// Learns talents while the gold lasts, as a player does between stages.
void LearnTalents(Journey& game, std::string_view shot) {
    TapInTurn(game, {"Icon4"});
    game.RunSeconds(kStepSeconds);
    // The button's red dot says that the gold is there.
    for (int k = 0; k < 8 && !Journey::FindAll("Page_Talent/Btn_Upgrade/Mark_Hint").empty(); ++k) {
        const auto upgrade = Journey::FindAll("Page_Talent/Btn_Upgrade");
        const Handle<Button> button = upgrade.empty() ? Handle<Button>() : upgrade.front()->GetComponent<Button>();
        if (!button || !button->IsInteractable()) break;
        TapInTurn(game, {"Page_Talent/Btn_Upgrade", "Btn_TalentClose"});
        game.RunSeconds(kStepSeconds);
    }
    game.RunSeconds(1);
    KeepScreen(fmt::format("{}_Talents", shot));
}

/// Starts the next stage from the menu's start button.
void StartStage(Journey& game, const std::string& shot) {
    TapInTurn(game, {"Icon3", "Btn_StartGame"});
    constexpr double kStartAgainSeconds = 10;
    double idleSince = Time::RealNow();
    int startedAgain = 0;
    // A stage whose content is not on the device yet asks to fetch it first, and starts once it is there. Short of
    // stamina, the player buys some with gems in the window that opens, and taps the start button again.
    const auto isStarted = [&] {
        if (IsReachable("UI_BuyEnergy_Popup/Btn_GemBuy")) {
            game.RunSeconds(0.5);
            // It may have gone with the menu meanwhile, as the battle began.
            if (!IsReachable("UI_BuyEnergy_Popup/Btn_GemBuy")) return InScene("Scene_Game");
            KeepScreen(shot + "_BuyEnergy");
            game.Tap("UI_BuyEnergy_Popup/Btn_GemBuy");
            game.WaitUntilGone("UI_BuyEnergy_Popup");
            game.RunSeconds(2);
            TapInTurn(game, {"Btn_StartGame"});
        }
        // With every box slot taken, the player flies anyway: a box won goes to the mail.
        if (IsReachable("UI_Tips_ChestSlotFilled/Btn_Ok")) {
            KeepScreen(shot + "_SlotsFull");
            game.Tap("UI_Tips_ChestSlotFilled/Btn_Ok");
        }
        if (!Journey::FindAll("UI_Tips_StartGame_Download/Btn_Confirm").empty()) {
            game.RunSeconds(0.5);
            KeepScreen(shot + "_Download");
            game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
        }
        // A start whose request the link lost leaves the player on the play page, with what the menu put up
        // meanwhile: the player closes that and taps the button again.
        const bool idle = InScene("Scene_MainMenu") && !game.IsOpen("UI_LoadingSpine") &&
                          !game.IsOpen("UI_Tips_Network_Connect") && !game.IsOpen("UI_Tips_StartGame_Download");
        if (!idle) idleSince = Time::RealNow();
        if (idle && Time::RealNow() - idleSince > kStartAgainSeconds && startedAgain < 2) {
            ++startedAgain;
            CloseOffers(game, shot);
            // A window that the menu opened by itself over the button is closed on the way to it.
            if (!Journey::FindAll("Btn_StartGame").empty()) game.Tap("Btn_StartGame");
            idleSince = Time::RealNow();
        }
        return InScene("Scene_Game");
    };
    // The fetch goes at the pace of the machine, and the game's clock may run far ahead of it.
    const bool started = game.RunUntil(isStarted, 600);
    if (!started) KeepScreen(shot + "_NotStarted");
    INFO("open windows: ", Join(game.OpenWindows(), ", "));
    REQUIRE(started);
}

void FlyStageAtSpeed(Journey& game, const std::string& shot) {
    StartStage(game, shot);
    const auto isSettled = [&] {
        TapLessonCards(game, shot);
        game.FollowLesson();
        // Shot down after all, the player flies on with the revive that the game offers.
        if (IsReachable("UI_Revive/Btn_FreeRevive")) game.Tap("UI_Revive/Btn_FreeRevive");
        if (game.IsOpen("UI_PretendAd")) game.Tap("UI_PretendAd/Btn_Confirm");
        return game.IsOpen("UI_GameOver");
    };
    const bool settled = PlayUntil(game, isSettled, 600);
    if (!settled) KeepScreen(shot + "_Stuck");
    INFO(DescribeBattle(game));
    REQUIRE(settled);
    plane::SetInvincible(false);
    LeaveSettlement(game, shot);
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
}

namespace {

/// The windows that end a battle of some mode, and the button that leads on from each.
constexpr std::pair<std::string_view, std::string_view> kSettlements[] = {
    {"UI_GameOver", "Btn_Ok"},          {"UI_GameOver", "Btn_Next"},     {"UI_GameOver", "Btn_Next_Ball"},
    {"UI_GameOver", "Btn_Next_Pg"},     {"UI_PvpEnd", "Btn_Ok"},         {"UI_Home_ATK_End", "Btn_Skip"},
    {"UI_Sweep_Over", "Btn_Ok"},        {"UI_WorldBoss_Over", "Btn_Ok"}, {"UI_Endless_Over", "Btn_Ok"},
    {"UI_ProvingGround_Over", "Btn_Ok"}};

bool IsSettled(Journey& game) {
    for (const auto& [window, button] : kSettlements) {
        (void)button;
        if (game.IsOpen(window)) return true;
    }
    return false;
}

/// How a battle is flown to its end: at the perfect player's pace, as a careless player until shot down, or by touch
/// alone, dodging and aiming, for as long as the pilot lasts.
enum class Flying { ePerfect, eCareless, eByTouch };

/// With `carefulWaves`, the pilot flies into the fire once the battle has passed that many waves.
void FlyToItsEnd(Journey& game, const std::string& shot, Flying flying, TouchRevive revive = TouchRevive::eClose,
                 bool pauseOnce = false, int carefulWaves = 0) {
    const bool survive = flying == Flying::ePerfect;
    // A start whose request the game gave up leaves the mode's window as it was, and the player taps again.
    const LogWatch givenUp("Msg: Time out");
    int heard = 0;
    // The button may still lie under the game's sign of waiting for its server when the request is given up, so the
    // player taps again once it is in reach, a few times at most.
    constexpr int kMostStartsAgain = 3;
    int startsAgain = 0;
    bool startAgain = false;
    // A mode whose content is not on the device yet asks to fetch it first.
    const auto isStarted = [&] {
        if (IsReachable("UI_Tips_StartGame_Download/Btn_Confirm")) game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
        if (givenUp.Count() > heard && !InScene("Scene_Game")) {
            heard = givenUp.Count();
            game.RunSeconds(1);
            startAgain = startsAgain < kMostStartsAgain;
        }
        if (startAgain && !InScene("Scene_Game") && !game.IsOpen("UI_Tips_Network_Connect") && game.TapAgain()) {
            startAgain = false;
            ++startsAgain;
        }
        return InScene("Scene_Game");
    };
    const bool started = game.RunUntil(isStarted, 600);
    if (!started) KeepScreen(shot + "_NotStarted");
    INFO("open windows: ", Join(game.OpenWindows(), ", "));
    REQUIRE(started);
    Pilot pilot(game);
    pilot.AnswerByTouch(true);
    // A pilot who means to take a revive flies into the fire until one is offered.
    bool revived = revive == TouchRevive::eClose;
    // The offer taken stays open behind its video, or while the server is asked, and is not closed meanwhile.
    bool taking = false;
    pilot.SeekHarm(flying == Flying::eCareless || !revived);
    const auto isSettled = [&] {
        TapLessonCards(game, shot);
        game.FollowLesson();
        if (carefulWaves > 0 && Battle().GetCurrentWaveIndex() > carefulWaves) pilot.SeekHarm(true);
        if (survive) {
            PlayPerfectly();
        } else if (!game.IsOpen("UI_Revive")) {
            taking = false;
            // Flying on after the revive, the player pauses the battle once and goes on.
            if (revived && pauseOnce && IsReachable("UI_InGame/BtnPause")) {
                game.LiftFinger();
                game.Tap("UI_InGame/BtnPause");
                game.WaitFor("UI_Pause");
                game.RunSeconds(1);
                KeepScreen(shot + "_Paused");
                game.Tap("UI_Pause/Btn_Continue");
                game.WaitUntilGone("UI_Pause");
                pauseOnce = false;
            }
        } else {
            // A player who flies on only as far as skill takes them lets the offer of a revive run out, or by touch
            // closes it, with no stroke of the thumb landing on its video; one who takes the first offer taps its video
            // or its gems, and flies on.
            game.LiftFinger();
            const char* take = revive == TouchRevive::eVideo ? "UI_Revive/Btn_VideoRevive" : "UI_Revive/Btn_GemRevive";
            if (!revived && IsReachable(take)) {
                game.Tap(take);
                revived = taking = true;
                pilot.SeekHarm(false);
            } else if (!taking && flying == Flying::eByTouch && IsReachable("UI_Revive/Btn_Close")) {
                game.Tap("UI_Revive/Btn_Close");
            }
        }
        if (game.IsOpen("UI_PretendAd")) game.Tap("UI_PretendAd/Btn_Confirm");
        LeaveMerchant(game);
        // A cell of the expedition that is won leads straight back to its map.
        return IsSettled(game) || InScene("Scene_MainMenu");
    };
    const bool settled = pilot.FlyUntil(isSettled, 900);
    if (!settled) KeepScreen(shot + "_Stuck");
    INFO(DescribeBattle(game));
    REQUIRE(settled);
    plane::SetInvincible(false);
    game.LiftFinger();
    game.RunSeconds(3);
    KeepScreen(shot + "_End");
    const auto isLeft = [&] {
        CloseOffers(game, shot);
        if (game.IsOpen("UI_LevelUp_Reward")) game.Tap("UI_LevelUp_Reward/Panel");
        if (game.IsOpen("UI_Rating")) game.Tap("UI_Rating/Btn_Later");
        for (const auto& [window, button] : kSettlements) {
            const std::string name = fmt::format("{}/{}", window, button);
            if (IsReachable(name)) {
                game.RunSeconds(0.5);
                if (IsReachable(name)) game.Tap(name);
            }
        }
        return InScene("Scene_MainMenu");
    };
    const bool left = game.RunUntil(isLeft, 60);
    if (!left) KeepScreen(shot + "_NotLeft");
    INFO("open windows: ", Join(game.OpenWindows(), ", "));
    REQUIRE(left);
}

}  // namespace

void BuyFromMerchants(int count) {
    sMerchantBuys = count;
}

int MerchantBuysLeft() {
    return sMerchantBuys;
}

void FlyBattleToItsEnd(Journey& game, const std::string& shot, bool survive) {
    FlyToItsEnd(game, shot, survive ? Flying::ePerfect : Flying::eCareless);
}

void FlyBattleByTouchToItsEnd(Journey& game, const std::string& shot, TouchRevive revive, bool pauseOnce) {
    FlyToItsEnd(game, shot, Flying::eByTouch, revive, pauseOnce);
}

void FlyBattleByTouchForWaves(Journey& game, const std::string& shot, int waves) {
    FlyToItsEnd(game, shot, Flying::eByTouch, TouchRevive::eClose, false, waves);
}

void FlyStage(Journey& game, const std::string& shot, bool dieOnce) {
    StartStage(game, shot);
    FlyToSettlement(game, shot.c_str(), dieOnce);
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
}

/// Slides the page under the finger until the control comes into reach, as a player scrolls to what they look for.
void ScrollTo(Journey& game, std::string_view control, Vec2 from, Vec2 to) {
    // The page may stand below or above it; a player who overshoots turns round. A request that fails meanwhile puts
    // the network error window over the page, and a persevering player answers it and waits out the sign of waiting
    // before looking again.
    const auto reachable = [&] { return IsReachable(control); };
    for (int slide = 0; slide < 16 && !game.RunUntil(reachable, 0); ++slide) {
        slide < 8 ? game.Drag(from, to, 0.4) : game.Drag(to, from, 0.4);
        game.RunSeconds(0.6);
    }
    CAPTURE(std::string(control));
    REQUIRE(game.RunUntil(reachable, 0));
}

/// In the shop, a pack of gems bought through the store's sheet.
void BuyGemsInShop(Journey& game) {
    TapInTurn(game, {"Icon1"});
    game.RunSeconds(1);
    ScrollTo(game, "Page_Shop/Btn_BuyGem_2", {360.f, 400.f}, {360.f, 900.f});
    game.RunSeconds(1);
    KeepScreen("Shop_Gems");
    const int64_t gems = PlayerMirror::OfGame().gems;
    game.Tap("Page_Shop/Btn_BuyGem_2");
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.RunSeconds(0.5);
    KeepScreen("Shop_PretendStore");
    game.Tap("UI_PretendStore/Btn_Confirm");
    REQUIRE(AwaitDelivery(game, [&] { return PlayerMirror::OfGame().gems > gems; }));
    game.RunSeconds(2);
    KeepScreen("Shop_Bought");
    for (int tap = 0; tap < 10 && game.IsOpen("UI_GotItem"); ++tap) {
        game.Tap("UI_GotItem/Btn_Close");
        game.RunSeconds(1);
    }
    game.WaitUntilGone("UI_CollectItem", 20);
    // A purchase that only a new start delivered leaves the player on the play page, with what the start opens over
    // it one after another: they close that and go back to the shop.
    if (Journey::FindAll("Page_Shop").empty()) {
        game.CloseInterruptions(3);
        TapInTurn(game, {"Icon1"});
        game.RunSeconds(1);
    }
}

/// Ten chests at once, for gems, on the shop page; their pieces are shown, and the player goes back.
void BuyTenChests(Journey& game) {
    ScrollTo(game, "Page_Shop/Btn_Gem_Gx10", {360.f, 900.f}, {360.f, 400.f});
    game.RunSeconds(0.5);
    KeepScreen("Shop_Chests");
    const int64_t gems = PlayerMirror::OfGame().gems;
    game.Tap("Page_Shop/Btn_Gem_Gx10");
    game.WaitFor("UI_OpenChest", 20);
    bool shown = false;
    const auto isBack = [&] {
        if (IsReachable("UI_OpenChest/Btn_Back")) {
            game.RunSeconds(1);
            KeepScreen("Shop_ChestsOpened");
            game.Tap("UI_OpenChest/Btn_Back");
        } else if (IsReachable("UI_OpenChest/Btn_Skip")) {
            // The cards turn all at once.
            if (!std::exchange(shown, true)) KeepScreen("Shop_ChestsOpening");
            game.Tap("UI_OpenChest/Btn_Skip");
        }
        return !game.IsOpen("UI_OpenChest");
    };
    const bool back = game.RunUntil(isBack, 60);
    if (!back) KeepScreen("Shop_ChestsStuck");
    REQUIRE(back);
    CHECK(PlayerMirror::OfGame().gems < gems);
}

/// Opens ten chests at a time, and looks at the equipment page, until the forge's button says that three pieces match.
void BuyChestsUntilTriple(Journey& game) {
    // Four rounds leave the gems for a few revives.
    for (int round = 0; round < 4; ++round) {
        if (round > 0) TapInTurn(game, {"Icon1"});
        BuyTenChests(game);
        TapInTurn(game, {"Icon2"});
        game.RunSeconds(1);
        KeepScreen(fmt::format("Equipment_AfterChests{}", round));
        if (!Journey::FindAll("Btn_Merge/Mark_Hint").empty()) return;
    }
    FAIL("forty chests brought no three pieces alike");
}

/// Through the menu's settings, to the German texts; the menu is built again in them.
void ChangeLanguage(Journey& game) {
    TapInTurn(game, {"Icon3", "Btn_Unfold", "Btn_Set"});
    game.WaitFor("UI_Setting");
    game.RunSeconds(1);
    KeepScreen("Settings");
    TapInTurn(game, {"UI_Setting/Btn_Setting", "UI_Setting/Btn_Language"});
    game.RunSeconds(1);
    KeepScreen("Settings_Language");
    TapInTurn(game, {"UI_Setting/Btn_DE", "UI_Setting/Page_Language/Btn_Close"});
    game.WaitFor("UI_LoadingSpine");
    REQUIRE(game.RunUntil([&] { return !game.IsOpen("UI_LoadingSpine") && InScene("Scene_MainMenu"); }, 60));
    game.RunSeconds(3);
    KeepScreen("Menu_German");
    CHECK(Localizer::Language() == "DE");
}

void PutAwayFor(Journey& game, std::chrono::milliseconds away) {
    game->SetFocused(false);
    game.RunSeconds(0.1);
    game.Clock().Advance(away);
    game->SetFocused(true);
    game.Relaunch();
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    game.RunSeconds(5);
}

}  // namespace playthrough
