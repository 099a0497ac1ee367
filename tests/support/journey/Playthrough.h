#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "framework/Prelude.h"

class Journey;

/// What a player does on the way through the game by taps alone: battles flown to their settlement, lessons followed
/// by the hand, the shop's gems and chests bought, shared by the journeys that play the game from an empty folder.
namespace playthrough {

/// The name of the lesson that runs, or nothing.
std::string Tutoring();

/// There, and open to a touch.
bool IsReachable(std::string_view control);

/// A second for what a tap began, then for as long as the game shows that it waits for the server: what the answer
/// opens has opened after it, however slow the link.
void AwaitAnswer(Journey& game);

/// Runs until a purchase confirmed in the store's sheet is delivered. When the game says that its server did not
/// confirm it and asks the player to log in again, the player starts the game again, whose login sends the order
/// once more, and pays without a window. False when it never came.
[[nodiscard]] bool AwaitDelivery(Journey& game, const std::function<bool()>& delivered);

/// The scene that the game shows is that one.
bool InScene(std::string_view name);

/// Kills the game in a battle and launches it again, up to the offer to resume that battle, which has come in.
void RelaunchToResumeOffer(Journey& game);

/// Taps the settlement's way out once it takes a touch, until the menu shows. False when it never came.
[[nodiscard]] bool LeaveSettlement(Journey& game);

/// Quits the battle by its pause menu, up to the settlement.
void QuitBattle(Journey& game);

/// Starts the campaign's first stage as its start button does and runs two frames: its hand-over is under way, as a
/// tap made a moment after a start meets it.
void BeginCampaignHandOver(Journey& game);

/// After `BeginCampaignHandOver`: the battle comes, and three seconds into it the battle flown is the campaign's first
/// stage, the one handed over.
void CheckCampaignFlown(Journey& game);

/// What a battle that makes no progress is waiting for, as far as the player could tell.
std::string DescribeBattle(const Journey& game);

/// Buys the first pack of the gem shop that a shortage opens, through the store's sheet, and closes the shop. False
/// when only a new start delivered the pack: the player is in the menu then, and the shop is gone.
[[nodiscard]] bool BuyGemsInLackShop(Journey& game, std::string_view shot);

/// A battle's lesson card goes on at a tap.
void TapLessonCards(Journey& game, std::string_view shot);

/// Takes the revive that the game offers, with gems, or by watching the advertisement when it is free. False when the
/// offer went before a button of it took a touch.
bool Revive(Journey& game, std::string_view shot);

/// The next merchants between waves, so many of them, each sell the player the first good that its battle's exp
/// affords, bought by a tap, before it is sent on; the merchants after them are sent on with nothing bought.
void BuyFromMerchants(int count);
/// How many of those are still to come.
int MerchantBuysLeft();

/// Flies a battle by touch, reading its dialogs and following its steering lesson, until the settlement shows, and
/// taps on from there. With `dieOnce`, the plane flies into the enemy until it is shot down, and is saved by the
/// revive that the game offers, or by the plane that a lesson lends once. Any other revive offer is taken too, while
/// the gems last. True when a revive offer was taken.
bool FlyToSettlement(Journey& game, const char* shot, bool dieOnce = false);

/// The offers that the menu puts up on the way are closed, as a player who does not buy them closes them.
void CloseOffers(Journey& game, std::string_view shot);

/// Taps the controls that a lesson cuts out, in turn, as a player who follows the hand does.
void FollowTutorial(Journey& game, std::string_view name, std::initializer_list<std::string_view> controls);

/// Taps each control in turn once it is there, as a player waits for a window's animation.
void TapInTurn(Journey& game, std::initializer_list<std::string_view> controls);

/// A new player's road by taps: the first battle, the first talent, the second stage, the first chest and the first
/// piece worn.
void LearnFirstLessons(Journey& game);

/// Raises the open piece while its button's red dot says the gold and material are there, a few levels at most.
void UpgradeWhileAffordable(Journey& game, int most);

/// Puts three matching pieces into the forge's slots, by the mark that they wear in its list, and fuses them.
void ForgeFirstTriple(Journey& game);

/// Any lesson that the menu starts by itself on the way back from a battle, followed by the hand, and those that
/// follow it.
void FollowLessonsOnReturn(Journey& game, std::set<std::string>& taught, std::string_view shot);

/// Learns talents while the gold lasts, as a player does between stages.
void LearnTalents(Journey& game, std::string_view shot);

/// Starts the next stage from the menu's start button.
void StartStage(Journey& game, const std::string& shot);

/// Starts the next stage from the menu, flies it to its settlement and waits for the menu again.
void FlyStage(Journey& game, const std::string& shot, bool dieOnce = false);

/// The same, flown at the pace of a player who never misses and is never hit: what a journey of many stages flies
/// to keep its time short.
void FlyStageAtSpeed(Journey& game, const std::string& shot);

/// A battle of any mode that a window has just started, flown to its end and left for the menu: with `survive`, at
/// the pace of the perfect player, until the mode ends it; without, as a careless player until shot down.
void FlyBattleToItsEnd(Journey& game, const std::string& shot, bool survive);
/// The same, flown by touch alone as the pilot flies, dodging and aiming, until the mode ends it or the plane falls:
/// a flight that the server's judge can follow. The pilot closes an offer of a revive, or, flying into the fire until
/// one is offered, takes the first by its video or its gems; with `pauseOnce`, pauses the battle once after it.
enum class TouchRevive { eClose, eVideo, eGems };
void FlyBattleByTouchToItsEnd(Journey& game, const std::string& shot, TouchRevive revive = TouchRevive::eClose,
                              bool pauseOnce = false);
/// The same, by touch, until the battle has passed that many waves, and from then on into the fire until the plane
/// falls and the offer of a revive is closed: an endless run of so many waves.
void FlyBattleByTouchForWaves(Journey& game, const std::string& shot, int waves);

/// Taps on from a battle's settlement, through a rank's reward and the request for a rating, back to the menu.
void LeaveSettlement(Journey& game, std::string_view shot);

/// Slides the page under the finger until the control comes into reach, as a player scrolls to what they look for.
void ScrollTo(Journey& game, std::string_view control, Vec2 from, Vec2 to);

/// In the shop, a pack of gems bought through the store's sheet; the player is in the shop after it, also when only a
/// new start of the game delivered it.
void BuyGemsInShop(Journey& game);

/// Ten chests at once, for gems, on the shop page; their pieces are shown, and the player goes back.
void BuyTenChests(Journey& game);

/// Opens ten chests at a time, and looks at the equipment page, until the forge's button says that three pieces match.
void BuyChestsUntilTriple(Journey& game);

/// Through the menu's settings, to the German texts; the menu is built again in them.
void ChangeLanguage(Journey& game);

/// The game goes to the background for that long, as for a night, and is started afresh, back in the menu.
void PutAwayFor(Journey& game, std::chrono::milliseconds away);

}  // namespace playthrough
