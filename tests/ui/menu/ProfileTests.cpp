/*
 * Tests the player's card, the figures on it and the pop-ups that change what it shows. The tests
 * of figures build a player record by hand, add just the pieces or sockets they need, and compare
 * the result with the same formula worked out in the test. The window tests start the game, open a
 * window, press its controls through their nodes and let the clock run before they look. The
 * windows write to the same running profile that the tests read, so a change is checked there as
 * well as on screen.
 */
#include <doctest/doctest.h>

#include <cmath>
#include <string>

#include "data/LevelValue.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/profile/PlayerInfo.h"
#include "data/skills/ExtraSkill.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProfile.h"
#include "game/state/Roster.h"
#include "protocol/http/Rankings.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "tables/Weapon.h"
#include "ui/menu/profile/ProfileFigures.h"
#include "ui/menu/profile/UI_PlayerInfo.h"
#include "ui/menu/profile/UI_SelectAvatar.h"
#include "ui/widgets/avatar/FBAvatar.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

// A record with one plane, number 0, owned at the given level and chosen as the current one. It
// gets no pieces, sockets or talents here, so whatever else counts towards a figure was put in by
// the test itself.
std::shared_ptr<PlayerInfo> BareRecord(int planeLevel) {
    auto record = std::make_shared<PlayerInfo>(0, 0, "Ace", "", "");
    record->mCurPlaneIndex_ = 0;
    record->mPlaneDataDic_[0] = {true, planeLevel};
    return record;
}

// Calls the button's handler directly, with no pointer event, so it also reaches a button that is
// hidden or covered. The window must have a descendant of that name with a Button on it.
void Tap(const Handle<Node>& window, std::string_view name) {
    window->FindDescendant(name)->GetComponent<Button>()->OnClick();
}

// Reads the node's own switch only: a node that is on under a parent that is off still counts as
// shown.
bool Shown(const Handle<Node>& window, std::string_view name) {
    return window->FindDescendant(name)->IsActiveSelf();
}

/// The own card as the top bar opens it.
struct OwnCard {
    // The half second at the end lets the card settle, so a test can press its buttons straight
    // away.
    explicit OwnCard(bool fromRanking = false) {
        game.Start();
        const auto opened = UI_Manager::Open<UI_PlayerInfo>();
        REQUIRE(opened);
        opened->ShowSelfInfo(fromRanking);
        card = opened;
        game.RunSeconds(0.5);
    }
    // Goes through the card's handle, so call it only while the card is open.
    Handle<Node> Window() const { return Handle<Node>(&card->GetNode()); }

    // Declared before the card: members are destroyed in reverse order, so the handle goes first
    // and the game after it.
    NewPlayer game;
    // Turns false once the window is gone, which is how a test sees that the card has closed.
    Handle<UI_PlayerInfo> card;
};

}  // namespace

TEST_CASE("a bare record's power is the weighted sum of attack and hit points, at the plane's level it names") {
    NewPlayer game;
    // Another player's plane at level 5 counts at level 5, whatever ours is.
    const auto record = BareRecord(5);
    ProfileFigures figures(record);
    figures.InitExtraAB();
    figures.InitPlaneAB();
    figures.InitPilotAB();
    const ProfileFigures::Figures shown = figures.CalculateAtkAndHp();
    const PlayerPlaneData& plane = *Running<Roster>().mAllPlaneDataDic_.at(0);
    // Were our own plane at level 5 too, the checks below could not tell the record's level from
    // the roster's.
    REQUIRE(plane.mLv_ != 5);
    CHECK(shown.attack == LevelValue(plane.mAtkBaseVal_, plane.mAtkChangeVal_, 5) +
                              figures.GetPlaneAttributeVal(PlaneExtraABType::pabAttack));
    CHECK(shown.hp == LevelValue(plane.mHpBaseVal_, plane.mHpChangeVal_, 5) +
                          figures.GetPlaneAttributeVal(PlaneExtraABType::pabHP));
    // Attack weighs 1.8 and hit points 1.15, and the sum is rounded up: 101 attack and 200 hit
    // points give 181.8 + 230 = 411.8, shown as 412.
    CHECK(shown.power ==
          static_cast<int>(std::ceil(static_cast<float>(shown.attack) * 1.8f + static_cast<float>(shown.hp) * 1.15f)));
}

