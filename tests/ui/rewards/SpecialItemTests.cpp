/*
 * Checks the window that presents a single special item together with its description, and where
 * its button leads. The SpecialItem fixture starts a game, opens the window for an item type and
 * taps its buttons, while a recording host keeps the tracking events for comparison. Event data
 * has to be set in TimedOffers before the button is tapped, because the cases expect the outcome
 * to follow the event's times. The last case turns to the reward cells of task chests and uses a
 * plain game.
 */
#include <doctest/doctest.h>
#include <array>

#include "data/items/ItemData.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Draws.pb.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"
#include "ui/rewards/RewardIconCells.h"
#include "ui/rewards/UI_GotItem_HaveDesc.h"

namespace {

/// A game with the event windows that the items lead to, the epic treasure wheel and the dice board.
struct SpecialItem {
    SpecialItem() { game.Start(); }

    // Opens the window with one item of the type and gives it half a second before anything is
    // tapped or read.
    Handle<UI_GotItem_HaveDesc> Open(ItemType type) {
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem_HaveDesc>(UI_GotItem_HaveDesc::NAME);
        REQUIRE(window);
        window->InitWithData(ItemData::Create(type, 1));
        game.RunSeconds(0.5);
        return window;
    }

    // The window may be gone when this returns, so callers should check their handle before using
    // it again.
    void Tap(const Handle<UI_GotItem_HaveDesc>& window, std::string_view button) {
        window->GetNode().FindDescendant(button)->GetComponent<Button>()->Click();
        game.RunSeconds(0.2);
    }

    bool IsOpen(std::string_view name) const { return UI_Manager::GetInstance()->IsWindowExist(name); }

    std::vector<std::string> Tracked() const {
        std::vector<std::string> texts;
        for (const auto& event : host.events) {
            // Other categories are left out, so unrelated events of the running game do not
            // disturb the comparison.
            if (event.category == "Epictreasure") texts.push_back(event.data);
        }
        return texts;
    }

    // Members are set up in the order of declaration, so the host is bound before the
    // constructor's body starts the game.
    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
};

// The times of an event are set relative to the game's own clock, which keeps the cases
// independent of the day on which they run.
uint64_t Now() {
    return static_cast<uint64_t>(Calendar::GetTimeStamp(true));
}

}  // namespace

