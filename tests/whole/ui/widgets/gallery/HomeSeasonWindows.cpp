// How the home base's season windows open, for the gallery: its pass, the pass's purchase, its ladder, the fort chest
// and its opening, and the base's got-items pop-up.

#include "engine/assets/Assets.h"
#include "engine/render/assets/SpriteSheet.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/session/SpriteAtlases.h"
#include "game/sync/PersonFields.h"
#include "support/game/HomeBaseState.h"
#include "support/player/Journey.h"
#include "ui/homeland/UI_GotItemInHomeland.h"
#include "ui/homeland/UI_OpenFortChest.h"
#include "whole/ui/modes/ServerRecord.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// Four levels of the season reached, the first two claimed.
void FourLevelsIn() {
    HomelandPass& pass = Manager<HomelandPass>();
    pass.mHL_BattleScore_ = 600;
    pass.mHL_BP_NormalGettedRewards_ = {0, 1};
}

/// The hub's player, with the first two ranks' rewards claimed.
void OnTheLadder() {
    HomelandStanding& standing = Manager<HomelandStanding>();
    standing.mHLRankScore_ = home_base_state::kTrophies;
    standing.mHL_HightRankScore_ = home_base_state::kBestTrophies;
    standing.mGotRankArray_ = {0, 1};
}

/// The cannons' icons, which the homeland loads as it opens.
void InTheHomeland() {
    Manager<SpriteAtlases>().mBatteryIconSA_ = Assets::Load<SpriteSheet>("Enemies/Homeland/Battery_ICON");
}

/// Just the gold of the day's first chest, on the server and in the game alike: the gallery's player, whom the chest's
/// own window shows short of it, opens one and is then short of the next, which costs more than a chest's gold.
void WithGoldForOneChest() {
    InTheHomeland();
    const std::vector<int>& prices = Manager<PersonFields>().mCannonBoxOpenGoldList_;
    const int price = prices.empty() ? 0 : prices.front();
    backend::Database db(ServerStore());
    backend::Ledger ledger(db, PlayerOnServer(db), Engine::Current().Options().clock->UtcMillis());
    if (const int64_t lacking = price - ledger.Balance(backend::Holding::eGold); lacking > 0)
        ledger.Grant(backend::Holding::eGold, 0, lacking);
    Wallet& wallet = Running<Wallet>();
    if (wallet.GoldCount() < price) wallet.SetGoldValue(price);
}

std::shared_ptr<HL_DataBase> Cannon(int row, int count) {
    auto cannon = std::make_shared<HL_CannonData>();
    cannon->mDataType_ = 111;
    cannon->mDataIndex_ = row;
    cannon->mLv_ = 1;
    cannon->mCount_ = count;
    return cannon;
}

}  // namespace

const AddToGallery kHomePass{"UI_HomeBattlePass", {.before = &FourLevelsIn}};
const AddToGallery kHomeLadder{"UI_HomeLadder",
                               {.before = &OnTheLadder, .finish = [](Journey& game, const Handle<Node>&) {
                                    // The opening jump, then its scroll to the player's rank.
                                    game.RunSeconds(2.0);
                                }}};
// The fort chest's shop opens it for gold; the cards fly out of the chest and turn.
const AddToGallery kOpenFortChest{"UI_OpenFortChest",
                                  {.before = &WithGoldForOneChest,
                                   .open =
                                       [](Journey&) {
                                           const Handle<Node> window = OpenByName(UI_OpenFortChest::NAME);
                                           WindowPart<UI_OpenFortChest>(window).InitWith(0, true);
                                           return window;
                                       },
                                   .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(3.5); }}};
// A chest's cannons, as the pass's rows and the purchases hand them in.
const AddToGallery kGotItemInHomeland{"UI_GotItemInHomeland",
                                      {.before = &InTheHomeland,
                                       .open =
                                           [](Journey&) {
                                               const Handle<Node> window = OpenByName(UI_GotItemInHomeland::NAME);
                                               WindowPart<UI_GotItemInHomeland>(window).InitWithData(
                                                   {Cannon(0, 2), Cannon(5, 1), Cannon(10, 1), Cannon(15, 1)}, true);
                                               return window;
                                           },
                                       .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1.2); }}};
