/*
 * Connects the fields of several managers with three archive sections. For each section one
 * function lists the keys, and a constant layout joins that function to the archive field and to
 * an error text. The public methods only choose a layout and pass their arguments on, so saving
 * and loading share one list and cannot differ in their keys.
 */
#include "save/sections/account/MenuSections.h"

#include "game/Facets.h"
#include "game/offers/GiftOffers.h"
#include "game/session/ActivityTips.h"
#include "game/session/MenuMarks.h"
#include "game/sync/DailyAllowances.h"
#include "save/files/SectionLayout.h"

namespace {

// One list serves both directions, so a field added here is both saved and loaded without further
// changes. The section mixes fields of two managers.
void MenuBarKeys(Section& keys) {
    keys.Key("clickTimes", Manager<MenuMarks>().mClickMeneBarTimes);
    keys.Key("IsBuyHomeFreePack", Manager<GiftOffers>().mIsBuyHomeFreePack_);
    keys.Key("IsBuyHomeFreePackToday", Manager<GiftOffers>().mIsBuyHomeFreePackToday_);
    keys.Key("ShowAdTimes", Manager<MenuMarks>().mShowAdTimes_);
}

void ActivityTipKeys(Section& keys) {
    auto& tips = Manager<ActivityTips>();
    keys.Key("Adv_AdvTodayTipsTime", tips.mAdvTodayTipsTime);
    // The key does not match the field's name. The key is what existing archives contain, so a
    // field can be renamed freely, but a renamed key would no longer find its stored value.
    keys.Key("Adv_FirstStaterGamesStage", tips.mLastPlayGameStages);
    keys.Key("Adv_NewUser7DayTipsTime", tips.mNewUser7DayTipsTime);
    keys.Key("Adv_NewUserDiceShowTime", tips.mNewUserDiceShowTime);
    keys.Key("Adv_NewUserTotalShowTime", tips.mNewUserTotalShowTime);
    keys.Key("Adv_NoviceTaskUnlock", tips.mNoviceTaskUnlock);
    keys.Key("Adv_BattlePassUnlock", tips.mBattlePassUnlock_);
    keys.Key("Adv_ChestBoxUnlock", tips.mChestBoxUnlock);
    keys.Key("Adv_FlyingCheckersTime", tips.mAdvFlyingCheckersTime);
    keys.Key("Adv_LuckyChestTime", tips.mAdvLuckyChestTime);
    keys.Key("Adv_ForgingActTime", tips.mAdvForgingActTime);
    keys.Key("Adv_TotalPayTime", tips.mAdvTotalPayTime);
    keys.Key("Adv_CustomTime", tips.mAdvCustomTime);
    keys.Key("Adv_BattingMasterTime", tips.mBattingMasterTime);
    keys.Key("Adv_ConsumerRebateTime", tips.mAdvConsumerRebateTime);
    keys.Key("Adv_GroundMainTime", tips.mAdvGroundMainTime);
    keys.Key("Adv_ExpeditionMainTime", tips.mAdvExpeditionMainTime);
    keys.Key("PiggBank_IsShowedTag", tips.mIsShowPiggBank_);
    keys.Key("PiggBank_mPiggBankVersion", tips.mPiggBankVersion);
}

void BoxCountKeys(Section& keys) {
    keys.Key("GoldBoxOpenTimes", Manager<DailyAllowances>().mGoldBoxOpenTimes_);
    keys.Key("LegendBoxOpenTimes", Manager<DailyAllowances>().mLegendBoxOpenTimes_);
}

// A pointer to member names the field without an archive, so one constant layout works for
// whichever archive is passed to Save or Load.
constexpr SectionLayout kMenuBar{&ArchiveData::_mClickMenuBarData_, "LoadClickMenuBarData", MenuBarKeys};
constexpr SectionLayout kActivityTips{&ArchiveData::_mAdvActivityTipsTime_, "LoadAdvActTipsTime Error",
                                      ActivityTipKeys};
// Despite the name of the archive field, the keys in this section are the two box counters.
constexpr SectionLayout kBoxCounts{&ArchiveData::_mVerifyVersionData_, "LoadVeriyVersionData Error", BoxCountKeys};

}  // namespace

void MenuSections::SaveClickMenuBarData(ArchiveData* data, bool isDirectSave) {
    kMenuBar.Save(data, isDirectSave);
}

void MenuSections::LoadClickMenuBarData(const ArchiveData* data) {
    kMenuBar.Load(data);
}

void MenuSections::SaveAdvActTipsTime(ArchiveData* data, bool isDirectSave) {
    kActivityTips.Save(data, isDirectSave);
}

void MenuSections::LoadAdvActTipsTime(const ArchiveData* data) {
    kActivityTips.Load(data);
}

void MenuSections::SaveVerifyVersionData(ArchiveData* data, bool isDirectSave) {
    kBoxCounts.Save(data, isDirectSave);
}

void MenuSections::LoadVeriyVersionData(const ArchiveData* data) {
    kBoxCounts.Load(data);
}