TEST_CASE("a treasure ticket is stored as it shows, and its button opens the wheel only while the event runs") {
    struct Case {
        const char* event;
        bool wheel;
        std::vector<std::string> tracked;
    };
    // An event that has ended still reports the click on the treasure but opens no wheel. With no
    // event data at all, the click is not reported either. The ticket's own report is sent in all
    // three.
    const Case cases[] = {
        {"running", true, {"text,get_daily_4chest", "text,Epictreasure_click", "text,join_ticket"}},
        {"ended", false, {"text,get_daily_4chest", "text,Epictreasure_click", "text,join_ticket"}},
        {"none", false, {"text,get_daily_4chest", "text,join_ticket"}},
    };
    for (const Case& given : cases) {
        CAPTURE(given.event);
        SpecialItem special;
        const int tickets = NewPlayer::CountOf(ItemType::eLottoTicket);
        if (std::string_view(given.event) != "none") {
            auto lotto = std::make_shared<EpicLotto>();
            const bool running = std::string_view(given.event) == "running";
            lotto->set_starttime(Now() - 1000);
            // The end lies either well ahead or just behind the present, while the start is past
            // in both, so the end time alone decides between running and ended.
            lotto->set_endtime(running ? Now() + 60'000 : Now() - 1);
            Running<TimedOffers>().mEpicLotto = lotto;
        }
        // Opened beforehand so that its closing can be seen: the button must clear away the task
        // window as well, even when no wheel follows.
        UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Task_Popup");
        const auto window = special.Open(ItemType::eLottoTicket);
        CHECK(NewPlayer::CountOf(ItemType::eLottoTicket) == tickets + 1);
        CHECK_FALSE(window->GetNode().FindDescendant("Text_Desc")->GetComponent<Text>()->GetText().empty());

        special.Tap(window, "Btn_GoToUse");
        CHECK_FALSE(window);
        CHECK_FALSE(special.IsOpen("UI_Task_Popup"));
        CHECK(special.IsOpen("UI_OfferGift_LootEpic") == given.wheel);
        CHECK(special.Tracked() == given.tracked);
    }
}

TEST_CASE("the special item is named over what it does, in every language") {
    for (const std::string_view language : {"English", "JA", "AR"}) {
        for (const ItemType type : {ItemType::eLottoTicket, ItemType::eDice, ItemType::eNewUserDice}) {
            CAPTURE(language);
            CAPTURE(static_cast<int>(type));
            SpecialItem special;
            // Set before the window opens, so the texts it fills in are those of this language.
            Localizer::SetLanguage(language);
            const auto window = special.Open(type);
            const auto said = [&](std::string_view label) {
                return window->GetNode().FindDescendant(label)->GetComponent<Text>()->GetText();
            };
            const std::string name = ItemData::Create(type, 1)->mName_();
            // Without this check, a missing translation could pass as two equal empty texts.
            CHECK_FALSE(name.empty());
            CHECK(said("Text_Name") == name);
            CHECK(said("Text_Desc") != name);
            // The language is set through a static call and not on this game, so it is put back
            // for whatever runs next.
            Localizer::SetLanguage("English");
        }
    }
}

TEST_CASE("in the first week a dice leads to the beginners' board, by that board's times") {
    for (const bool newPlayer : {true, false}) {
        CAPTURE(newPlayer);
        SpecialItem special;
        Manager<PersonFields>().mIsNewUser7Day = newPlayer;
        auto running = std::make_shared<DiceConfigData>();
        running->set_diceactivitystarttime(Now() - 1000);
        running->set_diceactivityendtime(Now() + 60'000);
        // A copy of the running board with its end moved into the past, so the two boards differ
        // in nothing else.
        auto over = std::make_shared<DiceConfigData>(*running);
        over->set_diceactivityendtime(Now() - 1);
        // The beginners' board is running and the ordinary one is over. A new player who was
        // judged by the ordinary times would get no window, and anyone else must get none.
        Running<TimedOffers>().mNewUserDiceConfigData_ = running;
        Running<TimedOffers>().mDiceConfigData_ = over;
        special.Tap(special.Open(ItemType::eDice), "Btn_GoToUse");
        CHECK(special.IsOpen("UI_FlyingCheckers") == newPlayer);
    }
}

TEST_CASE("closing only closes, and says so") {
    SpecialItem special;
    const auto window = special.Open(ItemType::eLottoTicket);
    special.Tap(window, "Btn_Close");
    CHECK_FALSE(window);
    CHECK_FALSE(special.IsOpen("UI_OfferGift_LootEpic"));
    // Closing reports close_ticket where the use button reports join_ticket, so the two ways out
    // can be told apart.
    CHECK(special.Tracked() == std::vector<std::string>{"text,get_daily_4chest", "text,close_ticket"});
}

TEST_CASE("a task chest's reward cells show experience as the points that its percentage brings") {
    NewPlayer game;
    game.Start();
    const int need = Running<PlayerProgress>().GetCurRankUpgradeExp();
    for (const char* cell : {"Icon_RewardSAComponent", "Icon_Reward_NoviceSAComponent"}) {
        CAPTURE(cell);
        // The component's name goes into the markup, so both kinds of cell are built alike. Each
        // is then fetched as Icon_RewardSAComponent, and its number is looked for in the child
        // Text_rNum.
        const Handle<Node> node = game.Spawn(Format(
            R"xml(<Node name="Cell"><Canvas/><Image/><{0}/><Node name="Text_rNum"><Text/></Node></Node>)xml", cell));
        node->GetComponent<Icon_RewardSAComponent>()->InitWithData(ItemData::Create(ItemType::eExp, 10));
        game.Step();
        // The item's count of 10 is a percentage, rounded up to whole points as in the pop-up for
        // gained goods: a need of 255 gives (2550 + 99) / 100 = 26.
        CHECK(node->FindDescendant("Text_rNum")->GetComponent<Text>()->GetText() == ToText((need * 10 + 99) / 100));
    }
}
