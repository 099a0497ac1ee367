/*
 * Draws the player's bar from the running session. OnCreate settles whether the avatar can be
 * tapped; OnStart reads the level format and the count size from the labels, subscribes to the
 * refresh events and draws everything once. After that the events redraw the counts and frames, or
 * the avatar, while level and experience are written by InitUI alone. The counts come from Wallet,
 * less what is still pending, and are then brought to one font size.
 */
#include "ui/widgets/kit/TopMenu.h"

#include "data/profile/AvatarData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/ui/screens/DisplayNotch.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/MonthCards.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/SocialAccount.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "protocol/common/Profile.pb.h"
#include "ui/menu/profile/UI_PlayerInfo.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

/// What a counter shows while a granted amount is still flying to it.
int Shown(int value, ItemType type) {
    // A balance of 500 with 120 pending shows 380 until the entry is 0 or gone.
    const int* pending = Running<Wallet>().ItemChangeDict().TryGet(type);
    return pending && *pending != 0 ? value - *pending : value;
}

}  // namespace

void TopMenu::OnCreate() {
    const auto windows = UI_Manager::GetInstance();
    // Decided once, at creation: an upgrade window that opens or closes later changes nothing
    // here.
    if (PopPlayerInfo && windows && windows->IsWindowExist("UI_Plane_Upgrade")) PopPlayerInfo = false;
    Btn_PlayerInfo->SetInteractable(PopPlayerInfo);
    if (const auto events = Btn_PlayerInfo->GetComponent<UI_EventExtend>()) events->SetEnabled(PopPlayerInfo);
    Btn_PlayerInfo->OnClick.Add(this, [this] { OpenPlayerInfo(); });
}

void TopMenu::OnStart() {
    // After the labels have taken their texts: the level's is the format.
    mLevelFormat_ = ItemLook::FormatOf(Text_PlayerLevel);
    // Read before the first RefreshTopInfo, because EvenCounts writes over the font size. Read
    // later, a shrunken size would become the largest that the counts can grow back to.
    if (Text_CoinNum) mCountSize_ = Text_CoinNum->FontSize();
    const Handle<Component> self(this);
    UI_Manager::Listen(self, "default", [this] { RefreshTopInfo(); });
    UI_Manager::Listen(self, "ChangeGoldOrDiamond", [this] { RefreshTopInfo(); });
    UI_Manager::Listen(self, "Refresh_Avatar_Icon", [this] { RefreshAvatar(); });
    UI_Manager::Listen(self, "RefreshFbLogin", [this] { RefreshAvatar(); });
    UI_Manager::Listen(self, "PaymentResultWithPayload", [this] { RefreshTopInfo(); });
    InitUI();
    RefreshAvatar();
    RefreshTopInfo();
}

void TopMenu::OpenPlayerInfo() {
    if (!PopPlayerInfo) return;
    if (const auto card = UI_Manager::Open<UI_PlayerInfo>()) card->ShowSelfInfo(false);
}

void TopMenu::InitUI() {
    const auto& progress = Running<PlayerProgress>();
    const int needed = PlayerProgress::GetRankUpgradeExp(progress.mRankLevel_);
    // At the last level nothing more is needed: the bar is full.
    Slider_Exp->SetValue(needed > 0 ? static_cast<float>(progress.mRankExp_) / static_cast<float>(needed) : 1.f);
    // The level is shown one higher than it is stored: 4 is drawn as 5.
    Text_PlayerLevel->SetText(Format(mLevelFormat_, progress.mRankLevel_ + 1));
    ShowFrames();
    // The shift starts from the present position, so InitUI is meant to run once per bar; another
    // call would lower it by the notch again. Without a notch height the bar stays where it is.
    if (const auto notch = *DisplayNotch::sHeight) {
        GetNode().SetLocalPosition(GetNode().LocalPosition() - Vec3(0.f, static_cast<float>(*notch), 0.f));
    }
}

