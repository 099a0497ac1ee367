/*
 * Splits a gain into a few icons, flies them to a counter and credits each share as its icon
 * lands. InitWithData must come before Init: it fixes the kind, the shares and the icon template,
 * and Init places the bar and starts Fly, which uses them. Fly launches the icons, whose tweens
 * end in Land; Land passes the share to the wallet or the rank and redraws the bar if it is in
 * view. Meanwhile Fly waits out the settling time, slides the bar away and removes the window. The
 * flag topTag tells all these steps whether the bar is visible, and it can turn true halfway.
 */
#include "ui/rewards/UI_CollectItem.h"

#include <algorithm>
#include <filesystem>

#include "data/profile/AvatarData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/RandomSource.h"
#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/pools/PoolManager.h"
#include "framework/ui/screens/DisplayNotch.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/payments/MonthCards.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/SocialAccount.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "protocol/common/Profile.pb.h"
#include "ui/battle/rewards/UI_LevelUp_Reward.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/TopMenu.h"

namespace {

constexpr float kBurstMinSeconds = 0.3f;
constexpr float kBurstMaxSeconds = 0.7f;
constexpr int kBurstSpread = 140;
// The slowest icon needs 0.7 + 0.8 = 1.5 seconds, which fits in the 2 seconds of kSettleSeconds
// that Fly waits before removing the window. Keep the sum below that, because a share is credited
// only when its icon lands.
constexpr float kFlightSeconds = 0.8f;
constexpr std::string_view kLevelUpWindow = "UI_LevelUp_Reward";

/// What a counter shows while part of a gain is still flying to it.
int Shown(int value, ItemType type) {
    const int* pending = Running<Wallet>().ItemChangeDict().TryGet(type);
    // With 1200 in the wallet and 200 still pending, the counter shows 1000.
    return pending && *pending != 0 ? value - *pending : value;
}

float NotchOffset() {
    const auto notch = *DisplayNotch::sHeight;
    return notch ? static_cast<float>(*notch) : 0.f;
}

/// The scatter is only for the eye, so it leaves the game's random stream alone.
RandomSource& Scatter() {
    static PerRun<RandomSource> source;
    return *source;
}

}  // namespace

// Gold flies as 1 icon up to 10, 5 up to 500, then one for each started hundred up to 2500, and 25
// beyond. So 1250 gold makes 13 icons of 96 with 2 left over. Stamina takes one icon a unit with
// no cap, while gems stop at 25 and experience at 20.
UI_CollectItem::Shares UI_CollectItem::SharesOf(ItemType type, int amount) {
    int icons = 0;
    switch (type) {
        case ItemType::eGold:
            icons = amount <= 10 ? 1 : amount <= 500 ? 5 : amount <= 2500 ? (amount + 99) / 100 : 25;
            break;
        case ItemType::ePower:
            icons = amount;
            break;
        case ItemType::eDiamond:
            icons = std::min(amount, 25);
            break;
        case ItemType::eExp:
            icons = std::min(amount, 20);
            break;
        default:
            break;
    }
    // Also guards the divisions below: other kinds, and amounts of zero or less of stamina, gems
    // or experience, end here without icons.
    if (icons <= 0) return {};
    return {icons, amount / icons, amount % icons};
}

std::string_view UI_CollectItem::TemplateOf(ItemType type) {
    switch (type) {
        case ItemType::eGold:
            return "FlyCoin";
        case ItemType::ePower:
            return "FlyPower";
        case ItemType::eDiamond:
            return "FlyDiamond";
        case ItemType::eExp:
            return "FlyExp";
        default:
            return {};
    }
}

void UI_CollectItem::InitWithData(ItemType type, int tCount, bool needTitle, bool isAddStorage, std::string_view) {
    mType = type;
    topTag = needTitle;
    const Shares shares = SharesOf(type, tCount);
    showCount = shares.icons;
    averageCount = shares.each;
    tempCount = shares.remainder;
    const std::string_view name = TemplateOf(type);
    // A kind without a template leaves protoObj empty, and Fly then launches nothing.
    if (!name.empty()) protoObj = Manager<SceneRegistry>().GetProtoTypeObject(name);
    objTrans = Destination();
    if (isAddStorage) Running<Wallet>().ChangeGoldOrDiamondWithEventName(type, tCount, true);
}

Handle<Node> UI_CollectItem::Destination() const {
    switch (mType) {
        case ItemType::eGold:
            return *Icon_Coin;
        case ItemType::ePower:
            return *Icon_Sp;
        case ItemType::eDiamond:
            return *Icon_Gem;
        case ItemType::eExp:
            // Serves as the target whichever of the four badges Init shows, since Fly takes
            // nothing from it but its position.
            return *Bg_Level_Normal;
        default:
            return {};
    }
}

