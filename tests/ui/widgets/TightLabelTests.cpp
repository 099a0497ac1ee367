#include <doctest/doctest.h>

#include <algorithm>

#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "game/session/Calendar.h"
#include "support/game/NewPlayer.h"
#include "support/ui/Layouts.h"
#include "support/ui/WindowCheck.h"

namespace {

/// A small label of a cell or badge, and the text that it shows: a key's, filled with the widest figures that a
/// player meets, or else the widest name that a player may take.
struct Tight {
    std::string_view prefab;
    std::string_view label;
    std::string_view key = {};
};

/// As many wide letters as the name field takes.
constexpr std::string_view kLongestName = "WWWWWWWWWWWWWWWWWWWWWWWW";

constexpr Tight kTight[] = {
    {"Homeland/ForgeAllCannon", "Lv", "Homeland_CannonLevel"},
    {"Homeland/Defence/CannonCell", "Lv", "Homeland_CannonLevel"},
    {"Windows/Holidays/UI_Holiday_Christmas", "Bg_5th/Label", "Holiday_BestValue"},
    {"Windows/Holidays/UI_Holiday_ChineseNewYear", "Bg_5th/Label", "Holiday_BestValue"},
    {"Windows/Holidays/UI_Holiday_FirstBirthday", "Bg_FirstBirthday_5th/Label", "Holiday_BestValue"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Normal"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Silver"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Gold"},
    {"Homeland/PlayerAtkInfo", "Names/Name_Super"},
    {"Menu/Ranking/Btn_RankBg", "Names/Name_Normal"},
    {"Menu/Ranking/Btn_RankBg", "Names/Name_Super"},
};

/// A label of a tab, badge or cell that was widened to read at the windows' smallest size, 22 pixels, and the size
/// below which it shrinks in no language: a text that no width lets stand whole at that size in one language may fall
/// a little short of it there.
struct Readable {
    std::string_view prefab;
    std::string_view label;
    std::string (*text)() = nullptr;
    float smallest = 22.f;
};

constexpr Readable kReadable[] = {
    // A cruise's widest range of gold under its reward.
    {"Windows/Modes/UI_FormationCruise", "MaybeRewardItem/Text_Count", [] { return std::string("x10000~47500"); }},
    {"Windows/Holidays/UI_Holiday_Christmas", "Bg_5th/Label"},
    {"Windows/Holidays/UI_Holiday_ChineseNewYear", "Bg_5th/Label"},
    {"Windows/Holidays/UI_Holiday_FirstBirthday", "Bg_FirstBirthday_5th/Label"},
    // Five tabs in a row: the Russian "Предметы" takes 21 pixels.
    {"Windows/Draws/UI_LuckyChest_New", "ShowTypeToggles/Tgl_Armor/Label", nullptr, 21.f},
    {"Windows/Draws/UI_LuckyChest_New", "ShowTypeToggles/Tgl_Wingman/Label", nullptr, 21.f},
    {"Windows/Draws/UI_LuckyChest_New", "ShowTypeToggles/Tgl_Item/Label", nullptr, 21.f},
    // Beside the raid's button: the German "Festungstruhe" takes 20 pixels.
    {"Windows/Homeland/UI_Home_Initial", "Btn_FortChest/Label", nullptr, 20.f},
    // Names and hints that take two lines; the German "Gönnerbelohnungen", of one piece, keeps to one at 18 pixels.
    {"Windows/Pvp/UI_PvpMenu", "Text_RewardHint"},
    {"Windows/Modes/UI_Endless_Main", "Text_ChestName_Bronze"},
    {"Windows/Modes/UI_Endless_Main", "Text_ChestName_Golden"},
    {"Menu/Activities/WonderfulActivity_Ex", "TotalPay/Text_Name",
     [] { return Localizer::Get("TimedActivity.TotalPay.Name"); }, 18.f},
    // The shop's fighter pack: its rewards in a line under their cells, the longest of the packs, in up to three
    // lines; the Russian "Комплект планера" takes 19 pixels.
    {"Cells/PlanePack", "Text_PlanePack_Desc",
     [] {
         return Format("{0}, {1} x800, {2} x120", Localizer::Get("Plane.MagicMirror.Name"),
                       ItemData::Create(ItemType::eDiamond, 1)->mName_(),
                       ItemData::Create(ItemType::eMaterialPlane, 1)->mName_());
     },
     19.f},
    // The first-payment gift's name in the corner of its picture, beside the badge.
    {"Windows/Shop/Offers/UI_OfferGift_SpecialGift_Comet", "Lead/Text_OnlyOne_2"},
};

/// A label and the panel that holds it: its letters stay inside the panel's edge, clear of it by a grid step or, across
/// a cell whose foot the label sits on, by the bevel of its frame; an empty text keeps the one that the label's key
/// gives.
struct Within {
    std::string_view prefab;
    std::string_view label;
    std::string_view panel;
    std::string (*text)() = nullptr;
    float across = 8.f;
    float upright = 8.f;
};

constexpr Within kWithin[] = {
    // The special offer's two packs, and the one left once the other is bought.
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "Popup_SO_1/Pack_A/Desc", "Popup_SO_1/Pack_A"},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "Popup_SO_1/Pack_B/Desc", "Popup_SO_1/Pack_B"},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "SpecialOffer_2/Desc", "SpecialOffer_2"},
    {"Windows/Shop/Offers/UI_OfferGift_SpecialOffer", "SpecialOffer_3/Desc", "SpecialOffer_3"},
    // The levels of the profile's planes and pilots, in their small cells.
    {"Windows/Menu/UI_PlayerInfo", "PlaneItem/Text_Level", "PlaneItem",
     [] { return Format(Localizer::Get("Common_Level"), 20); }, 4.f, 0.f},
    {"Windows/Menu/UI_PlayerInfo", "PilotItem/Text_Level", "PilotItem",
     [] { return Format(Localizer::Get("Common_Level"), 20); }, 4.f, 0.f},
};

