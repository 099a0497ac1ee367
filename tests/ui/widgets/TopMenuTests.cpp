/*
 * Spawns the top bar in a new player's game and reads its texts, frames, slider, button and
 * picture back from the spawned nodes. The state behind it is written straight into the running
 * wallet, progress, purchases and social account, and shows after a step or a UI_Manager refresh,
 * so a check must follow one of these. The choice of frame and the picture's file name are asked
 * of MonthCards and TopMenu directly, without a bar. Every case that needs a game makes its own
 * NewPlayer, so no state passes between cases.
 */
#include <doctest/doctest.h>

#include <filesystem>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/session/SessionServices.h"
#include "game/session/SocialAccount.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "protocol/common/Profile.pb.h"
#include "support/game/NewPlayer.h"
#include "ui/menu/profile/SocialPicture.h"
#include "ui/rewards/UI_CollectItem.h"
#include "ui/widgets/kit/TopMenu.h"

namespace {

constexpr std::string_view kBar = R"xml(<Node name="Bar"><Canvas/><Include path="Kit/TopMenu"/></Node>)xml";

// Neither lookup is checked, so `name` must be that of a node below the bar which carries a Text.
std::string TextOf(const Node& bar, std::string_view name) {
    return bar.FindDescendant(name)->GetComponent<Text>()->GetText();
}

// Gives one digit for each frame in the order normal, silver, gold, super: "0010" means that gold
// alone is active. Comparing the whole string also catches two frames shown at once.
std::string Frames(const Node& bar) {
    std::string frames;
    for (const char* name : {"Img_Normal", "Img_Silver", "Img_Gold", "Img_Super"})
        frames += bar.FindDescendant(name)->IsActiveSelf() ? '1' : '0';
    return frames;
}

}  // namespace

TEST_CASE("the top bar shows level, stamina and currencies, holding back what is still flying to it") {
    NewPlayer game;
    game.Start();
    Wallet& wallet = Running<Wallet>();
    wallet.SetGoldValue(1000);
    wallet.SetDiamondValue(50);
    wallet.SetEnergyValue(12);
    Running<PlayerProgress>().mRankLevel_ = 0;
    Running<PlayerProgress>().mRankExp_ = PlayerProgress::GetRankUpgradeExp(0) / 2;
    wallet.ChangeGoldOrDiamond(ItemType::eGold, 200, true);

    const Handle<Node> bar = game.Spawn(kBar);
    game.Step();
    // The stored level counts from zero, so level 0 reads as 1.
    CHECK(TextOf(*bar, "Text_PlayerLevel") == "Lv.1");
    // The experience was set to half of what level 0 needs. The tolerance is relative, and lets
    // through roughly 0.42 to 0.58.
    CHECK(bar->FindDescendant("Slider_Exp")->GetComponent<Slider>()->Value() == doctest::Approx(0.5f).epsilon(0.05));
    CHECK(TextOf(*bar, "Text_SpNum") == Format("12/{0}", wallet.mMaxStamina_()));
    CHECK(TextOf(*bar, "Text_GemNum") == "50");
    // The wallet was given 200 more gold before the bar was spawned, yet the bar must still read
    // 1,000: that gain stays held back until ChangeGoldOrDiamondShow releases the same amount.
    CHECK(TextOf(*bar, "Text_CoinNum") == "1,000");
    CHECK(Frames(*bar) == "1000");

    // The coins land: the counter moves on when it is told.
    wallet.ChangeGoldOrDiamondShow(ItemType::eGold, 200);
    UI_Manager::Refresh("ChangeGoldOrDiamond");
    CHECK(TextOf(*bar, "Text_CoinNum") == "1,200");

    // A card bought meanwhile changes the frame with the next refresh.
    Running<Purchases>().mMedalGotTag_ = 2;
    UI_Manager::Refresh();
    CHECK(Frames(*bar) == "0010");
}

TEST_CASE("an avatar frame is chosen by medals and cards, the pair of cards above all") {
    struct Case {
        int medal;
        bool discount, honour;
        const char* frames;  // normal, silver, gold, super
    };
    const Case cases[] = {
        {0, false, false, "1000"}, {1, false, false, "0100"}, {0, true, false, "0100"},
        {2, false, false, "0010"}, {1, false, true, "0010"},  {0, true, true, "0001"},
    };
    for (const Case& given : cases) {
        CAPTURE(given.frames);
        // A fresh game for each row keeps the medal and cards of one row from reaching the next.
        NewPlayer game;
        game.Start();
        Running<Purchases>().mMedalGotTag_ = given.medal;
        Running<Purchases>().mCardVipGotTag_ = given.discount;
        Running<Purchases>().mHonorCardVipGotTage_ = given.honour;
        // All four answers are joined in the order of the expected string, so a row fails if the
        // right frame is missing or a second one is shown beside it. With medal 1 and the honour
        // card, for instance, gold must replace silver, not join it.
        const MonthCards& cards = Manager<MonthCards>();
        std::string frames;
        for (const bool shown :
             {cards.IsShowNormalIcon(), cards.IsShowSliverIcon(), cards.IsShowGoldIcon(), cards.IsShowSuperIcon()})
            frames += shown ? '1' : '0';
        CHECK(frames == given.frames);
    }
}

