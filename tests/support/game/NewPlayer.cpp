/*
 * Brings a test game to the state after the game-start set-up and gives tests short ways to add to
 * it. Equipment is made from a named table row, put into the storage and, for Wear, then set into
 * a slot. The two watches hook into the game's refresh and save signals and gather what arrives in
 * lists that they share with their callbacks.
 */
#include "support/game/NewPlayer.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/ActivityTips.h"
#include "game/session/ServerRequests.h"
#include "game/session/TutorialFlags.h"
#include "game/state/GameStartSetup.h"
#include "game/state/Storage.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/LoginState.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "save/sections/offers/OfferSections.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/SkillModule.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace {

// Any good type not named here falls to the skill module table.
TableId TableFor(EquipGoodPos slot) {
    switch (GoodTypeFor(slot)) {
        case GoodType::eWeapon:
            return tables::Weapon::kTable;
        case GoodType::eAmor:
            return tables::Armor::kTable;
        case GoodType::eMicrochip:
            return tables::Chip::kTable;
        case GoodType::eWingman:
            return tables::Wingman::kTable;
        default:
            return tables::SkillModule::kTable;
    }
}

}  // namespace

// TestGame's constructor has loaded the tables by the time the set-up runs.
NewPlayer::NewPlayer(uint64_t seed) : TestGame(seed) {
    Running<GameStartSetup>().InitWhenGameStart();
    Running<GameStartSetup>().InitWhenGameStartPartial();
}

// The level is set before the piece goes into the storage, and the pointer returned is the one
// handed over there.
NewPlayer::Piece NewPlayer::Give(TableId table, std::string_view row, int level) {
    const Piece piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(table.number, Row(table, row));
    piece->mLv_ = level;
    Running<Storage>().AddBaseItemToStorage(piece, false);
    return piece;
}

NewPlayer::Piece NewPlayer::Wear(EquipGoodPos slot, std::string_view row, int level) {
    const Piece piece = Give(TableFor(slot), row, level);
    Running<WornEquipment>().SetEquipmentToPos(slot, piece, false);
    return piece;
}

void NewPlayer::Give(ItemType type, int count) {
    Running<Storage>().AddItemToStorage(type, count, false);
}

// Reads the count straight from the item found, so the storage must have an entry for the type.
int NewPlayer::CountOf(ItemType type) {
    return Running<Storage>().GetStorageItemByType(type)->mCount_;
}

RefreshWatch::RefreshWatch(std::string_view group) {
    // The callback holds its own share of the list, so a text that comes after the watch is gone
    // still has a place to go.
    UI_Manager::Listen(&Manager<Component>(), group,
                       [texts = mTexts_](const std::string& text) { texts->push_back(text); });
}

SaveWatch::SaveWatch() {
    OnSaveRequested().Add([sections = mSections_](ArchiveSection section) { sections->push_back(section); });
}

// The server is told last, once the teaching flags are set.
void MarkFirstBattleBehind() {
    Manager<TutorialFlags>().mBattleTutorialMoveTag_ = true;
    Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
    Manager<ActivityTips>().mNewUser7DayTipsTime = static_cast<int64_t>(Manager<LoginState>().mDayOverTIme_);
    Manager<ActivityTips>().mNoviceTaskUnlock = true;
    MenuSections::SaveAdvActTipsTime(CurrentArchive(), true);
    Manager<UserDistinctOffer>().UD_CheckLogicTag_ = true;
    OfferSections::SaveUserDistinctData(CurrentArchive(), true);
    Server().UpdateTeachVars();
}
