/*
 * Puts mails into the server's box, lets the game pull them, and then reads, claims and deletes
 * them through the mail window or, in one case, through the mail requests alone. Cases begin with
 * the fixture's Send, since the window's rows are built from what the game has already pulled.
 * Where a claim must happen once, a counter of served requests is set up before the tap and
 * compared afterwards together with the wallet. The last case measures the window's layout with
 * two mails and again with a full box.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include <fmt/format.h>

#include "backend/ledger/Mailbox.h"
#include "backend/store/Database.h"
#include "engine/core/base/Format.h"
#include "engine/core/runtime/Engine.h"
#include "framework/localization/Localizer.h"
#include "game/session/Calendar.h"
#include "game/state/Wallet.h"
#include "game/sync/Mailbox.h"
#include "game/sync/Tips.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEndEnvelope.h"
#include "ops/mail/MailOps.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/Screenshot.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "support/client/ServerStore.h"
#include "ui/mail/Panel_Mail_InboxSAComponent.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/session/UI_Date_Update.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

namespace {

// In milliseconds, the unit of Calendar::GetTimeStamp(true), from which the mails' start and end
// times are made.
constexpr int64_t kHour = 3'600'000;

/// The player on the play page, with mail waiting on the game's own server.
struct WithMail : PlayPageFixture {
    /// Puts the mails in the server's box, and lets the game find them as its own check does.
    void Send(const std::vector<Email>& mails) {
        {
            // The inner block closes the store before the game is asked to pull.
            backend::Database store(ServerStore());
            backend::Mailbox box(store, BackEndEnvelope::UUID());
            for (const Email& mail : mails) box.Send(mail);
        }
        PlaneTcpMgr::PullEmails();
        // The size is that of the whole box, mails from an earlier Send included, so the wait asks
        // for at least as many mails as were sent now and not for an exact number.
        REQUIRE(game.RunUntil([&] { return Running<Mailbox>().NetEmails().size() >= mails.size(); }, 10));
    }
    void OpenMail() {
        // The mail button is reached by unfolding the menu first; the pauses let the menu and then
        // the window settle before anything in them is tapped or measured.
        OpenPage();
        game.Tap("Btn_Unfold");
        game.RunSeconds(0.5);
        game.Tap("Btn_Mail");
        game.WaitFor("UI_Mail");
        game.RunSeconds(1);
    }
    // The life of the mail is in milliseconds and may be negative, which makes a mail that has
    // already ended. With 0 gems no rewards are set at all, so it is a text mail unless the caller
    // adds goods to it.
    static Email Mail(std::string id, std::string title, uint32_t gems, int64_t lasts) {
        Email mail;
        mail.set_id(std::move(id));
        mail.set_title(std::move(title));
        // The title is read back from the mail because the parameter has been moved from by now.
        mail.set_desc("From the hangar crew: " + mail.title() + ".");
        mail.set_starttime(static_cast<uint64_t>(Calendar::GetTimeStamp(true)));
        mail.set_endtime(static_cast<uint64_t>(Calendar::GetTimeStamp(true) + lasts));
        if (gems > 0) mail.mutable_rewards()->set_diamond(gems);
        return mail;
    }
    static bool Shown(std::string_view name) { return !Journey::FindAll(name).empty(); }
    /// The rows of the list, by title.
    static std::vector<std::string> Rows() {
        std::vector<std::string> titles;
        for (const auto& row : Journey::FindAll("Mail_Item")) {
            // A row with no mail bound to it is passed over, so spare rows do not count as mails.
            if (const auto cell = row->GetComponent<Mail_ItemSAComponent>(); cell && cell->mEmail_)
                titles.push_back(cell->mEmail_->title());
        }
        return titles;
    }
};

}  // namespace

TEST_CASE_FIXTURE(WithMail,
                  "claiming all mail, tapped twice in one frame, shows its goods once, and a text mail is gone when it "
                  "has been read") {
    // One mail lasts seven days, and two last a minute less than four hours. Of these the note
    // carries no goods, which makes it the text mail of the case.
    Send({Mail("gems", "Gems for you", 100, 7 * (24 * kHour)), Mail("note", "A note", 0, 4 * kHour - 60'000),
          Mail("soon", "Soon gone", 5, 4 * kHour - 60'000)});
    const int gems = Running<Wallet>().DiamondCount();
    OpenMail();
    CHECK(Rows().size() == 3);
    // With 3 hours and 59 minutes left the countdown names the 3 whole hours, and the 59 minutes
    // to spare keep that number steady while the test runs. The text is built from the localized
    // pieces, as the row shows it.
    const std::string threeHours = Format(Localizer::Get("Mail_Countdown"), Format(Tips::GetShowText(24), 3));
    // A mail's day is the year, the month and the day, which no reader of any language takes for another day.
    const std::chrono::year_month_day today(Calendar::TimestampToDateTime(Calendar::GetTimeStamp(true)).Date());
    const std::string received = fmt::format("{:04}-{:02}-{:02}", static_cast<int>(today.year()),
                                             static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
    for (const auto& row : Journey::FindAll("Mail_Item")) {
        const auto cell = row->GetComponent<Mail_ItemSAComponent>();
        // The seven-day mail shows an empty countdown; the two shorter ones show their hours.
        CHECK(cell->Text_Countdown->GetText() == (cell->mEmail_->id() == "gems" ? "" : threeHours));
        CHECK(cell->Text_ReceiveTime->GetText() == received);
    }
    Screenshot().Keep("Mail_Inbox");

    // Two taps in one frame claim once.
    const ServedRequests claims(PlaneTcp::GetEmailReward);
    game.ClaimTwiceInOneFrame("Btn_ClaimAll");
    Screenshot().Keep("Mail_ClaimAll");
    // Two entries, one for each mail with goods. The note adds none, and a second claim must not
    // add its own.
    CHECK(UI_Manager::Find<UI_GotItem>()->Shown().size() == 2);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(2);
    // 100 gems and 5 gems, credited once. Were both taps to count, the wallet would have grown by
    // 210.
    CHECK(Running<Wallet>().DiamondCount() == gems + 105);
    CHECK(claims.Count() == 1);

    // The text mail, opened and closed, leaves the list; the claimed ones stay, read.
    game.RunSeconds(0.5);
    for (const auto& row : Journey::FindAll("Mail_Item")) {
        const auto cell = row->GetComponent<Mail_ItemSAComponent>();
        // The row is found by its mail's id and its button clicked directly, since all rows bear
        // the same node name.
        if (cell->mEmail_->id() == "note") cell->contentBtn->OnClick();
    }
    game.RunSeconds(0.5);
    CHECK(game.Read("Panel_Mail_Text/Text_TMP_Title") == "A note");
    Screenshot().Keep("Mail_Text");
    game.Tap("Panel_Mail_Text/Btn_Close");
    game.RunSeconds(1);
    CHECK(Rows() == std::vector<std::string>{"Gems for you", "Soon gone"});
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(
    WithMail,
    "a mail's goods are claimed in its panel once for two taps, and an expired one shows only Delete, which "
    "works") {
    // Ends one hour before it starts, so it has expired on arrival. It still carries 900 gold,
    // which lets the case show that deleting it pays nothing out.
    Email expired = Mail("late", "Too late", 0, -kHour);
    expired.mutable_rewards()->set_gold(900);
    Email gift = Mail("gold", "Gold", 0, 48 * kHour);
    gift.mutable_rewards()->set_gold(250);
    Send({gift, expired});
    // Clicks the row whose mail has this id and gives the panel half a second to open.
    const auto open = [&](std::string_view id) {
        for (const auto& row : Journey::FindAll("Mail_Item")) {
            const auto cell = row->GetComponent<Mail_ItemSAComponent>();
            if (cell->mEmail_->id() == id) cell->contentBtn->OnClick();
        }
        game.RunSeconds(0.5);
    };
    OpenMail();
    CHECK(game.Read("Mail_Item/Text_Countdown").size() > 0);

    open("late");
    CHECK(Shown("Panel_Mail_Reward/Btn_Delete_Reward"));
    CHECK_FALSE(Shown("Panel_Mail_Reward/Btn_Claim"));
    Screenshot().Keep("Mail_Expired");
    // Read before the deletion, and used again as the base for the gift claimed later.
    const int gold = Running<Wallet>().GoldCount();
    game.Tap("Panel_Mail_Reward/Btn_Delete_Reward");
    game.RunSeconds(1);
    CHECK_FALSE(Shown("Panel_Mail_Reward"));
    CHECK(Rows() == std::vector<std::string>{"Gold"});
    CHECK(Running<Wallet>().GoldCount() == gold);

    open("gold");
    CHECK_FALSE(Shown("Panel_Mail_Reward/Btn_Delete_Reward"));
    Screenshot().Keep("Mail_Reward");
    // Two taps in one frame claim once.
    const ServedRequests claims(PlaneTcp::GetEmailReward);
    game.TapTwiceInOneFrame("Panel_Mail_Reward/Btn_Claim");
    game.WaitFor("UI_GotItem");
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(2);
    // The gift's 250 gold is added once; two claims would have made it 500.
    CHECK(Running<Wallet>().GoldCount() == gold + 250);
    CHECK(claims.Count() == 1);
    // The panel stays open after the claim, and its Claim button has given way to Delete.
    CHECK(Shown("Panel_Mail_Reward/Btn_Delete_Reward"));
    CHECK_FALSE(Shown("Panel_Mail_Reward/Btn_Claim"));
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(WithMail,
                  "mail claimed as the game starts over from the splash can be claimed once the game is back") {
    Send({Mail("gems", "Gems for you", 100, 7 * (24 * kHour))});
    // The window that restarts the game is opened beforehand, so that the claim and the click on
    // its button can follow each other with no frame in between.
    const auto restart = UI_Manager::Open<UI_Date_Update>(UILayer::kTopMost);
    REQUIRE(restart);
    game.RunSeconds(0.5);
    const ServedRequests claims(PlaneTcp::GetEmailReward);
    // The claim waits for the next frame to leave, and the new day's restart in this one drops it with the link.
    PlaneTcp::MailOps::NewGetEmailReword({"gems"}, nullptr, false);
    restart->GetNode().FindDescendant("Btn_Date_Update")->GetComponent<Button>()->OnClick();
    // First the menu must be left. Without this wait the next one could be met at once by the old
    // menu, before the restart had begun.
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() != "Scene_MainMenu"; }, 10));
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    game.RunSeconds(3);
    // The dropped claim never reached the server, so the single request counted at the end is the
    // second claim.
    REQUIRE(claims.Count() == 0);

    int answered = 0;
    // The same mail is claimed again, which works only if the lost claim has not left it marked as
    // under way. A failed answer adds 0, so only a successful one ends the wait.
    PlaneTcp::MailOps::NewGetEmailReword(
        {"gems"}, [&answered](bool success, auto&&...) { answered += success; }, false);
    CHECK(game.RunUntil([&] { return answered == 1; }, 10));
    CHECK(claims.Count() == 1);
}

TEST_CASE_FIXTURE(WithMail,
                  "the mail box stands as tall as its mails, and claim-all looks able only while goods wait") {
    Send({Mail("gems", "Gems for you", 100, 7 * (24 * kHour)), Mail("more", "More gems", 20, 7 * (24 * kHour))});
    OpenMail();
    // This and the next two are functions and not values because the layout changes during the
    // case, and each check must measure it anew.
    const auto panel = [] { return UiRect::Of(*Journey::FindAll("UI_Mail/Panel").front()).ScreenRect(); };
    const auto well = [] { return UiRect::Of(*Journey::FindAll("Mail_ItemList").front()).ScreenRect(); };
    const auto lowestRow = [] {
        // Starts from the largest float so that the first row with a mail replaces it. Screen y
        // grows upwards, so the smallest y is the lowest row.
        float lowest = std::numeric_limits<float>::max();
        for (const auto& row : Journey::FindAll("Mail_Item")) {
            if (row->GetComponent<Mail_ItemSAComponent>()->mEmail_)
                lowest = std::min(lowest, UiRect::Of(*row).ScreenRect().y);
        }
        return lowest;
    };
    // Two mails: the list keeps room for three, and no more; the window is no taller than that.
    const float row = UiRect::Of(*Journey::FindAll("Mail_Item").front()).ScreenRect().height;
    // Beneath the second row there is room for one more row and 22 units besides. The tolerance is
    // relative, about five percent.
    CHECK(lowestRow() - well().y == doctest::Approx(row + 10 + 12).epsilon(0.05));
    // 1080 is the height that the panel reaches with a full box at the end of the case.
    CHECK(panel().height < 1080.f);
    // Kept by reference for a second look after the claim, and therefore valid only while this
    // window stands; the window is removed further down.
    Node& claimAll = *Journey::FindAll("UI_Mail/Btn_ClaimAll").front();
    CHECK(button_look::LooksAbleToAct(claimAll));
    // Nothing read yet, so nothing to delete: claim-all stands at the foot and the list reaches down to it, with no
    // empty band where the other button would be.
    const auto top = [](const char* button) {
        // A rectangle's y is its lower edge, so y plus height is the top. The gap between list and
        // button is then the list's y less this value.
        const Rect rect = UiRect::Of(*Journey::FindAll(button).front()).ScreenRect();
        return rect.y + rect.height;
    };
    CHECK_FALSE(Shown("UI_Mail/Btn_DeleteAll"));
    CHECK(well().y - top("UI_Mail/Btn_ClaimAll") == doctest::Approx(16.f).epsilon(0.05));

    // Once their goods are taken, the mails stay listed, read, and claim-all stays but has nothing left to take.
    game.Tap("Btn_ClaimAll");
    game.WaitFor("UI_GotItem");
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(2);
    REQUIRE(Rows().size() == 2);
    CHECK(Shown("UI_Mail/Btn_DeleteAll"));
    if (Shown("UI_Mail/Btn_ClaimAll")) CHECK_FALSE(button_look::LooksAbleToAct(claimAll));
    // The delete stands over claim-all, and the list over both.
    CHECK(well().y - top("UI_Mail/Btn_DeleteAll") == doctest::Approx(16.f).epsilon(0.05));
    // The lower edge of the delete button lies above the top of claim-all, so the two do not
    // overlap.
    CHECK(UiRect::Of(*Journey::FindAll("UI_Mail/Btn_DeleteAll").front()).ScreenRect().y > top("UI_Mail/Btn_ClaimAll"));

    // A full box fills the window's whole height, and the list scrolls.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Mail", true);
    game.RunSeconds(1);
    std::vector<Email> many;
    // The ids m0 to m7 differ from each other and from the two mails already there, which makes
    // ten mails in the box.
    for (int mail = 0; mail < 8; ++mail) many.push_back(Mail(fmt::format("m{}", mail), "Gems", 5, 7 * (24 * kHour)));
    Send(many);
    // The play page is already open, so the way to the mail is walked here from the unfolding,
    // without OpenPage.
    game.Tap("Btn_Unfold");
    game.RunSeconds(0.5);
    game.Tap("Btn_Mail");
    game.WaitFor("UI_Mail");
    game.RunSeconds(1);
    CHECK(panel().height == doctest::Approx(1080.f));
    Screenshot().Keep("Mail_Full");
}