TEST_CASE(
    "the duel card's power counts each kind of a piece's bonus once and leaves skill effects and crystals out, where "
    "the profile's counts them all; a current plane not owned brings nothing to either") {
    NewPlayer game;
    using enum ExtraSkillType;
    // Init sets the power value from the kind. The expected sums below build bonuses with value 0
    // and still use their power, so a bonus's own value must not change what it adds to the power.
    const auto bonus = [](ExtraSkillType type, int value) {
        ExtraSkill skill;
        skill.Init(static_cast<int>(type), 0, value, 0);
        return skill;
    };
    // Each call makes fresh figures and runs the three Init steps before the calculation, so
    // nothing carries over from one card to the other.
    const auto figuresOf = [](const std::shared_ptr<PlayerInfo>& record, ProfileFigures::Card card) {
        ProfileFigures figures(record, card);
        figures.InitExtraAB();
        figures.InitPlaneAB();
        figures.InitPilotAB();
        return figures.CalculateAtkAndHp();
    };
    const auto record = BareRecord(1);
    const auto piece = NewPlayer::Give(tables::Weapon::kTable, "PulseBlue");
    piece->mSuitIndex_ = 0;
    // Two bonuses of one kind and one skill effect: the profile's card counts all three, the
    // duel's only one of the first two.
    piece->mExtraSkillList_ = {bonus(eExtraCrit, 3), bonus(eExtraCrit, 4), bonus(eExtra_SkillHurt, 10)};
    record->mEquipedEquipmentDic_[EquipGoodPos::eWeapon] = piece;
    auto sockets = std::make_shared<CrystalInlaidData>();
    ExtraSkill crystal = bonus(eExtraCritDamage, 5);
    // Set by hand after Init, so that the crystal's share in the expected sum is a known 40.
    crystal.mPowerVal_ = 40;
    sockets->mCrystalExtraSkillDic_[eExtraCritDamage] = crystal;
    record->mCrystalInlaidDic_[0] = sockets;

    const ProfileFigures::Figures profile = figuresOf(record, ProfileFigures::Card::eProfile);
    const ProfileFigures::Figures duel = figuresOf(record, ProfileFigures::Card::eDuel);
    CHECK(duel.attack == profile.attack);
    CHECK(duel.hp == profile.hp);
    // With no attack the base could be 0, and then every power would be 0 whatever the bonuses.
    REQUIRE(profile.attack > 0);
    // The bonuses' power is in thousandths on top of the base: 250 on a base of 1000 gives 1.25 *
    // 1000 = 1250.
    const auto powerWith = [&](int skills) {
        const float base = static_cast<float>(profile.attack) * 1.8f + static_cast<float>(profile.hp) * 1.15f;
        return static_cast<int>(std::ceil((static_cast<float>(skills) / 1000.f + 1.f) * base));
    };
    const int crit = bonus(eExtraCrit, 0).mPowerVal_;
    // A kind worth 0 would hide whether it was counted once or twice.
    REQUIRE(crit > 0);
    CHECK(profile.power == powerWith(2 * crit + bonus(eExtra_SkillHurt, 0).mPowerVal_ + 40));
    CHECK(duel.power == powerWith(crit));

    const auto unowned = BareRecord(1);
    // The current plane is number 1, which is not owned. Plane 0 is owned but must not stand in
    // for it, and the level 5 must not count either.
    unowned->mCurPlaneIndex_ = 1;
    unowned->mPlaneDataDic_[1] = {false, 5};
    for (const auto card : {ProfileFigures::Card::eProfile, ProfileFigures::Card::eDuel}) {
        const ProfileFigures::Figures none = figuresOf(unowned, card);
        CHECK(none.attack == 0);
        CHECK(none.hp == 0);
        CHECK(none.power == 0);
    }
}