void UI_CollectItem::Init() {
    // A window that only shows: it must not catch the taps meant for what lies under it.
    InputControlTag = false;
    // Read before RedrawBar, which overwrites the placeholder in this text.
    mRankLvStr = ItemLook::FormatOf(*Text_TMP_PlayerLevel);
    ShowAvatar();
    RedrawBar();
    const MonthCards& cards = Manager<MonthCards>();
    Bg_Level_Normal.SetActive(cards.IsShowNormalIcon());
    Bg_Level_Silver.SetActive(cards.IsShowSliverIcon());
    Bg_Level_Glod.SetActive(cards.IsShowGoldIcon());
    Bg_Level_Super.SetActive(cards.IsShowSuperIcon());
    if (!objTrans) objTrans = Destination();

    Node& bar = Background->GetNode();
    bgH = Background->Height();
    // The bar moves down by its height plus the notch: 150 for a bar of 120 under a notch of 30.
    // Fly adds the same distance to hide it again, so the two sums must stay alike.
    const Vec3 shown = bar.LocalPosition() - Vec3(0.f, bgH + NotchOffset(), 0.f);
    if (topTag) {
        Tween(this).MoveLocal(Handle(&bar), shown, kBarSeconds).SetEase(Ease::eOutSine).RealTime();
        // The wait matches the slide. Each icon's target is read once at launch, so setting out
        // while the bar still moves would send the icons to the wrong place.
        StartRoutine(Fly(kBarSeconds));
    } else {
        // The icons still fly to where the counters would be.
        bar.SetLocalPosition(shown);
        if (const auto group = bar.GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
        mPopUpsAtStart_ = UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp);
        StartRoutine(Fly(0.f));
    }
}

// Fly calls this over and over while it waits. Setting topTag makes it act once at most, and also
// makes Land redraw the bar and Fly slide it out at the end.
void UI_CollectItem::BringInBarIfCovered() {
    if (topTag || UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) <= mPopUpsAtStart_) return;
    // A pop-up that opened meanwhile hides the counters that the icons fly to, so they get the bar's own.
    topTag = true;
    Node& bar = Background->GetNode();
    const Vec3 shown = bar.LocalPosition();
    // The bar already stands at its shown place, only transparent, so it is lifted out first to
    // have a way to slide in.
    bar.SetLocalPosition(shown + Vec3(0.f, bgH + NotchOffset(), 0.f));
    if (const auto group = bar.GetComponent<CanvasGroup>()) group->SetAlpha(1.f);
    // Shares that landed while the bar was hidden did not redraw it, so its counters are brought
    // up to date here.
    RedrawBar();
    Tween(this).MoveLocal(Handle(&bar), shown, kBarSeconds).SetEase(Ease::eOutSine).RealTime();
}