/// A label and what stands beside it in its row, a text or a picture, each filled as a player meets it at its
/// longest; an empty text keeps the one that the label's key gives. `apart`: the gap that the label's letters keep
/// across from it, where letters that only touch would read as one word.
struct Beside {
    std::string_view prefab;
    std::string_view label;
    std::string_view neighbour;
    std::string (*labelText)() = nullptr;
    std::string (*neighbourText)() = nullptr;
    float apart = 0.f;
};

constexpr Beside kBeside[] = {
    // The supply's name, right-aligned in Arabic, and the clock before its hours.
    {"Windows/Activities/UI_TimingLogin", "Supply_Noon/Text_SupplyName", "Supply_Noon/Clock"},
    {"Windows/Activities/UI_TimingLogin", "Supply_Night/Text_SupplyName", "Supply_Night/Clock"},
    // The token store's longest reward name and the exchanges left.
    {"Cells/ExchangeCell", "Text_Name", "Text_LimitTimes",
     [] { return ItemData::Create(ItemType::eRandMaterialPilot, 1)->mName_(); },
     [] { return Format(Localizer::Get("Exchange_Left"), "10/10"); }},
    // A locked sweep's label and its lock.
    {"Windows/Activities/UI_Activity_Ready", "Btn_Sweep/Label", "Btn_Sweep/Bg_Lock/Lock"},
    {"Windows/Modes/UI_Endless_Main", "Btn_Sweep/Label", "Btn_Sweep/Bg_Lock"},
    // The daily tasks' tab and the count of its claims.
    {"Windows/Activities/UI_Task_Popup", "Toggle_Daily/Label", "Badge_Daily", nullptr, [] { return std::string("9"); }},
    // The sweeps' difficulty tabs and the count of stages to sweep.
    {"Windows/Modes/UI_MopUp", "Btn_StageSimple/Label", "Mark_HintNum_StageSimple", nullptr,
     [] { return std::string("9"); }},
    {"Windows/Modes/UI_MopUp", "Btn_StageHell/Label", "Mark_HintNum_StageHell", nullptr,
     [] { return std::string("9"); }},
    // A page's title and the back button before it.
    {"Windows/Menu/UI_Daily_Activities", "Text_Title", "Btn_Back"},
    // The pass's line of the next big reward, and the reward's cell.
    {"Windows/Pass/UI_Token", "Text_TMP_Token_Lv", "Reward_Token_Tips",
     [] { return Format(Localizer::Get("Pass_TipLevel"), 28); }},
    // The endless run's chests: each name and the count of chests in the corner.
    {"Windows/Modes/UI_Endless_Main", "Text_ChestName_Bronze", "Bg_ChestNum"},
    {"Windows/Modes/UI_Endless_Main", "Text_ChestName_Golden", "Bg_ChestNum"},
    // A fighter pack's skill and the button that tells more of it.
    {"Windows/Shop/Offers/UI_OfferGift_FighterPack_All", "Text_TMP_SkillDesc_FP", "Btn_Info",
     [] { return Localizer::Get("Plane.MagicMirror.Description"); }},
    {"Windows/Shop/Offers/UI_OfferGift_FighterPack_LimitOff", "Text_TMP_SkillDesc_FP", "Btn_Info",
     [] { return Localizer::Get("Plane.MagicMirror.Description"); }},
    // The proving ground's rule of the level, and the arrow and figure of its bonus.
    {"Windows/Modes/UI_ProvingGround_LevelInfo", "Text_Buff_Desc", "Icon_Buff"},
    {"Windows/Modes/UI_ProvingGround_LevelInfo", "Text_Buff_Desc", "Text_Buff_Num"},
    // The week's trophy and the medals' title beside it, and the trophy of the coming week's preview.
    {"Windows/Activities/UI_Task_Popup", "Text_WeekCoinTitle", "Icon_WeekCoin"},
    {"Windows/Activities/UI_Task_Popup", "Text_PreviewCoin", "Icon_PreviewCoin", [] { return std::string("50"); }},
    // The dot that says a button has something to do, and the button's label.
    {"Windows/Modes/UI_ProvingGround_PlaneUpgrade", "Btn_Upgrade_Hp/Label", "Mark_Hint_Upgrade_Hp"},
    {"Windows/Modes/UI_ProvingGround_Main", "PlaneUpgrade/Label", "Red_Dot_PlaneUpgrade"},
    {"Windows/Modes/UI_WorldBoss", "Btn_Redeem/Label", "Mark_Hint_Redeem"},
    {"Windows/Draws/UI_OfferGift_LootEpic", "Text_Free", "Mark_Hint_FreeClaim"},
    {"Windows/Homeland/UI_HomeDefense", "Btn_Fuse/Label", "Mark_Hint_Fuse"},
    {"Windows/Homeland/UI_HomeBossUp", "Btn_Equip_Upgrade/Face/Label", "Btn_Equip_Upgrade/Mark_Hint_Upgrade"},
    {"Windows/Homeland/UI_HomeCannonPop", "Btn_Equip_Upgrade/Face/Label", "Btn_Equip_Upgrade/Mark_Hint_Upgrade"},
    {"Windows/Homeland/UI_HomePlatformUp", "Btn_Equip_Upgrade/Face/Label", "Btn_Equip_Upgrade/Mark_Hint_Upgrade"},
    // The home base's ladder and the dot that says a reward of it waits: the Spanish "Clasificación" is the longest.
    {"Windows/Homeland/UI_Home_Initial", "Btn_Ladder/Label", "Btn_Ladder/Bg_Ladder_CanClaim"},
    // The fighter's strength and its figure.
    {"Windows/Shop/Offers/UI_OfferGift_PlanePromotion_1", "Hp/Label", "Text_TMP_HpNum", nullptr,
     [] { return std::string("19800"); }},
    {"Windows/Shop/Offers/UI_OfferGift_PlanePromotion_1", "Atk/Label", "Text_TMP_AtkNum", nullptr,
     [] { return std::string("1980"); }},
    // The home defence's deck tabs and the deck's number at the tab's end: the Turkish "Güverte" is the longest.
    {"Windows/Homeland/UI_HomeDefense", "Btn_Platform1/Label", "Btn_Platform1/Num", nullptr, nullptr, 8.f},
    // A pilot's and a plane's attack and its figure: the Indonesian "Serangan" is the longest.
    {"Windows/Hangar/Fleet/UI_Pilot_Upgrade", "AtkRow/Label", "AtkRow/Text_AtkNum", nullptr,
     [] { return std::string("30"); }, 8.f},
    {"Windows/Hangar/Fleet/UI_Plane_Upgrade", "AtkRow/Label", "AtkRow/Text_AtkNum", nullptr,
     [] { return std::string("100"); }, 8.f},
};

