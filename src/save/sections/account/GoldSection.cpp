/*
 * Copies gold and diamonds between the wallet and the archive, which has an older and a present
 * field for each.
 */
#include "save/sections/account/GoldSection.h"

#include "game/state/Wallet.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"
#include "save/files/ArchiveErrors.h"

namespace {

/// An amount in the older field counts, but only once.
int TakeAmount(int& older, int present) {
    // With older 500 and present 20 this gives 500 and leaves older at 0; with older 0 it gives
    // 20.
    return older != 0 ? std::exchange(older, 0) : present;
}

}  // namespace

void GoldSection::SaveGoldValue(ArchiveData* data, bool isDirectSave) {
    if (!data) return;
    // The older fields must be cleared, or the next load would prefer them to the amounts written
    // below.
    data->_mGoldCount_ = data->_mDiamondCount_ = 0;
    data->_mGold_ = Running<Wallet>().GoldCount();
    data->_mDiamond_ = Running<Wallet>().DiamondCount();
    if (isDirectSave) data->Save();
}

void GoldSection::SaveGoldDiamondData() {
    SaveGoldValue(CurrentArchive(), true);
}

void GoldSection::LoadGoldData(ArchiveData* data) {
    if (!data) return;
    RunArchiveSteps("LoadGoldData Error", [data] {
        Running<Wallet>().SetGoldValue(TakeAmount(data->_mGoldCount_, data->_mGold_));
        Running<Wallet>().SetDiamondValue(TakeAmount(data->_mDiamondCount_, data->_mDiamond_));
    });
}