TEST_CASE("a crystal badge's tier counts the level keys reached, from the first") {
    NewPlayer game;
    const auto record = BareRecord(1);
    auto sockets = std::make_shared<CrystalInlaidData>();
    record->mCrystalInlaidDic_[0] = sockets;
    // The figures share the sockets with the record, so the keys and levels set after this line
    // still count.
    ProfileFigures figures(record);
    CHECK(figures.GetCrystalLevelByEquipPos(0) == -1);  // no level bonuses
    CHECK(figures.GetCrystalLevelByEquipPos(3) == -1);  // no sockets
    for (const int key : {1, 5, 10}) sockets->mLevelExtraSkillDic_[key] = ExtraSkill();
    sockets->mTotalLevel_ = 7;
    // The tier is the index, from 0, of the last key reached: a total of 7 reaches 1 and 5 but not
    // 10, hence 1. A total that reaches no key gives -1, as 0 does below.
    CHECK(figures.GetCrystalLevelByEquipPos(0) == 1);
    sockets->mTotalLevel_ = 0;
    CHECK(figures.GetCrystalLevelByEquipPos(0) == -1);
}

TEST_CASE("a stage-ranking row becomes a record: packed pieces, talents, and planes owned at their levels") {
    NewPlayer game;
    // The packed number is 2003015: the millions hold the table, the next three digits the row and
    // the last three the level.
    constexpr int kPacked = 2 * 1000000 + 3 * 1000 + 15;
    CHECK(profile::Unpack(kPacked).table == 2);
    CHECK(profile::Unpack(kPacked).row == 3);
    CHECK(profile::Unpack(kPacked).level == 15);

    StageRankingShowData row;
    auto* worn = row.add_equipedeqs();
    worn->set_pos(0);
    worn->set_itemid(tables::Weapon::kNumber * 1000000 + 2 * 1000 + 15);
    worn->set_suitindex(0);
    row.add_gettedplane(2);
    row.add_gettedplanelv(4);  // for plane 0; plane 2 lies past the list's end
    row.mutable_talent()->add_index(0);
    row.mutable_talent()->add_index(1);
    row.mutable_talent()->add_level(3);  // shorter than its index list
    PlayerInfo record(0, 0, "", "", "");
    profile::TakeStageRankingRow(record, row);

    // Position 0 in the row is the weapon's slot in the record.
    const auto* piece = record.mEquipedEquipmentDic_.TryGet(EquipGoodPos::eWeapon);
    REQUIRE(piece);
    CHECK((*piece)->mLv_ == 15);
    // The level list is indexed by the plane's number, not by its place in the owned list, so the
    // 4 belongs to plane 0. That plane is owned although the row does not list it; plane 1, not
    // listed either, is not. Plane 2 is listed but has no level and falls back to 1.
    CHECK(record.mPlaneDataDic_.at(0).owned);
    CHECK(record.mPlaneDataDic_.at(0).level == 4);
    CHECK(record.mPlaneDataDic_.at(2).owned);
    CHECK(record.mPlaneDataDic_.at(2).level == 1);
    CHECK_FALSE(record.mPlaneDataDic_.at(1).owned);
    CHECK(record.mPilotDataDic_.at(PilotType::PilotIndex0).owned);
    // Talent 1 has no level to go with it and is left out, so only talent 0 is stored.
    CHECK(record.mTalentLvDic_.size() == 1);
}

TEST_CASE("play time reads in two units at most, leaving out one that is 0") {
    NewPlayer game;
    // 3725 s is 1 h, 2 min and 5 s, and the third unit is dropped. In 3659 s the minutes are 0,
    // and the 59 s do not move up into their place. Only when nothing else is left does a 0 show,
    // as "0 s".
    const std::pair<int64_t, const char*> cases[] = {{3725, "1 h 2 min"}, {3600, "1 h"},  {3659, "1 h"},
                                                     {200, "3 min 20 s"}, {180, "3 min"}, {45, "45 s"},
                                                     {0, "0 s"}};
    for (const auto& [seconds, text] : cases) {
        CAPTURE(seconds);
        CHECK(UI_PlayerInfo::GetTimeStr(seconds) == text);
    }
}

