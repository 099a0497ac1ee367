/*
 * Drives the flash sale's button from two sides. A check, made at start and again on each
 * CheckUserDistintData message, asks FlashSaleChoice whether a set is on offer, shows or hides the
 * button and leaves the answer in a flag. The per-frame update reads that flag: while it is set
 * the countdown is rewritten about once a second, and when the time is up the flag falls and the
 * button hides.
 */
#include "ui/menu/home/Page_PlayFlashSale.h"

#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/offers/FlashSaleChoice.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/OfferLists.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/OfferSections.h"
#include "ui/menu/home/HomePops.h"

namespace {

using namespace HomePops;

constexpr int kMinFrontier = 2;
// Indexed by UD_RecordIndex1_, so the order must follow the need's index. The bounds test at the
// use compares with FlashSaleChoice::kNeeds and not with this array's length, so a new need there
// calls for a text here.
constexpr const char* kNeedTexts[] = {"text,touch_dispack_gems",  "text,touch_dispack_key",
                                      "text,touch_dispack_coins", "text,touch_dispack_scroll",
                                      "text,touch_dispack_pilot", "text,touch_dispack_flake"};

}  // namespace

void Page_PlayFlashSale::OnStart() {
    Btn_DailyLimitedPack = FindOnPage(*this, "Btn_DailyLimitedPack");
    Text_EndTime_DailyLimitedPack = FindOnPage<Text>(*this, "Text_EndTime_DailyLimitedPack");
    UI_Manager::Listen(this, "CheckUserDistintData", [this] { CheckUserDistinctGift(); });
    CheckUserDistinctGift();
}

void Page_PlayFlashSale::Update() {
    DoUserDistinctTimeLogic();
}

void Page_PlayFlashSale::CheckUserDistinctGift() {
    if (!RemoteFlag("flash_sale")) return SetShown(Btn_DailyLimitedPack, false);
    mUserGiftData = Running<OfferLists>().mUserDistinctGiftsList;
    bool offered = false;
    // A new player meets the sale only once the menu's first lessons are done: it would stand in their way.
    const TutorialFlags& lessons = Manager<TutorialFlags>();
    const bool lessonsDone = lessons.mTalentTimeCollectTeachTag_ && lessons.mOpenTreasureBoxTag_;
    if (mUserGiftData.size() > kFewestNeeds && Frontier() >= kMinFrontier && lessonsDone && !IsTutoring()) {
        const UserDistinctOffer& state = Manager<UserDistinctOffer>();
        if (state.UD_CheckLogicTag_) {
            // Later the same day the kept set is only looked at again: nothing pops and nothing is chosen.
            offered = FlashSaleChoice::IsOfferLive(NowS());
        } else {
            offered = FlashSaleChoice::RunDayCheck(NowS());
            if (offered) AutoPopUserDistinctGift();
        }
        OfferSections::SaveUserDistinctData(CurrentArchive(), true);
    }
    if (offered) {
        SetShown(Btn_DailyLimitedPack, true);
        analytics::TrackEvent("ShowGameGift", "text,touch_dispack");
        const int need = Manager<UserDistinctOffer>().UD_RecordIndex1_;
        // An index outside the range sends the general event alone.
        if (need >= 0 && need < FlashSaleChoice::kNeeds) analytics::TrackEvent("ShowGameGift", kNeedTexts[need]);
    } else {
        SetShown(Btn_DailyLimitedPack, false);
    }
    mUserDistinctUpdateTag = offered;
}

void Page_PlayFlashSale::AutoPopUserDistinctGift() {
    WaitAndQueue(*this, kPriority, [page = Handle<Page_PlayFlashSale>(this)]() -> Handle<UI_WindowBase> {
        // Runs after a wait and a turn in the queue, so the conditions are tested now rather than
        // when it was queued. The handle tells whether the page still exists, and an empty return
        // opens no window.
        if (IsTutoring() || !page || !RewardWindowsClear()) return {};
        // The window reads the chosen set from the player's record itself.
        return Open("UI_OfferGift_FlashSale");
    });
}

void Page_PlayFlashSale::DoUserDistinctTimeLogic() {
    if (!mUserDistinctUpdateTag) return;
    mUserDistinctUpdateInterval_ += Time::Delta();
    // The interval starts at 1.1, so the first frame after the flag is first set writes the text
    // at once instead of leaving the label stale for a second.
    if (mUserDistinctUpdateInterval_ <= 1.f) return;
    mUserDistinctUpdateInterval_ = 0.f;
    const auto rest = static_cast<int32_t>(Manager<UserDistinctOffer>().UD_RecordTimestamp_ +
                                           FlashSaleChoice::kOfferSeconds - NowS());
    if (rest <= 0) {
        mUserDistinctUpdateTag = false;
        return SetShown(Btn_DailyLimitedPack, false);
    }
    if (!Text_EndTime_DailyLimitedPack) return;
    // 3600 seconds left still take the hour form, 3599 the minute form.
    Text_EndTime_DailyLimitedPack->SetText(rest > 3599 ? Calendar::FormatTimeHMS(rest) : Calendar::FormatTimeMS(rest));
}

void Page_PlayFlashSale::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

REGISTER_CLASS(Page_PlayFlashSale, Component);
