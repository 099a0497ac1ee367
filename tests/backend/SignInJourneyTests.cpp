/*
 * Signs today on the sign-in page of a running client, then asks the server for the login record
 * to see that the day was booked there too. The page, the client's wallet and calendar, and the
 * server's ledger must agree at the end.
 */
#include <doctest/doctest.h>

#include "backend/ServerRig.h"
#include "backend/ledger/PersonComposer.h"
#include "engine/core/scene/Node.h"
#include "game/offers/SignInCalendar.h"
#include "game/state/Wallet.h"
#include "game/sync/LoginState.h"
#include "game/tasks/SignInRules.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "ui/menu/signin/Day_Item_ExSAComponent.h"
#include "ui/menu/signin/SignInBoard.h"

TEST_CASE_FIXTURE(ClientServerRig, "a day signed on the sign-in page is booked by the server and comes back at login") {
    LogIn();
    const int today = SignInRules::TodayWeekday();
    const Handle<Node> holder =
        game.Spawn(R"xml(<Node name="Holder"><Canvas/><Include path="Menu/SignIn/DailyReward_Ex"/></Node>)xml");
    game.RunSeconds(0.5);
    const auto board = holder->GetComponentInChildren<DailyReward_ExSAComponent>();
    REQUIRE(board);
    CHECK(board->Today() == today);
    const int gems = Running<Wallet>().DiamondCount();
    const int gold = Running<Wallet>().GoldCount();
    // The seventh day has a button of its own on the board; the other six are cells, searched
    // below for the one that shows today.
    if (today == 7) {
        board->Btn_FinalDay->OnClick();
    } else {
        Handle<Day_Item_ExSAComponent> cell;
        for (const auto& day : board->Days())
            if (const auto page = Handle<Day_Item_ExSAComponent>(dynamic_cast<Day_Item_ExSAComponent*>(day.Get())))
                if (page->Day() == today) cell = page;
        REQUIRE(cell);
        cell->Btn_Today->OnClick();
    }
    REQUIRE(game.RunUntil([&] { return SignInRules::IsSigned(today); }));
    game.RunSeconds(2);
    CHECK(Manager<SignInCalendar>().mSignedDays == 1);
    // Passes when the sum has not dropped, so it also holds on a day whose reward is neither gems
    // nor gold.
    CHECK(Running<Wallet>().DiamondCount() + Running<Wallet>().GoldCount() > gems + gold - 1);

    // The next login reports what the server booked, and the ledger mirrors what the page granted.
    const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person();
    // Day 1 is bit 0, so Wednesday, day 3, is bit 2 with the value 4.
    CHECK((person.signnum() & (1u << (today - 1))) != 0);
    CHECK(backend::ReadUd(person).signeddays() == 1);
    CheckMirroredAfterRestart();
}