TEST_CASE("a new name takes no '<' and stops at the field's limit in bytes of UTF-16") {
    // A unit of UTF-16 takes two bytes: "abc" and one more letter make 8 and just fit, while
    // "abcd" and one more make 10. The rocket below needs four bytes, so "abc" and it make 10 too.
    CHECK(UI_PlayerInfo::AcceptsNameCharacter("abc", U'd', 8));
    CHECK_FALSE(UI_PlayerInfo::AcceptsNameCharacter("abcd", U'e', 8));
    CHECK_FALSE(UI_PlayerInfo::AcceptsNameCharacter("ab", U'<', 8));
    // A character beyond the basic plane is two units.
    CHECK_FALSE(UI_PlayerInfo::AcceptsNameCharacter("abc", U'\U0001F680', 8));
    // A limit of 0 means no limit.
    CHECK(UI_PlayerInfo::AcceptsNameCharacter("abcdefghij", U'k', 0));
}

TEST_CASE("the own card opened from the menu can be changed; from a ranking row it cannot") {
    for (const bool fromRanking : {false, true}) {
        CAPTURE(fromRanking);
        OwnCard own(fromRanking);
        if (!fromRanking) Screenshot().Keep("UI_PlayerInfo");
        CHECK(Shown(own.Window(), "Btn_ChangeName") == !fromRanking);
        CHECK(Shown(own.Window(), "Btn_ChangeAvatar") == !fromRanking);
        // Pressed in both cases: on the card from a ranking row the press itself must do nothing.
        Tap(own.Window(), "Select_PlayerGender");
        own.game.RunSeconds(0.5);
        CHECK(Shown(own.Window(), "Panel_SelectGender") == !fromRanking);
    }
}

TEST_CASE(
    "the own card shows the player's name whole: the longest that the game makes up, and one renamed to the "
    "limit") {
    NewPlayer game;
    game.Start();
    // A rename stops at 24 bytes of UTF-16: twelve of the widest letters, or of the ideographs.
    for (const std::string name : {"Player-2147483648", "WWWWWWWWWWWW", "MMMMMMMMMMMM",
                                   "\u98de\u884c\u5458\u98de\u884c\u5458\u98de\u884c\u5458\u98de\u884c\u5458"}) {
        CAPTURE(name);
        Running<PlayerProfile>().SetPlayerName(name);
        const auto card = UI_Manager::Open<UI_PlayerInfo>();
        REQUIRE(card);
        card->ShowSelfInfo(false);
        game.RunSeconds(0.5);
        const Handle<Node> field = card->GetNode().FindDescendant("InputName");
        REQUIRE(field);
        const auto value = field->FindDescendant("Value")->GetComponent<Text>();
        CHECK(value->GetText() == name);
        // Smaller letters would also keep a long name from overflowing, so the size has a floor of
        // its own.
        CHECK(value->FontSize() >= 18.f);
        CHECK_FALSE(value->Overflows());
        // Takes the card away so that the next name is shown on a newly opened one.
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&card->GetNode()), true);
        game.RunSeconds(0.2);
    }
}

