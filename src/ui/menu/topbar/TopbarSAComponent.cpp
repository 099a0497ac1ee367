/*
 * Keeps the bar at the top of the main menu up to date: avatar, rank, stamina, coins and gems.
 * OnStart subscribes to named UI events and fills everything once; after that each event redraws
 * just the parts it concerns. Update runs RecoverStamina about once a second, which grants stamina
 * that has come due and draws the countdown. The amounts live in Wallet and the rank in
 * PlayerProgress, so the refresh methods can be called at any time and in any order once OnStart
 * has read the level label's format.
 */
#include "ui/menu/topbar/TopbarSAComponent.h"

#include <charconv>

#include "data/profile/AvatarData.h"
#include "data/rules/StaminaRecovery.h"
#include "engine/core/data/Register.h"
#include "framework/ui/paging/HVPageView.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_Manager.h"
#include "game/GameManager.h"
#include "game/flow/show/GameSounds.h"
#include "game/payments/MonthCards.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/ShopPageIndex.h"
#include "game/session/SocialAccount.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "net/backend/BackEndGate.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Profile.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/ProfileSections.h"
#include "services/sdk/KeloSdk.h"
#include "ui/menu/profile/SdkProfile.h"
#include "ui/menu/profile/SocialPicture.h"
#include "ui/menu/profile/UI_PlayerInfo.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/TopMenu.h"

