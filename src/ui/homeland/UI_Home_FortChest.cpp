/*
 * Shows the fort chest's two prices, the openings left until a doubled one and a countdown to the
 * end of the server's day. RefreshUI fills all of it from PersonFields, the catalogue and the
 * wallet, both at the start and after each opening, while Update keeps only the countdown going.
 * The buy buttons check the balance and then hand over to UI_OpenFortChest through OpenChest,
 * which calls back here when the opening ends.
 */
#include "ui/homeland/UI_Home_FortChest.h"

#include "data/homeland/HomelandCannonBoxData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Calendar.h"
#include "game/state/Wallet.h"
#include "game/sync/LoginState.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "ui/homeland/UI_OpenFortChest.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

// The countdown is redrawn every 60 frames: once a second at 60 frames a second, every two seconds
// at 30.
constexpr int kClockFrames = 60;
constexpr int kNoGoldTip = 4;
constexpr int kNoGemsTip = 7;

}  // namespace

void UI_Home_FortChest::OnCreate() {
    // The label's own text is the pattern for the countdown, so it has to be read before
    // RefreshTime first overwrites it.
    mTimeStr_ = ItemLook::FormatOf(Text_Time);
}

void UI_Home_FortChest::Init() {
    GChest_Layout_3.SetActive(false);
    RefreshUI();
    Btn_Close->OnClick.Add(this, [this] {
        Manager<CurrentBattle>().IsClickResponse = false;
        Close();
    });
    Btn_FortChestRate->OnClick.Add(this, [this] { ShowRules(true); });
    Btn_Close_FortChestRule->OnClick.Add(this, [this] { ShowRules(false); });
    Btn_BuyGoldChest->OnClick.Add(this, [this] { OpenWithGold(); });
    Btn_BuyGemChest->OnClick.Add(this, [this] { OpenWithGems(); });
    // While the rules are open, the back key closes only them; otherwise it does the same as the
    // close button.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        if (RulesShown()) return ShowRules(false);
        Manager<CurrentBattle>().IsClickResponse = false;
        Close();
    });
}

void UI_Home_FortChest::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Home_FortChest:]{}", text);
}

bool UI_Home_FortChest::RulesShown() const {
    return Panel_FortChest_Rule->IsActiveSelf();
}

void UI_Home_FortChest::ShowRules(bool shown) {
    if (RulesShown() != shown) Panel_FortChest_Rule.SetActive(shown);
}

void UI_Home_FortChest::RefreshUI() {
    const PersonFields& fields = Manager<PersonFields>();
    const auto index = static_cast<size_t>(mBoxIndex_);
    // The sign is tested as well as the size, because a negative index turns into a huge size_t.
    // If the server has sent no entry for this chest, the gold button and its price stay as they
    // were.
    if (mBoxIndex_ >= 0 && index < fields.mCannonBoxOpenGoldList_.size()) {
        const int price = fields.mCannonBoxOpenGoldList_[index];
        button_look::ShowPaying(Btn_BuyGoldChest->GetNode(), *Text_TMP_Gold_Num, price, Running<Wallet>().GoldCount());
    }
    if (const auto chest = Running<HomelandCatalogue>().GetHomelandCannonBoxData(mBoxIndex_)) {
        button_look::ShowPaying(Btn_BuyGemChest->GetNode(), *Text_TMP_Gem_Num, chest->mCostDiamondCount_,
                                Running<Wallet>().DiamondCount());
    }
    if (mBoxIndex_ >= 0 && index < fields.mCannonBoxOpenDoubleLeftTimesList_.size()) {
        const int left = fields.mCannonBoxOpenDoubleLeftTimesList_[index];
        // Exactly one of the two tips shows: with 3 left the first appears with that number, with
        // 0 the second replaces it.
        Text_TMP_GemChest_Tips1.SetActive(left != 0);
        Text_TMP_GemChest_Tips2.SetActive(left == 0);
        if (left != 0) ItemLook::ShowCount(Text_TMP_GemChest_Tips1, left);
    }
    RefreshTime();
}

void UI_Home_FortChest::RefreshTime() {
    // The day's end comes in milliseconds and is cut to whole seconds before the current time is
    // taken off: 90,000,500 becomes 90,000, and at 86,400 that leaves 3,600, one hour. The
    // subtraction is done in 64 bits, and only the small difference is narrowed.
    const int64_t dayOver = static_cast<int64_t>(Manager<LoginState>().mDayOverTIme_) / 1000;
    const auto left = static_cast<int32_t>(dayOver - Calendar::GetTimeStamp(false));
    Text_Time->SetText(Format(mTimeStr_, Calendar::FormatTimeHMS(left)));
}

void UI_Home_FortChest::Update() {
    if (Time::FrameCount() % kClockFrames == 0) RefreshTime();
}

void UI_Home_FortChest::OpenWithGold() {
    const PersonFields& fields = Manager<PersonFields>();
    const auto index = static_cast<size_t>(mBoxIndex_);
    // Without a price from the server the chest cannot be sold for gold.
    if (mBoxIndex_ < 0 || index >= fields.mCannonBoxOpenGoldList_.size()) return;
    // A balance equal to the price is enough: at a price of 500, 499 gold brings the tip and 500
    // opens the chest.
    if (Running<Wallet>().GoldCount() < fields.mCannonBoxOpenGoldList_[index]) {
        Running<Tips>().ShowTips(kNoGoldTip, true);
        return;
    }
    OpenChest(true);
}

void UI_Home_FortChest::OpenWithGems() {
    const auto chest = Running<HomelandCatalogue>().GetHomelandCannonBoxData(mBoxIndex_);
    const int price = chest ? chest->mCostDiamondCount_ : 0;
    if (Running<Wallet>().DiamondCount() < price) {
        Running<Tips>().ShowTips(kNoGemsTip, true);
        return;
    }
    OpenChest(false);
}

// Nothing is taken from the wallet here; the opening window is only told which chest it is and how
// it is paid for.
void UI_Home_FortChest::OpenChest(bool withGold) {
    const auto opening = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenFortChest>(UI_OpenFortChest::NAME);
    if (!opening) return;
    // The next price and the count to a doubled opening may have changed, so the shop is refreshed
    // afterwards. It may also have been closed meanwhile, which is why the callback holds a handle
    // and tests it.
    opening->InitWith(mBoxIndex_, withGold, [window = Handle(this)] {
        if (window) window->OpenBoxCallback();
    });
}

void UI_Home_FortChest::OnDisposed() {
    // The back key action captures this window and must not outlive it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Home_FortChest, UI_WindowBase);