TEST_CASE("the top bar's avatar stays still for its life while the plane upgrade window is open") {
    NewPlayer game;
    game.Start();
    const Handle<Node> upgrade = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Plane_Upgrade");
    REQUIRE(upgrade);
    const Handle<Node> bar = game.Spawn(kBar);
    // The window goes before the bar is checked, so the avatar's stillness must come from what the
    // bar found when it was spawned. Spawning the bar after this line would defeat the case.
    UI_Manager::GetInstance()->RemoveWindowByObj(upgrade, true);
    game.Step();
    const auto menu = bar->GetComponentInChildren<TopMenu>();
    CHECK_FALSE(menu->PopPlayerInfo);
    CHECK_FALSE(menu->Btn_PlayerInfo->IsInteractable());

    // A second bar, spawned with the window gone, shows that the button is interactable otherwise.
    const Handle<Node> free = game.Spawn(kBar);
    CHECK(free->GetComponentInChildren<TopMenu>()->Btn_PlayerInfo->IsInteractable());
}

TEST_CASE("a social picture is kept under the last 20 characters of its address's last part") {
    struct Case {
        const char* address;
        const char* file;
    };
    // The second name has 30 characters, so its first ten, a to j, are dropped. An address with no
    // slash counts as one last part. The accented row tells characters from bytes: é takes two
    // bytes in UTF-8, so a cut at 20 bytes would leave only ten letters.
    const Case cases[] = {
        {"https://pics.example/u/42/photo.jpg", "photo.jpg"},
        {"https://pics.example/p/abcdefghijklmnopqrstuvwxyz.jpg", "klmnopqrstuvwxyz.jpg"},
        {"noslash", "noslash"},
        {"a/ééééééééééééééééééééééé", "éééééééééééééééééééé"},
    };
    for (const Case& given : cases) CHECK(TopMenu::FbImageFileName(given.address) == given.file);
}

TEST_CASE(
    "an address whose last part is empty, \".\" or \"..\" names no picture file, so nothing is fetched or removed") {
    NewPlayer game;
    const std::filesystem::path folder = SessionServices::GetFBImageSavePath();
    // The folder must exist beforehand, or the check after each ForgetSocialPicture could not tell
    // that it was left alone.
    std::filesystem::create_directories(folder);
    for (const char* address :
         {"https://pics.example/u/", "https://pics.example/u/.", "https://pics.example/u/..", ""}) {
        CAPTURE(address);
        // Joined to the folder, an empty name or "." would mean the folder itself and ".." its
        // parent, so these must give no path at all.
        CHECK_FALSE(TopMenu::FbImagePath(address));
        ForgetSocialPicture(address);
        CHECK(std::filesystem::is_directory(folder));
    }
    CHECK(TopMenu::FbImagePath("https://pics.example/u/me.png") == folder / "me.png");
}

// The device's own account has no picture, so its address names the pictures' folder itself.
TEST_CASE("an account signed in with no picture keeps its avatar in the top bar and the collect effect") {
    NewPlayer game;
    game.Start();
    std::filesystem::create_directories(SessionServices::GetFBImageSavePath());
    FbInformation& social = *Manager<SocialAccount>().mFbInformation_;
    social.set_islogin(true);
    // Both addresses have an empty last part, one because nothing is there and the other because
    // it ends in a slash.
    for (const char* address : {"", "https://pictures.invalid/people/"}) {
        CAPTURE(address);
        social.set_fbpicture(address);
        const Handle<Node> bar = game.Spawn(kBar);
        game.Step();
        UI_Manager::Refresh("RefreshFbLogin", "isFromSetting");
        // Only the presence of a sprite is checked: the refresh after login must not leave the
        // avatar blank.
        CHECK(bar->FindDescendant("Img_Avatar")->GetComponent<Image>()->GetSprite());
        Manager<CollectPopUps>().ShowItemCollectEffect(ItemType::eGold, 10, true, true);
        game.Step(2);
        CHECK(UI_Manager::GetInstance()->GetWindow(UI_CollectItem::NAME));
        // Lets the collect effect run on before the next address is tried in the same game.
        game.RunSeconds(3);
    }
}

TEST_CASE("the top bar's counts of six figures keep clear of their icons") {
    NewPlayer game;
    game.Start();
    Wallet& wallet = Running<Wallet>();
    wallet.SetGoldValue(302147);
    wallet.SetDiamondValue(104810);
    wallet.SetEnergyValue(127);
    const Handle<Node> bar = game.Spawn(kBar);
    game.Step(2);
    for (const auto& [icon, count] : {std::pair{"Icon_Sp", "Text_SpNum"}, std::pair{"Icon_Gem", "Text_GemNum"},
                                      std::pair{"Icon_Coin", "Text_CoinNum"}}) {
        CAPTURE(std::string(count));
        const Rect iconRect = bar->FindDescendant(icon)->GetComponent<UiRect>()->ScreenRect();
        const auto text = bar->FindDescendant(count)->GetComponent<Text>();
        const Rect box = text->GetRect().ScreenRect();
        // The figures are drawn against the box's right edge, as wide as they are at the size they are drawn at.
        const float drawn = std::min(text->PreferredWidth(), box.width);
        // The left edge of the figures must not come before the right edge of the icon. With a box
        // from 50 to 150 and figures 80 wide, they start at 70, so the icon must end at 70 or
        // before. Figures wider than the box count as starting at its left edge, which is why
        // overflow is checked separately.
        CHECK(box.x + box.width - drawn >= iconRect.x + iconRect.width);
        CHECK_FALSE(text->Overflows());
    }
}