Routine UI_CollectItem::Fly(float delay) {
    if (delay > 0.f) co_await RealSeconds(delay);
    // Started with the window, the bar is not laid out yet, and its counters would all stand at its middle.
    Layouts::Flush();
    const auto pool = PoolManager::GetInstance();
    RandomSource& scatter = Scatter();
    // Chosen once for all icons, so BurstFromBar has to be called before Fly gets this far.
    const Handle<Node> start = mBurstFromBar_ && StartPos_Bar ? *StartPos_Bar : *StartPos;
    // Nothing in the loop waits, so all icons set out together, and their random burst times are
    // what spreads the landings.
    while (protoObj && pool && objTrans && showCount > 0) {
        --showCount;
        // showCount is already lowered, so zero marks the last icon. For 1250 gold, twelve icons
        // carry 96 and the last 98, which adds up to the full amount.
        const int share = averageCount + (showCount == 0 ? tempCount : 0);
        const Handle<Node> icon = pool->GetPoolObject(protoObj);
        if (!icon) break;
        icon->SetParent(start, Keep::eLocal);
        // A pooled icon may still have the place and size of its last flight.
        icon->SetLocalPosition(Vec3(0.f));
        icon->SetLocalScale(Vec3(0.f));
        // Gives an offset between -70 and about 70 on each axis round the start.
        const int a = scatter.Range(0, kBurstSpread) - kBurstSpread / 2;
        const int b = scatter.Range(0, kBurstSpread) - kBurstSpread / 2;
        const float burst = scatter.Range(kBurstMinSeconds, kBurstMaxSeconds);
        const Vec3 target = objTrans->Position();
        // Growing and scattering run side by side, then comes the flight, then the landing. The
        // share is copied into the callback because the members it came from have moved on by
        // then. Real time keeps the icons flying when game time is slowed or stopped.
        Tween(this)
            .Append(Tween(this).Scale(icon, 1.f, burst).SetEase(Ease::eOutSine))
            .Join(Tween(this).MoveLocal(icon, Vec3(static_cast<float>(a), static_cast<float>(b), 0.f), burst))
            .Append(Tween(this).Move(icon, target, kFlightSeconds).SetEase(Ease::eInOutSine))
            .AppendCallback([this, icon, share] { Land(icon, share); })
            .RealTime();
    }
    Running<Wallet>().ResetGoldAndDiamondShow(kSettleSeconds);
    const double settled = Time::RealNow() + kSettleSeconds;
    // Checks repeatedly instead of sleeping, so that a pop-up opening during the wait is noticed.
    co_await Until([this, settled] {
        BringInBarIfCovered();
        return Time::RealNow() >= settled;
    });
    if (topTag) {
        Node& bar = Background->GetNode();
        const Vec3 hidden = bar.LocalPosition() + Vec3(0.f, bgH + NotchOffset(), 0.f);
        // Awaited so that the window is removed only after the bar has left. The removal stays the
        // last step, as nothing may use the window after it.
        co_await Tween(this).MoveLocal(Handle(&bar), hidden, kBarSeconds).SetEase(Ease::eOutSine).RealTime();
    }
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

void UI_CollectItem::Land(const Handle<Node>& icon, int share) {
    if (icon) PoolManager::GetInstance()->StoreObject(icon);
    Wallet& wallet = Running<Wallet>();
    switch (mType) {
        case ItemType::ePower:
            wallet.ChangeGoldOrDiamondShow(ItemType::ePower, share);
            break;
        case ItemType::eExp: {
            PlayerProgress& progress = Running<PlayerProgress>();
            // Comparing the level before and after opens one level-up window for a share, even if
            // that share passes several levels.
            const int before = progress.mRankLevel_;
            progress.AddRankExp(share);
            if (progress.mRankLevel_ > before) {
                const auto reward = UI_Manager::GetInstance()->CreateAndAddWindowByName(kLevelUpWindow);
                if (const auto levelUp = reward ? reward->GetComponent<UI_LevelUp_Reward>() : nullptr)
                    levelUp->InitWithData(progress.mRankLevel_);
            }
            UI_Manager::Refresh("TopBar_RefreshRankInfo");
            break;
        }
        case ItemType::eGold:
        case ItemType::eDiamond:
            wallet.ChangeGoldOrDiamondShow(mType, share);
            Manager<GameSounds>().PlaySound(mType == ItemType::eDiamond ? GD_ID_MainOption_Se_GemPick_String
                                                                        : GD_ID_MainOption_Se_GoldPick_String);
            break;
        default:
            break;
    }
    if (topTag) RedrawBar();
}

void UI_CollectItem::RedrawBar() {
    const PlayerProgress& progress = Running<PlayerProgress>();
    const int needed = PlayerProgress::GetRankUpgradeExp(progress.mRankLevel_);
    // A level that needs no experience shows a full bar, which also avoids dividing by zero.
    // Otherwise 150 of 600 fills a quarter.
    Bg_Exp->SetValue(needed > 0 ? static_cast<float>(progress.mRankExp_) / static_cast<float>(needed) : 1.f);
    Text_TMP_PlayerLevel->SetText(Format(mRankLvStr, progress.mRankLevel_ + 1));
    const Wallet& wallet = Running<Wallet>();
    Text_TMP_SpNum->SetText(Format("{0}/{1}", Shown(wallet.mStamina_, ItemType::ePower), wallet.mMaxStamina_()));
    Text_TMP_GemNum->SetText(Counts::CountText(Shown(wallet.DiamondCount(), ItemType::eDiamond)));
    Text_TMP_CoinNum->SetText(Counts::CountText(Shown(wallet.GoldCount(), ItemType::eGold)));
}

void UI_CollectItem::ShowAvatar() {
    if (const auto& social = *Manager<SocialAccount>().mFbInformation_; social.islogin()) {
        // A picture that is not there yet leaves the avatar as it is.
        const std::optional<std::filesystem::path> path = TopMenu::FbImagePath(social.fbpicture());
        if (!path) return;
        std::error_code error;
        // With the error code, a path that can't be examined counts as a missing file instead of
        // throwing, and the download is started.
        if (!std::filesystem::is_regular_file(*path, error))
            return Manager<SessionServices>().DownLoadFbImage(social.fbpicture(), *path);
        Img_Avatar->SetSprite(SessionServices::GetDownLoadSprite(*path));
        return;
    }
    const auto avatar = Running<AvatarCatalogue>().GetCurAvatarData();
    if (!avatar) return;
    if (Manager<SessionFlags>().mStyleTag_) {
        avatar->GetIconEN(ItemLook::Into(*Img_Avatar));
    } else {
        avatar->GetIcon(ItemLook::Into(*Img_Avatar));
    }
}

void UI_CollectItem::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

REGISTER_CLASS(UI_CollectItem, UI_WindowBase);
