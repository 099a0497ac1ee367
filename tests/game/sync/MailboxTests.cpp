/*
 * Checks the mailbox: merging server mails with the device's own, recording what a deleted reward
 * mail was for, showing notices, and asking the mail service over HTTP. Mails and notices are
 * built by small helpers, RefreshWatch counts the refresh messages sent, and the HTTP case runs
 * against a server inside the test. Several cases build on the state left by their earlier steps,
 * so the steps must keep their order.
 */
#include <doctest/doctest.h>

#include "game/payments/MonthCards.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/VipMails.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionFlags.h"
#include "game/sync/Mailbox.h"
#include "net/NetSettings.h"
#include "protocol/common/Announcements.pb.h"
#include "support/TestHttpServer.h"
#include "support/game/NewPlayer.h"

namespace {

std::shared_ptr<Email> Mail(std::string id, std::string title = "Hello") {
    auto email = std::make_shared<Email>();
    email->set_id(std::move(id));
    email->set_title(std::move(title));
    return email;
}

// Keeps the list's order, so comparing titles also compares the places of the mails.
std::vector<std::string> TitlesOf(const SharedList<Email>& emails) {
    std::vector<std::string> titles;
    for (const auto& email : emails) titles.push_back(email->title());
    return titles;
}

// The type decides the treatment: 0 is shown and its text saved, 1 is not shown, 2 bars play, and
// 3 is shown without its text being saved.
std::shared_ptr<Notice> MakeNotice(std::string text, uint32_t type) {
    auto notice = std::make_shared<Notice>();
    notice->set_msg(std::move(text));
    notice->set_type(type);
    return notice;
}

}  // namespace

TEST_CASE("server mails come in front, a held id is not taken twice, and a replacing list is taken as it is") {
    NewPlayer game;
    Mailbox& box = Running<Mailbox>();
    RefreshWatch tips("RefreshMailTips");
    box.CheckEmails({Mail("1", "A"), Mail("2", "B")}, true);
    // Each mail goes to the front in turn, so A then B reads B, A.
    CHECK(TitlesOf(box.NetEmails()) == std::vector<std::string>{"B", "A"});
    CHECK(tips.Texts().size() == 1);

    // Id 1 is already held, so the mail keeps its old title "A" and only C is added.
    box.CheckEmails({Mail("1", "A again"), Mail("3", "C")}, true);
    CHECK(TitlesOf(box.NetEmails()) == std::vector<std::string>{"C", "B", "A"});

    // With false the list replaces the old one: the order stays as given, and even the repeated id
    // 7 is kept.
    box.CheckEmails({Mail("7", "X"), Mail("7", "Y")}, false);
    CHECK(TitlesOf(box.NetEmails()) == std::vector<std::string>{"X", "Y"});

    box.LocalEmailList().push_back(Mail("LocalMC:1", "Local"));
    // The joined list puts the device's own mails before those of the server.
    CHECK(TitlesOf(box.Emails()) == std::vector<std::string>{"Local", "X", "Y"});
    CHECK(box.GetEmailIDs() == std::vector<std::string>{"LocalMC:1", "7", "7"});
}

TEST_CASE("deleting a device's reward mail records what it was for, as its id says") {
    NewPlayer game;
    Mailbox& box = Running<Mailbox>();
    MonthCards& cards = Manager<MonthCards>();
    VipMails& vip = Manager<VipMails>();
    // Entries are planted here for the later deletions to remove; each number reappears in a mail
    // id below.
    vip.mVipMovieTickets.insert(1700);
    vip.mHonorCardCheckTimestamp.insert(1800);
    Manager<PaymentHistory>().mPayOrders = {4.99f, 9.99f};

    struct Case {
        std::string id;
        int monthCardBits;
    };
    // The number after the colon picks the bit to set. Text that is no number, or an extra part,
    // sets nothing, and 37 wraps round at 32 to bit 5.
    const Case cases[] = {{"LocalMC:5", 1 << 5}, {"LocalMC:five", 0}, {"LocalMC:5:6", 0}, {"LocalMC:37", 1 << 5}};
    for (const auto& [id, bits] : cases) {
        CAPTURE(id);
        // Cleared for each case, since the bits would otherwise add up across the loop.
        cards.MonthCardRewardIndexes = 0;
        const auto mail = Mail(id);
        box.LocalEmailList().push_back(mail);
        // The local pointer keeps the mail alive while the box drops its own, so the reference
        // passed in stays valid.
        box.DeleteEmail(*mail, true);
        CHECK(cards.MonthCardRewardIndexes == bits);
        CHECK(box.mLocalEmails_.empty());
    }

    // 9.99 / 0.99 is 10 in whole units, times 2: the mail of 20 settles that payment.
    box.DeleteEmails({Mail("LocalReward1:4:20"), Mail("LocalReward1:4:3"), Mail("LocalReward3-1700:x"),
                      Mail("CheckHonorCardVip-1800"), Mail("LocalDMC:2")},
                     true);
    // 4.99 / 0.99 is 5 in whole units, times 2 gives 10. The mail ending in 3 matches neither
    // payment, so this one remains.
    CHECK(Manager<PaymentHistory>().mPayOrders == std::vector<float>{4.99f});
    // The ticket is found by the 1700 between the dash and the colon; the text after the colon
    // does not matter.
    CHECK(vip.mVipMovieTickets.empty());
    CHECK(vip.mHonorCardCheckTimestamp.empty());
    CHECK(cards.DistinguishedMonthCardRewardIndexes == 1 << 2);

    // Without the check nothing is recorded.
    box.DeleteEmail(*Mail("LocalDMC:3"), false);
    // The value is still 4 from the deletion above; a recorded LocalDMC:3 would have added 8.
    CHECK(cards.DistinguishedMonthCardRewardIndexes == 1 << 2);
}