namespace {

constexpr std::string_view kStaminaNotice = "OnStaminaRecover";
constexpr std::string_view kFromSetting = "isFromSetting";
// Page numbers accepted by SkipToPage run from 0 to 4.
constexpr int kPageCount = 5;
constexpr int kShopPage = 0;
/// The shop page is built on the frame after it is entered, and lays out on the next.
constexpr int kShopSettleFrames = 2;

/// What a counter shows while a granted amount is still flying to it.
int Shown(int value, ItemType type) {
    // With 500 in the wallet and 100 still pending, the counter shows 400; it reaches 500 when the
    // pending entry is cleared.
    const int* pending = Running<Wallet>().ItemChangeDict().TryGet(type);
    return pending && *pending != 0 ? value - *pending : value;
}

/// The SDK's profile of the signed-in account replaces the stored one; a new picture drops the old one's file.
void TakeSdkProfile(FbInformation& social) {
    // Nothing is saved or synced unless a profile was read. The save comes before the sync.
    if (!ReadSdkProfile(social)) return;
    ProfileSections::SaveFbLoginData(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
}

}  // namespace

void TopbarSAComponent::OnStart() {
    ListenAll();
    Bg_Player->OnClick.Add(this, [] {
        if (const auto card = UI_Manager::Open<UI_PlayerInfo>()) card->ShowSelfInfo(false);
    });
    Btn_Sp_Add->OnClick.Add(this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_BuyEnergy_Popup"); });
    Btn_Coin_Add->OnClick.Add(this, [this] { ShowShopGroup(ShopPageIndex::PageShopIndex_CoinGroup); });
    Btn_Gem_Add->OnClick.Add(this, [this] { ShowShopGroup(ShopPageIndex::PageShopIndex_GemGroup); });
    Manager<GameSounds>().PlayMusic(GD_ID_MainOption_Bgm_MainMenu_String, true);
    // The label's text serves as the format for the level. It has to be read before
    // RefreshExpAndLevel, which overwrites that text with a finished number.
    mRankLvStr = ItemLook::FormatOf(*Text_TMP_PlayerLevel);
    RefreshExpAndLevel();
    // Read once here and again after each payment result; RecoverStamina counts with this stored
    // copy.
    mStaminaRecoverTime_ = RecoverPeriod();
    RefreshAvatar();
    RefreshStaminaAndMoney();
    RefreshLevelFrames();
    if (ConsumeSp) ConsumeSp->SetActive(false);
}

void TopbarSAComponent::ListenAll() {
    const Handle<Component> self(this);
    UI_Manager::Listen(self, "default", [this] { RefreshStaminaAndMoney(); });
    UI_Manager::Listen(self, "ChangeGoldOrDiamond", [this] { RefreshStaminaAndMoney(); });
    UI_Manager::Listen(self, "TopBar_RefreshRankInfo", [this] { RefreshExpAndLevel(); });
    UI_Manager::Listen(self, "Consume_Stamina", [this](const std::string& text) { OnSpConsumed(text); });
    UI_Manager::Listen(self, "PaymentResultWithPayload", [this] {
        // A payment may have bought a card, which changes both the level frame and the recovery
        // period.
        RefreshLevelFrames();
        mStaminaRecoverTime_ = RecoverPeriod();
    });
    UI_Manager::Listen(self, "Topbar_SkipToPage", [this](const std::string& text) { SkipToPage(text); });
    UI_Manager::Listen(self, "Refresh_Avatar_Icon", [this] { RefreshAvatar(); });
    UI_Manager::Listen(self, "CheckOpen", [this] {
        RefreshAvatar();
        RefreshStaminaAndMoney();
        RefreshExpAndLevel();
    });
    UI_Manager::Listen(self, "RefreshFbLogin", [this](const std::string& text) { RefreshAvatar(text); });
}

void TopbarSAComponent::RefreshExpAndLevel() {
    const PlayerProgress& progress = Running<PlayerProgress>();
    const int needed = PlayerProgress::GetRankUpgradeExp(progress.mRankLevel_);
    // At the last rank nothing more is needed: the bar is full.
    Bg_Exp->SetValue(needed > 0 ? static_cast<float>(progress.mRankExp_) / static_cast<float>(needed) : 1.f);
    // Ranks are stored from 0 and shown from 1.
    Text_TMP_PlayerLevel->SetText(Format(mRankLvStr, progress.mRankLevel_ + 1));
}

void TopbarSAComponent::RefreshLevelFrames() {
    const MonthCards& cards = Manager<MonthCards>();
    Bg_Level_Normal->SetActive(cards.IsShowNormalIcon());
    Bg_Level_Silver->SetActive(cards.IsShowSliverIcon());
    Bg_Level_Glod->SetActive(cards.IsShowGoldIcon());
    Bg_Level_Super->SetActive(cards.IsShowSuperIcon());
}

void TopbarSAComponent::RefreshStaminaAndMoney() {
    Wallet& wallet = Running<Wallet>();
    // Only the current stamina is reduced by what is pending; the maximum is shown as it is.
    Text_TMP_SpNum->SetText(Format("{0}/{1}", Shown(wallet.mStamina_, ItemType::ePower), wallet.mMaxStamina_()));
    Text_TMP_GemNum->SetText(Counts::CountText(Shown(wallet.DiamondCount(), ItemType::eDiamond)));
    Text_TMP_CoinNum->SetText(Counts::CountText(Shown(wallet.GoldCount(), ItemType::eGold)));
}

int TopbarSAComponent::RecoverPeriod() const {
    const int stored = Running<Wallet>().mStaminaRecoverTime_;
    // The honour card halves the wait, so a stored 300 becomes 150. The wallet's own value is left
    // alone, which keeps repeated calls from halving it again.
    return Manager<MonthCards>().IsHonorCardVip() ? stored / 2 : stored;
}

void TopbarSAComponent::RefreshAvatar(const std::string& from) {
    FbInformation& social = *Manager<SocialAccount>().mFbInformation_;
    if (social.islogin()) {
        // A refresh that comes from the settings skips the SDK and shows the stored profile, as
        // does one without an SDK login.
        if (KeloSdk::Instance().IsLogin() && from != kFromSetting) TakeSdkProfile(social);
        ShowSocialPicture(*Img_Avatar, social.fbpicture());
        // The social picture takes the place of the game avatar, so the catalogue is not
        // consulted.
        return;
    }
    const auto avatar = Running<AvatarCatalogue>().GetCurAvatarData();
    // Without a current avatar the picture already on screen stays.
    if (!avatar) return;
    if (Manager<SessionFlags>().mStyleTag_) {
        avatar->GetIconEN(ItemLook::Into(*Img_Avatar));
    } else {
        avatar->GetIcon(ItemLook::Into(*Img_Avatar));
    }
}

void TopbarSAComponent::SkipToPage(const std::string& text) {
    int page = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
    // The whole text must be one number within the page range: "3" is accepted, while an empty
    // text, "3a", "-1" and "5" are ignored.
    if (error != std::errc() || end != text.data() + text.size() || page < 0 || page >= kPageCount) return;
    if (!mPageView || page == mPageView->CurrentPage()) return;
    // The menu that holds the pages may be hidden, so it is switched on before the page is turned.
    if (mMainMenu && !mMainMenu->IsActiveSelf()) mMainMenu->SetActive(true);
    mPageView->CurrentPage(page);
}

void TopbarSAComponent::ShowShopGroup(int group) {
    if (mPageView && mPageView->CurrentPage() != kShopPage) mPageView->CurrentPage(kShopPage);
    // The scroll request waits until the shop page has been built and laid out, even if that page
    // was already open. The group is captured by value because the action runs later.
    BackEndGate::PushActionDelayFrame([group] { UI_Manager::Refresh("UpdateShopUI_ScrollTo", std::to_string(group)); },
                                      kShopSettleFrames);
}

void TopbarSAComponent::OnSpConsumed(const std::string& text) {
    // The cost text and the pop-up are each optional; the text is set first so that the pop-up
    // appears with the right number.
    if (Text_TMP_CostNum) Text_TMP_CostNum->SetText(text);
    if (!ConsumeSp) return;
    ConsumeSp->SetActive(true);
    // Plays the entrance again for each spending, even if the pop-up is still active from the last
    // one.
    if (const auto pop = ConsumeSp->GetComponent<UI_Base>()) pop->RunEnterAction();
}

void TopbarSAComponent::Update() {
    timeInterval += Time::RealDelta();
    // Work is done only once more than a second has gathered. The counter then restarts from zero,
    // so the part beyond a second is dropped; the countdown does not drift, since RecoverStamina
    // reads the clock afresh.
    if (timeInterval <= 1.f) return;
    timeInterval = 0.f;
    RecoverStamina();
}

void TopbarSAComponent::RecoverStamina() {
    SessionFlags& flags = Manager<SessionFlags>();
    Wallet& wallet = Running<Wallet>();
    const int maximum = wallet.mMaxStamina_();
    // Without a period from the server nothing comes back, and there is nothing to count down.
    if (wallet.mStamina_ < maximum && mStaminaRecoverTime_ > 0) {
        const int32_t period = mStaminaRecoverTime_;
        const int64_t now = Calendar::GetTimeStamp(false);
        // Step works from the time stamp and not from the number of calls, so time that passed
        // between two calls is counted too.
        const StaminaRecovery due =
            StaminaRecovery::Step(wallet.mStamina_, maximum, period, wallet.mStaminaTimeStamp_, now);
        if (due.granted > 0) {
            // The new stamp is stored together with the grant; with the old one, the next call
            // would grant the same stamina again.
            wallet.mStaminaTimeStamp_ = due.stamp;
            Running<Storage>().AddItemToStorage(ItemType::ePower, due.granted, true);
            if (*SessionFlags::IsUseTcp) PlaneTcpOp::RefreshStamina();
        }
        // Checked a second time because the grant may just have filled the stamina, in which case
        // the countdown has to go.
        if (wallet.mStamina_ < maximum) {
            Text_TMP_Time->GetNode().SetActive(true);
            // What remains is the period less the time already elapsed: with a period of 300 and
            // 120 elapsed, the countdown shows 180.
            Text_TMP_Time->SetText(Calendar::FormatTimeMS(period - due.elapsed));
            // Cancels the notice, and 5 s later schedules it for the moment stamina is full, out of the night.
            if (!std::exchange(flags.mStaminaRecoverControl, true)) Manager<SessionServices>().DoStaminaRecallNotice();
            return;
        }
    }
    // Reached when stamina is full or no period is known.
    Text_TMP_Time->GetNode().SetActive(false);
    // The exchange sets the flag and returns its old value, so the notice is cancelled once and
    // not every second. The branch above uses the same flag, and either one acts again only after
    // the flag has been cleared elsewhere.
    if (!std::exchange(flags.mStaminaRecoverControl, true))
        KeloSdk::Instance().CancelLocalNotification(std::string(kStaminaNotice));
}

void TopbarSAComponent::ShowLog(std::string_view text) {
    Log::Info("[ TopbarSAComponent:]{}", text);
}

REGISTER_CLASS(TopbarSAComponent, Component, mPageView, mMainMenu, mStaminaRecoverTime_, timeInterval);