/// The time left until a season closes, at its longest.
std::string LongestTimeLeft() {
    constexpr int64_t kMinute = 60'000;
    std::string left;
    Calendar::GetRemainingTimeStr(1, 1 + (9 * 24 * 60 + 23 * 60 + 59) * kMinute, left);
    return left;
}

/// A label of a row or a button that a second line would crowd: the row below it, the edge of its button, or a figure
/// torn from its unit. It keeps to one line in every language, filled as a player meets it at its longest; an empty
/// text keeps the one that the label's key gives.
struct OneLine {
    std::string_view prefab;
    std::string_view label;
    std::string (*text)() = nullptr;
};

constexpr OneLine kOneLine[] = {
    // The endless board's best wave of each row.
    {"Windows/Modes/UI_Endless_Main", "Row/Text_Wave", [] { return Format(Localizer::Get("Endless_Wave"), 63); }},
    // The pause menu's switches, four pixels apart.
    {"Windows/Battle/UI_Pause", "Btn_Slow/Label"},
    {"Windows/Battle/UI_Pause", "Btn_PickUpExp/Label"},
    // The first-payment gift's price on its button.
    {"Windows/Shop/Offers/UI_OfferGift_SpecialGift_Comet_New2022", "Btn_Buy/Text_3",
     [] { return Format(Localizer::Get("FirstPay_BuyFor"), "$0.99"); }},
    // The passes' closing time in the corner of their heads.
    {"Windows/Modes/UI_BattingMaster_EventPass", "Text_Event_Time",
     [] { return Format(Localizer::Get("Ball_EndsIn"), LongestTimeLeft()); }},
    {"Windows/Homeland/UI_HomeBattlePass", "Text_Event_Time",
     [] { return Format(Localizer::Get("HomePass_EndsIn"), LongestTimeLeft()); }},
    {"Windows/Pass/UI_Token", "Text_Event_Time",
     [] { return Format(Localizer::Get("Pass_EndsIn"), LongestTimeLeft()); }},
};