TEST_CASE("a notice is shown once for its text, and an update hint is not remembered across runs") {
    NewPlayer game;
    Mailbox& box = Running<Mailbox>();
    RefreshWatch refresh("BACK_END_REFRESH");
    // A notice of type 0 is held, its text is saved, and one refresh is sent.
    box.CheckNotice(MakeNotice("Maintenance at noon", 0));
    CHECK(box.NoticeInfo()->msg() == "Maintenance at noon");
    CHECK(Manager<MenuMarks>().mNoticeMsg_ == "Maintenance at noon");
    CHECK(refresh.Texts().size() == 1);

    box.mNotice_ = nullptr;  // as in a new run, where only the saved text remains
    // The saved text alone is enough to suppress the notice, even though the box holds none.
    box.CheckNotice(MakeNotice("Maintenance at noon", 0));
    CHECK(box.NoticeInfo() == nullptr);

    box.CheckNotice(MakeNotice("For you alone", 1));
    CHECK(box.NoticeInfo() == nullptr);

    box.CheckNotice(MakeNotice("Version 2 is out", 3));
    // The hint leaves the saved text as it was, so a later run can show the hint again.
    CHECK(Manager<MenuMarks>().mNoticeMsg_ == "Maintenance at noon");
    box.CheckNotice(MakeNotice("Version 2 is out", 3));
    // The two refreshes are those of the maintenance notice and the first hint; repeating the hint
    // adds none.
    CHECK(refresh.Texts().size() == 2);

    // A notice with no text must still clear the flag, or it would remain marked as waiting to be
    // shown.
    box.mNotice_ = MakeNotice("", 0);
    box.mIsDirtyNotice_ = true;
    box.RefreshNotice();
    CHECK_FALSE(box.mIsDirtyNotice_);

    // A forced update bars play; it is shown once, as the others are.
    box.CheckNotice(MakeNotice("Please update", 2));
    // The flag shows that the notice is waiting; play is barred once RefreshNotice has handled it.
    REQUIRE(box.mIsDirtyNotice_);
    box.RefreshNotice();
    CHECK_FALSE(*SessionFlags::IsCanPlay);
    CHECK_FALSE(box.mIsDirtyNotice_);
}

TEST_CASE("a change to the device's own mail is told to the red dots on the next frame") {
    NewPlayer game;
    RefreshWatch tips("RefreshMailTips");
    Running<Mailbox>().LocalEmailList().push_back(Mail("LocalReward2"));
    // Nothing is sent within the call that changes the list, so the check must come before any
    // frame is stepped.
    CHECK(tips.Texts().empty());
    game.Step(2);
    CHECK(tips.Texts().size() == 1);
}

TEST_CASE("the mail service is asked by form, and a failed answer is none") {
    NewPlayer game;
    TestHttpServer server;
    std::string form;
    // The handler keeps the app id and the raw body, so that one comparison covers both parts of
    // the request.
    server.Post("/api/Email/getMultiEmailInfo", [&](const httplib::Request& request, httplib::Response& response) {
        form = request.get_param_value("appid") + "|" + request.body;
        response.set_content("[]", "application/json");
    });
    server.Post("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    server.Start();
    // The address must point to the test server before the request goes out.
    NetSettings::Current().mailRoot = server.Url();

    // The outer optional tells whether the callback has run, the inner one whether it brought an
    // answer. One level could not tell a failed request from one still waiting.
    std::optional<std::optional<std::string>> answer;
    Running<Mailbox>().PostHttpRequest([&](std::optional<std::string> text) { answer = std::move(text); });
    REQUIRE(game.RunUntil([&] { return answer.has_value(); }));
    CHECK(*answer == "[]");
    CHECK(form == "10099|lid=4&uid=2d94b6e1c07f358a9e42d1b0f6c3a875");

    // Without the reset, the next wait would end at once on the first answer.
    answer.reset();
    facets::CurrentManager().StartRoutine(Mailbox::PostRequest(
        server.Url("/broken"), {{"a", "b"}}, [&](std::optional<std::string> text) { answer = std::move(text); }, 10));
    REQUIRE(game.RunUntil([&] { return answer.has_value(); }));
    // Status 500 still runs the callback, but with an empty inner value.
    CHECK_FALSE(answer->has_value());
}