void TopMenu::ShowFrames() {
    const MonthCards& cards = Manager<MonthCards>();
    Img_Normal.SetActive(cards.IsShowNormalIcon());
    Img_Silver.SetActive(cards.IsShowSliverIcon());
    Img_Gold.SetActive(cards.IsShowGoldIcon());
    Img_Super.SetActive(cards.IsShowSuperIcon());
}

std::string TopMenu::FbImageFileName(std::string_view address) {
    const size_t slash = address.rfind('/');
    // Without a slash the whole address is the name; an address that ends in one gives an empty
    // name, which FbImagePath turns away.
    std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
    // Counted in characters: a cut must not split one.
    size_t characters = 0;
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so only the other bytes are
    // counted: "é" has two bytes but counts once.
    for (const char byte : name) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    // Takes whole characters off the front, a first byte and then the bytes that continue it. A
    // name of 23 characters loses its first 3 and keeps its end, where a file extension stands.
    while (characters > 20) {
        name.remove_prefix(1);
        while (!name.empty() && (static_cast<unsigned char>(name.front()) & 0xC0) == 0x80) name.remove_prefix(1);
        --characters;
    }
    return std::string(name);
}

std::optional<std::filesystem::path> TopMenu::FbImagePath(std::string_view address) {
    const std::string name = FbImageFileName(address);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return SessionServices::GetFBImageSavePath() / name;
}

void TopMenu::RefreshAvatar() {
    const auto& social = *Manager<SocialAccount>().mFbInformation_;
    if (social.islogin()) {
        mFbImageUrl = social.fbpicture();
        mFbImageFile_ = FbImageFileName(mFbImageUrl);
        // The download fires "RefreshFbLogin" once the file is there.
        const std::optional<std::filesystem::path> path = FbImagePath(mFbImageUrl);
        // With no usable file name the avatar keeps the picture it has.
        if (!path) return;
        std::error_code error;
        // The overload with an error code does not throw: a path that cannot be checked counts as
        // missing and is downloaded.
        if (!std::filesystem::is_regular_file(*path, error))
            return Manager<SessionServices>().DownLoadFbImage(mFbImageUrl, *path);
        Img_Avatar->SetSprite(SessionServices::GetDownLoadSprite(*path));
        return;
    }
    // Reached only without a social login, whose picture goes before the avatar chosen in the
    // game.
    const auto avatar = Running<AvatarCatalogue>().GetCurAvatarData();
    if (!avatar) return;
    if (Manager<SessionFlags>().mStyleTag_) {
        avatar->GetIconEN(ItemLook::Into(Img_Avatar));
    } else {
        avatar->GetIcon(ItemLook::Into(Img_Avatar));
    }
}

void TopMenu::RefreshTopInfo() {
    Wallet& wallet = Running<Wallet>();
    Text_SpNum->SetText(Format("{0}/{1}", Shown(wallet.mStamina_, ItemType::ePower), wallet.mMaxStamina_()));
    Text_GemNum->SetText(Counts::CountText(Shown(wallet.DiamondCount(), ItemType::eDiamond)));
    Text_CoinNum->SetText(Counts::CountText(Shown(wallet.GoldCount(), ItemType::eGold)));
    // Must come after the three texts are set, since the common size is worked out from them.
    EvenCounts();
    ShowFrames();
}

void TopMenu::EvenCounts() {
    // The three counts read as one strip: a long gold count ("12,400") would otherwise shrink alone beside "120".
    // Each starts again from the prefab's size, so that a count that grows shorter lets them all grow back.
    const std::vector<Handle<Text>> counts{Handle<Text>(Text_SpNum), Handle<Text>(Text_GemNum),
                                           Handle<Text>(Text_CoinNum)};
    for (const Handle<Text>& count : counts)
        if (count) count->SetFontSize(mCountSize_);
    // Rebuilt between the reset of the sizes and the measuring, so that EvenSizes does not work
    // from the layout of the previous texts.
    if (Text_CoinNum) Layouts::RebuildNow(Text_CoinNum->GetNode());
    button_look::EvenSizes(counts);
}

REGISTER_CLASS(TopMenu, Component, PopPlayerInfo);