/// A label that starts on the left beside a picture, and so on the right in Arabic, where the window fills it in.
struct Beginning {
    std::string_view prefab;
    std::string_view label;
};

constexpr Beginning kRightInArabic[] = {
    // The lucky chest's chosen prize, beside its picture.
    {"Windows/Draws/UI_LuckyChest_New", "Details/Text_EquipName"},
    {"Windows/Draws/UI_LuckyChest_New", "Details/Text_EquipDesc"},
};

/// A label whose pattern its window fills in, and the key that gives the pattern in the player's language.
struct Keyed {
    std::string_view prefab;
    std::string_view label;
    std::string_view key;
};

constexpr Keyed kKeyed[] = {
    // The levels of the home base's platform, guardian and platform rows, as the cannon's row has it.
    {"Windows/Homeland/UI_Home_Initial", "Platform_View/Text_Level", "Homeland_CannonLevel"},
    {"Homeland/Defence/BossCell", "Lv", "Homeland_CannonLevel"},
    {"Homeland/Defence/PlatformCell", "PT_Level", "Homeland_CannonLevel"},
};

/// A short label that Japanese writes with a word in katakana, which a line may not split: it breaks only where its
/// text says.
struct Word {
    std::string_view prefab;
    std::string_view label;
};

constexpr Word kJapaneseWords[] = {
    // The hangar's button of the plane's figures: ステータス.
    {"Windows/Hangar/Page_Equip", "Btn_AllStats/Label"},
    // A box slot with nothing in it: 空き and スロット.
    {"Menu/Chests/ChestSlots", "Slot_Empty/Label"},
    // The figures' gold from stages, the rescue's gold in the shop, and the idle reward's stage and wave.
    {"Windows/Hangar/UI_AllStats", "Stat_CoinDrops/Label"},
    {"Windows/Shop/Offers/UI_RescueGoldCoins", "GoldCoins_Shop/Label"},
    {"Menu/Plane_TimeBonus_Item_Stage", "MainStage/Text_Stage_Level"},
};

/// More than a pixel's sliver in both directions.
bool Overlap(const Rect& a, const Rect& b) {
    const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float upright = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > 1.f && upright > 1.f;
}

/// The prefab alone on a screen-sized canvas, hidden and laid out only, in the language set now.
Handle<Node> SpawnAlone(NewPlayer& game, std::string_view prefab) {
    const Handle<Node> holder = game.Spawn(Format(
        R"xml(<Node name="Holder" size="720 1280" active="false"><Canvas/><Include path="{0}"/></Node>)xml", prefab));
    KeepOnlyLayout(*holder);
    return holder;
}

