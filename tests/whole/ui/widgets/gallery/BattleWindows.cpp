// How the battle opens its windows, for the gallery.

#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/offers/PiggyBank.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "protocol/common/Offers.pb.h"
#include "support/player/Journey.h"
#include "ui/battle/UI_GameOver.h"
#include "ui/battle/UI_InGame_Shop_Exp.h"
#include "ui/battle/UI_SelectSkill.h"
#include "ui/battle/rewards/UI_LevelUp_Reward.h"
#include "ui/widgets/commerce/UI_ExpLack_Popup.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

// The banner closes at once when there is nothing to show.
const AddToGallery kFirstPassReward{"UI_First_Pass_Reward", {.before = [] {
                                        Manager<ServerDrops>().mNextShowPassRewardData = ItemData::CreateGoldItem(500);
                                    }}};

// The skill choice names its skills only once its reels have stopped, and they grow to their size after.
const AddToGallery kSelectSkill{"UI_SelectSkill", {.finish = [](Journey& game, const Handle<Node>& window) {
                                    game.RunSeconds(0.5);
                                    const auto choice = window->GetComponent<UI_SelectSkill>();
                                    CHECK(game.RunUntil([&] { return !window || !choice->IsRolling(); }));
                                    game.RunSeconds(0.6);
                                }}};

// The shop in battle as the menu's player meets it: the stage gifts of the stages reached beside the special gift.
const AddToGallery kShop{"UI_InGame_Shop", AtFiguresStage({})};

// The merchant after a wave, with the goods of the first shop.
const AddToGallery kMerchant{"UI_InGame_Shop_Exp", {.open = [](Journey&) {
                                 const Handle<Node> window = OpenByName(UI_InGame_Shop_Exp::kName);
                                 auto& merchant = WindowPart<UI_InGame_Shop_Exp>(window);
                                 merchant.Panel_Shop_Exp->SetDecribeParent(merchant.Panel_Item_Desc);
                                 merchant.Panel_Shop_Exp->InitUIInfo(0, false);
                                 return window;
                             }}};

// A good of the merchant that costs more experience than the battle has brought.
const AddToGallery kExpLack{"UI_ExpLack_Popup", {.open = [](Journey&) {
                                const Handle<Node> window = OpenByName(UI_ExpLack_Popup::NAME);
                                WindowPart<UI_ExpLack_Popup>(window).InitWithData(35, [] {});
                                return window;
                            }}};

// The settlement of a stage won, every wave passed, with what was picked up; a new rank waits for its tap.
const AddToGallery kSettlement{"UI_GameOver",
                               {.scene = GalleryScene::eBattleEnd,
                                .open =
                                    [](Journey&) {
                                        CurrentBattle& battle = Manager<CurrentBattle>();
                                        battle.mCurrentWave_ = battle.WaveCount() + 2;
                                        Running<BattleDrops>().mPlayerGoldInBattleScene_ = 1260;
                                        Running<BattleTally>().mExpInBattle_ = 40;
                                        OpenSettlement();
                                        return UI_Manager::GetInstance()->GetWindow(UI_GameOver::kName);
                                    },
                                .finish =
                                    [](Journey& game, const Handle<Node>& window) {
                                        const auto settlement = window->GetComponent<UI_GameOver>();
                                        const auto over = [&] {
                                            if (const auto reward = UI_Manager::Find<UI_LevelUp_Reward>())
                                                reward->SimulateClick();
                                            return !window || settlement->IsSequenceOver();
                                        };
                                        CHECK(game.RunUntil(over, 30));
                                        game.RunSeconds(0.5);
                                    }}};

// The settlement opens it when the battle has raised the rank, with the new rank.
const AddToGallery kLevelUp{"UI_LevelUp_Reward", {.scene = GalleryScene::eBattleEnd, .open = [](Journey&) {
                                                      const Handle<Node> window = OpenByName(UI_LevelUp_Reward::kName);
                                                      WindowPart<UI_LevelUp_Reward>(window).InitWithData(3);
                                                      return window;
                                                  }}};

// The settlement opens it when the battle has put gems into a piggy bank that the player has bought; the count-up ends
// 0.5 s after the piggy's animation, and the window goes 0.6 s later.
const AddToGallery kPiggyBank{"UI_PiggyBank_GameOver",
                              {.scene = GalleryScene::eBattleEnd,
                               .before =
                                   [] {
                                       auto bank = std::make_shared<PiggyBankData>();
                                       bank->set_basediamond(100);
                                       bank->set_curdiamond(460);
                                       bank->set_maxdiamond(1000);
                                       Manager<PiggyBank>().mPiggyBankData_ = bank;
                                       Manager<PiggyBank>().mPiggAddDiamond = 35;
                                   },
                               .finish =
                                   [](Journey& game, const Handle<Node>& window) {
                                       CHECK(game.RunUntil([&] {
                                           const Handle<Node> bubble =
                                               window ? window->FindDescendant("Gem_Popup") : nullptr;
                                           return bubble && bubble->IsActiveSelf();
                                       }));
                                       game.RunSeconds(0.55);
                                   }}};

}  // namespace