TEST_CASE("the card shows the plane that the player flies in its plane view, facing the player") {
    NewPlayer game;
    // The talents lesson would otherwise cover the card, as in StartMenuIn of the menu's language
    // tests.
    Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
    game.Start("Scene_MainMenu");
    game.RunSeconds(1);
    const auto card = UI_Manager::Open<UI_PlayerInfo>();
    REQUIRE(card);
    card->ShowSelfInfo(false);
    const Handle<Node> stage = Manager<SceneRegistry>().GetRegisterGameObject("PlaneObj_show");
    REQUIRE(stage);
    // The plane is not there as soon as the card opens, so wait up to 5 s for it to be placed
    // under the stage.
    REQUIRE(game.RunUntil([&] { return stage->FirstChild() != nullptr; }, 5));
    game.RunSeconds(0.5);
    const Rect view = card->Plane_Show->GetNode().GetComponent<UiRect>()->ScreenRect();
    // The picture is taken as the object is made, so its place among these lines matters: this one
    // before the stage is hidden, the other after.
    const Screenshot shown;
    // The same view without the plane: what differs is the plane as the player sees it.
    stage->SetActive(false);
    game.RunSeconds(0.1);
    const Screenshot bare;
    int plane = 0;
    for (int y = static_cast<int>(view.y); y < static_cast<int>(view.Max().y); ++y) {
        for (int x = static_cast<int>(view.x); x < static_cast<int>(view.Max().x); ++x)
            plane += !(shown.At(Vec2(x, y)) == bare.At(Vec2(x, y)));
    }
    // More than a twentieth of the view's pixels must differ: in a view of 200 by 300, over 3000
    // of 60000.
    CHECK(plane > view.width * view.height / 20);
}

TEST_CASE("a gender chosen applies at once; the back key closes only the open pop-up") {
    OwnCard own;
    // Starts from the other gender, so that the choice below is a real change.
    Running<PlayerProfile>().mSexIndex_ = 0;
    Tap(own.Window(), "Select_PlayerGender");
    own.game.RunSeconds(0.5);
    own.Window()->FindDescendant("Btn_Gender_Female")->GetComponent<Toggle>()->SetOn(true);
    CHECK(Running<PlayerProfile>().mSexIndex_ == 1);
    CHECK(own.card->mBaseInfoChangeTag);
    CHECK(Shown(own.Window(), "Icon_Chat_Gender_Female"));
    CHECK_FALSE(Shown(own.Window(), "Icon_Chat_Gender_Male"));

    // The back key takes the topmost entry only: the first press closes the gender pop-up and
    // leaves the card, the second closes the card.
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    own.game.RunSeconds(0.5);
    CHECK_FALSE(Shown(own.Window(), "Panel_SelectGender"));
    REQUIRE(own.card);
    // Closing the card after a change uploads the profile; the test's back end has no key, so the request fails.
    ExpectedError upload("the HTTP key is too short");
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    own.game.RunSeconds(0.5);
    CHECK_FALSE(own.card);
}

TEST_CASE("a rename to nothing or to the same name sends nothing and leaves the pop-up open") {
    OwnCard own;
    Tap(own.Window(), "Btn_ChangeName");
    own.game.RunSeconds(0.5);
    REQUIRE(Shown(own.Window(), "Panel_Rename"));
    const auto input = own.Window()->FindDescendant("InputName_Rename")->GetComponent<InputField>();
    // The two names that Btn_Confirm turns down: an empty one and the one the player already has.
    for (const std::string& name : {std::string(), Running<PlayerProfile>().PlayerName()}) {
        input->SetText(name);
        Tap(own.Window(), "Btn_Confirm");
        own.game.RunSeconds(0.5);
        CHECK(Shown(own.Window(), "Panel_Rename"));
    }
    // An unchanged status leaves its pop-up open too; a cleared one shows that nothing is written.
    Tap(own.Window(), "Btn_Close_Rename");
    own.game.RunSeconds(0.5);
    // Written before the editor opens, so that confirming without typing hands back the same text.
    Running<PlayerProfile>().mSignStr_ = "Hello";
    Tap(own.Window(), "PersonalStatus");
    own.game.RunSeconds(0.5);
    Tap(own.Window(), "Btn_Confirm_PersonalStatus_Edit");
    own.game.RunSeconds(0.5);
    CHECK(Shown(own.Window(), "Panel_PersonalStatus_Edit"));
    // Unlike a name, a status may be emptied: that counts as a change, so confirming stores it and
    // closes the pop-up.
    own.Window()->FindDescendant("InputField_PersonalStatus_Edit")->GetComponent<InputField>()->SetText("");
    Tap(own.Window(), "Btn_Confirm_PersonalStatus_Edit");
    own.game.RunSeconds(0.5);
    CHECK_FALSE(Shown(own.Window(), "Panel_PersonalStatus_Edit"));
    CHECK(Running<PlayerProfile>().mSignStr_.empty());
    CHECK(own.Window()->FindDescendant("Text_PersonalStatus")->GetComponent<Text>()->GetText() ==
          "Nothing written yet.");
}