/// The check in each language that content keeps, English set again after.
template <class Check>
void InEachLanguage(Check&& check) {
    for (const std::string& language : Localizer::GetLanguages()) {
        CAPTURE(language);
        Localizer::SetLanguage(language);
        Localizer::InitDestFinder();
        check();
    }
    Localizer::SetLanguage("English");
    Localizer::InitDestFinder();
}

/// Each row's prefab alone, made again in each language (a label takes its key's text and its side in Arabic as it is
/// made), with its label found and shown; `check` looks at it, and the prefab goes.
template <class Row, size_t N, class Check>
void EachRowInEachLanguage(NewPlayer& game, const Row (&rows)[N], Check&& check) {
    for (const Row& row : rows) {
        CAPTURE(row.prefab);
        CAPTURE(row.label);
        InEachLanguage([&] {
            const Handle<Node> holder = SpawnAlone(game, row.prefab);
            const Handle<Node> label = FindLabel(*holder, row.label);
            REQUIRE(label);
            ShowWithParents(label);
            check(row, *holder, label);
            holder->Destroy();
            game.Step();
        });
    }
}

}  // namespace

TEST_CASE("the small labels of cells and badges, and the longest name, read at a legible size in every language") {
    NewPlayer game;
    game.Start();
    for (const Tight& tight : kTight) {
        CAPTURE(tight.prefab);
        const Handle<Node> holder = SpawnAlone(game, tight.prefab);
        holder->SetActive(true);
        game.Step();
        const Handle<Node> label = FindLabel(*holder, tight.label);
        REQUIRE(label);
        ShowWithParents(label);
        InEachLanguage([&] {
            game.Step();
            label->GetComponent<Text>()->SetText(tight.key.empty() ? std::string(kLongestName)
                                                                   : Format(Localizer::Get(tight.key), 20, 30));
            game.Step();
            const std::vector<std::string> faults = WindowFaults(*label);
            CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
        });
        holder->Destroy();
    }
}

TEST_CASE("a label keeps clear of the text or picture beside it in every language") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kBeside, [&](const Beside& beside, Node& holder, const Handle<Node>& label) {
        const Handle<Node> neighbour = FindLabel(holder, beside.neighbour);
        REQUIRE(neighbour);
        ShowWithParents(neighbour);
        // Past a pop-up's entrance.
        game.RunSeconds(1);
        if (beside.labelText) label->GetComponent<Text>()->SetText(beside.labelText());
        if (beside.neighbourText) {
            Node* text = neighbour->GetComponent<Text>() ? neighbour.Get() : neighbour->FirstChild();
            text->GetComponent<Text>()->SetText(beside.neighbourText());
        }
        game.Step();
        std::optional<Rect> letters = LettersOnScreen(*label);
        REQUIRE(letters);
        letters->x -= beside.apart;
        letters->width += 2.f * beside.apart;
        const std::optional<Rect> beyond = neighbour->GetComponent<Text>()
                                               ? LettersOnScreen(*neighbour)
                                               : std::optional(neighbour->GetComponent<UiRect>()->ScreenRect());
        REQUIRE(beyond);
        CHECK_MESSAGE(!Overlap(*letters, *beyond),
                      Format("\"{0}\" runs into {1}", label->GetComponent<Text>()->GetText(), beside.neighbour));
    });
}

TEST_CASE("the widened labels of tabs, badges and cells keep a readable size in every language") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kReadable, [&](const Readable& readable, Node&, const Handle<Node>& label) {
        game.RunSeconds(1);
        const auto text = label->GetComponent<Text>();
        if (readable.text) text->SetText(readable.text());
        game.Step();
        CAPTURE(text->GetText());
        CHECK(ShrunkTo(*text) >= readable.smallest);
    });
}