TEST_CASE("the avatar picker applies only a changed choice, as it closes") {
    NewPlayer game;
    game.Start();
    // A static flag outlives this test's game, so the last line switches it back on for the tests
    // that follow.
    SessionFlags::IsUseTcp = false;
    // Made before the first picker opens and kept for both halves: it must still be empty after
    // the first, so the one text at the end comes from the second.
    RefreshWatch changed("Refresh_Avatar_Icon");
    PlayerProfile& profile = Running<PlayerProfile>();
    profile.mAvatarIndex_ = 0;

    // Another one and back again: nothing to apply.
    auto picker = UI_Manager::Open<UI_SelectAvatar>();
    game.RunSeconds(0.5);
    REQUIRE(picker->mAvatarItemList.size() >= 2);
    // Four large faces to a row fill the panel from its title to its foot.
    CHECK(BareShare(*picker->GetNode().FindDescendant("Avatars"), *picker->GetNode().FindDescendant("Content")) < 0.1f);
    UI_Manager::Refresh("Avatar_Change", "1");
    UI_Manager::Refresh("Avatar_Change", "0");
    // An id that matches no avatar must leave the choice as it was, here back at 0.
    UI_Manager::Refresh("Avatar_Change", "nonsense-999");
    picker->Btn_Close->OnClick();
    game.RunSeconds(1);
    CHECK_FALSE(picker);
    CHECK(changed.Texts().empty());

    picker = UI_Manager::Open<UI_SelectAvatar>();
    game.RunSeconds(0.5);
    // Two clicks in a row: the mark moves to the later choice, and the profile keeps 0 until the
    // picker closes. Closing then applies avatar 1 with a single refresh, not one for each click.
    picker->mAvatarItemList[2]->SrcType->OnClick();
    picker->mAvatarItemList[1]->SrcType->OnClick();
    CHECK(picker->mAvatarItemList[1]->Bg_Avatar_Select->IsActiveSelf());
    CHECK_FALSE(picker->mAvatarItemList[2]->Bg_Avatar_Select->IsActiveSelf());
    CHECK(profile.mAvatarIndex_ == 0);
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.RunSeconds(1);
    CHECK(profile.mAvatarIndex_ == 1);
    CHECK(changed.Texts().size() == 1);
    SessionFlags::IsUseTcp = true;
}

TEST_CASE("another player's card from a stage-ranking row downloads that player's own picture") {
    NewPlayer game;
    game.Start();
    // With an address the avatar's node carries an FBAvatar; with an empty one it must have none.
    for (const std::string url : {"https://pics.example/u/7/falcon.png", ""}) {
        CAPTURE(url);
        const auto card = UI_Manager::Open<UI_PlayerInfo>();
        REQUIRE(card);
        StageRankingShowData row;
        row.set_uuid("rival-7");
        row.set_namestr("Falcon");
        row.set_avatarurl(url);
        // The row is passed by pointer and stays in scope until the card has been removed at the
        // end of the loop.
        card->InitWithStageRankData(BareRecord(3), &row);
        game.RunSeconds(0.5);
        const Handle<Node> avatar = card->GetNode().FindDescendant("Avatar");
        REQUIRE(avatar);
        const auto picture = avatar->GetComponent<FBAvatar>();
        CHECK(static_cast<bool>(picture) == !url.empty());
        if (picture) {
            // Both values can only come from the row, as BareRecord knows neither.
            CHECK(picture->mUuid == "rival-7");
            CHECK(picture->mUrl == url);
        }
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&card->GetNode()), true);
        game.RunSeconds(0.5);
    }
}