TEST_CASE("a label's letters stay inside the panel that holds it in every language") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kWithin, [&](const Within& within, Node& holder, const Handle<Node>& label) {
        const Handle<Node> panel = FindLabel(holder, within.panel);
        REQUIRE(panel);
        game.RunSeconds(1);
        if (within.text) label->GetComponent<Text>()->SetText(within.text());
        game.Step();
        const std::optional<Rect> letters = LettersOnScreen(*label);
        REQUIRE(letters);
        const Rect edge = panel->GetComponent<UiRect>()->ScreenRect();
        CAPTURE(label->GetComponent<Text>()->GetText());
        CHECK(letters->x >= edge.x + within.across);
        CHECK(letters->x + letters->width <= edge.x + edge.width - within.across);
        CHECK(letters->y >= edge.y + within.upright);
        CHECK(letters->y + letters->height <= edge.y + edge.height - within.upright);
    });
}

TEST_CASE("a label of a crowded row or button keeps to one line in every language") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kOneLine, [&](const OneLine& one, Node&, const Handle<Node>& label) {
        game.RunSeconds(1);
        const auto text = label->GetComponent<Text>();
        if (one.text) text->SetText(one.text());
        game.Step();
        CAPTURE(text->GetText());
        CHECK(text->Layout().lines.size() == 1);
    });
}

TEST_CASE("the play page's side entries are named apart in every language") {
    NewPlayer game;
    game.Start();
    InEachLanguage([&] {
        const Handle<Node> holder = SpawnAlone(game, "Windows/Menu/Page_Play");
        const Handle<Node> column = FindLabel(*holder, "RightColumn");
        REQUIRE(column);
        // Any of them may be shown beside any other, as the menu's state opens them.
        std::vector<Handle<Node>> captions;
        for (const Node* entry = column->FirstChild(); entry; entry = entry->NextSibling()) {
            if (const Handle<Node> caption = entry->Find("Caption")) {
                ShowWithParents(caption);
                captions.push_back(caption);
            }
        }
        game.Step();
        std::vector<std::string> names;
        for (const Handle<Node>& caption : captions) {
            // A timer's caption is filled in by its entry.
            if (const std::string& name = caption->GetComponent<Text>()->GetText(); !name.empty())
                names.push_back(name);
        }
        CHECK(names.size() > 5);
        std::ranges::sort(names);
        const auto twice = std::ranges::adjacent_find(names);
        CHECK_MESSAGE(twice == names.end(), Format("two entries read \"{0}\"", twice == names.end() ? "" : *twice));
        holder->Destroy();
        game.Step();
    });
}

TEST_CASE("a label that starts on the left beside a picture starts on the right in Arabic") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kRightInArabic, [&](const Beginning&, Node&, const Handle<Node>& label) {
        game.Step();
        label->GetComponent<Text>()->SetText(Localizer::Get("LuckyChest_Choose"));
        game.Step();
        CHECK(label->GetComponent<Text>()->Align() ==
              (Localizer::IsRightToLeft() ? TextAlign::eRight : TextAlign::eLeft));
    });
}

TEST_CASE("a level's pattern is the player's language's before its window fills it in") {
    NewPlayer game;
    game.Start();
    EachRowInEachLanguage(game, kKeyed, [&](const Keyed& keyed, Node&, const Handle<Node>& label) {
        game.Step();
        CHECK(label->GetComponent<Text>()->GetText() == Localizer::Get(keyed.key));
    });
}

TEST_CASE("in Japanese a short label breaks its katakana word only where its text says") {
    NewPlayer game;
    game.Start();
    Localizer::SetLanguage("JA");
    Localizer::InitDestFinder();
    for (const Word& word : kJapaneseWords) {
        CAPTURE(word.label);
        const Handle<Node> holder = SpawnAlone(game, word.prefab);
        const Handle<Node> label = FindLabel(*holder, word.label);
        REQUIRE(label);
        ShowWithParents(label);
        game.RunSeconds(0.5);
        const auto text = label->GetComponent<Text>();
        CAPTURE(text->GetText());
        const auto breaks = std::ranges::count(text->GetText(), '\n');
        CHECK(std::ssize(text->Layout().lines) <= breaks + 1);
        CHECK(ShrunkTo(*text) >= 18.f);
        holder->Destroy();
        game.Step();
    }
    Localizer::SetLanguage("English");
    Localizer::InitDestFinder();
}

TEST_CASE("the world boss's shop button names the shop as the menu's tab does in every language") {
    NewPlayer game;
    game.Start();
    InEachLanguage([] { CHECK(Localizer::Get("WorldBoss_Shop") == Localizer::Get("Menu_Tab_Shop")); });
}
