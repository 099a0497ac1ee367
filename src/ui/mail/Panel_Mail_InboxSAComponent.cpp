/*
 * Builds the mail list from one template row and keeps it in step with the shared Mailbox. A
 * rebuild destroys the old rows, copies the template for each mail that is listed, and then sets
 * the buttons, their places and the window's height, in that order, because the last two depend on
 * which buttons are shown. Server replies go into the Mailbox first and cause a rebuild after
 * that, since the rows are made from the Mailbox alone. A row holds its mail by shared pointer and
 * hands a tap to whichever mail window is open at that moment.
 */
#include "ui/mail/Panel_Mail_InboxSAComponent.h"

#include <algorithm>

#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/layout/LineLayout.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/sync/Mailbox.h"
#include "game/sync/Tips.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Announcements.pb.h"
#include "ui/mail/UI_Mail.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kDaysTip = 23;
constexpr int kHoursTip = 24;
constexpr int kMinutesTip = 25;
constexpr int kDeleteFailedTip = 42;
constexpr std::string_view kExpired = "已过期";
// With 999 ms or less to go, the division by 1000 in ShowCountDown would give 0 seconds, so that
// counts as expired already.
constexpr int64_t kExpiredMillis = 999;

/// A read mail that never held goods is done with, and not listed.
bool IsListed(const Email& mail) {
    // A read mail that came with goods stays listed even after they are taken, because has_rewards
    // does not ask whether they were claimed.
    return !(mail.ischecked() && !mail.has_rewards());
}

// The first group makes an open inbox rebuild its rows, so the Mailbox must be up to date before
// this is called.
void Refreshed() {
    UI_Manager::Refresh("RefreshMailList");
    UI_Manager::Refresh("RefreshMailTips");
}

}  // namespace

void Mail_ItemSAComponent::Init(std::shared_ptr<Email> email) {
    // The label's text serves as the pattern for the count-down. It has to be read before Load,
    // which writes the finished count-down over it.
    const auto localized = Text_Countdown->GetComponent<LocalizerUITextGUI>();
    endTimerStr = localized ? localized->GetLocalizeredText() : Text_Countdown->GetText();
    mEmail_ = std::move(email);
    Load();
}

void Mail_ItemSAComponent::Load() {
    if (!mEmail_) return;
    mHasAttachment_ = RewardSets::IsHaveAttachment(*mEmail_);
    Text_ReceiveTime->SetText(GetDateTime(mEmail_->starttime()));
    Text_TMP_MailTitle->SetText(mEmail_->title());
    ShowCountDown();
    if (mEmail_->ischecked()) {
        Icon_Notice_Null.SetActive(true);
        Icon_Notice_Text.SetActive(false);
        Icon_Notice_Reward.SetActive(false);
        Mark_Hint_Mail.SetActive(false);
    } else {
        Icon_Notice_Reward.SetActive(mHasAttachment_);
        Icon_Notice_Text.SetActive(!mHasAttachment_);
        Mark_Hint_Mail.SetActive(true);
    }
    // The exchange yields false on the first Load only, so the tap is bound once however often
    // Load runs. The handler reads mEmail_ when it is tapped and needs no new binding for another
    // mail.
    if (std::exchange(mClickBound_, true)) return;
    contentBtn->OnClick.Add(this, [this] {
        const auto found = UI_Manager::Find<UI_Mail>();
        if (found && mEmail_) found->ShowEmail(mEmail_, mHasAttachment_);
    });
}

void Mail_ItemSAComponent::Update() {
    // The count-down moves on by the minute at most; once a second is often enough.
    if (mEmail_ && Time::FrameCount() % 60 == 0) ShowCountDown();
}

// Needs mEmail_ to be set; both callers check it first. Between the two limits the time left goes
// into the pattern: 7,300,000 ms become 7300 seconds, which FormatTimeDHM shows as 2 hours.
void Mail_ItemSAComponent::ShowCountDown() {
    // The cast keeps the subtraction signed, so a mail past its end gives a negative number
    // instead of a huge one.
    const int64_t remaining = static_cast<int64_t>(mEmail_->endtime()) - Calendar::GetTimeStamp(true);
    if (remaining >= kNoCountDownMillis) {
        Text_Countdown->SetText({});
    } else if (remaining <= kExpiredMillis) {
        Text_Countdown->SetText(Localizer::Get(kExpired));
    } else {
        Text_Countdown->SetText(Format(endTimerStr, FormatTimeDHM(remaining / 1000)));
    }
}

std::string Mail_ItemSAComponent::GetDateTime(uint64_t milliseconds) {
    return Calendar::MailDayText(static_cast<int64_t>(milliseconds));
}

// Rounds down to the largest unit that fits: 90000 seconds give 1 day, 7199 give 1 hour, 59 give 0
// minutes.
std::string Mail_ItemSAComponent::FormatTimeDHM(int64_t seconds) {
    if (seconds <= 0) return Format(Tips::GetShowText(kMinutesTip), 0);
    if (seconds >= 86400) return Format(Tips::GetShowText(kDaysTip), seconds / 86400);
    if (seconds / 3600 >= 1) return Format(Tips::GetShowText(kHoursTip), seconds / 3600);
    return Format(Tips::GetShowText(kMinutesTip), seconds / 60);
}

void Mail_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Mail_ItemSAComponent:]{}", text);
}

void Panel_Mail_InboxSAComponent::OnStart() {
    // Must be read before the template is moved out of the list below, or the rows would go to the
    // wrong parent.
    root = Mail_Item->GetNode().Parent();
    // The pop-up's frame: this panel lies in its Body.
    if (const Handle<Node> body = GetNode().Parent()) {
        if (const Handle<Node> frame = body->Parent()) mPanel_ = frame->GetComponent<UiRect>();
    }
    // Measured before the first InitScrollView, as FitToRows changes the frame's height and later
    // readings would lower the limit. A frame of 1000 with a list of 700 gives mAround_ 300.
    if (mPanel_) {
        mTallest_ = mPanel_->Height();
        // What the window keeps beside its list: the title above, the buttons below and the margins of both.
        mAround_ = mTallest_ - UiRect::Of(Mail_ItemList->GetNode()).Height();
    }
    // In the layout delete-all stands one step above claim-all, so its own height is the step.
    // StackButtons may set it to 0, hence the reading before the first build.
    mButtonStep_ = UiRect::Of(Btn_DeleteAll->GetNode()).AnchoredPosition().y;
    // Kept beside the rows, so that clearing them keeps it.
    Mail_Item.SetActive(false);
    Mail_Item->GetNode().SetParent(GetNode(), Keep::eLocal);
    InitScrollView();
    UI_Manager::Listen(this, "RefreshMailList", [this] { InitScrollView(); });
    Btn_Back->OnClick.Add(this, [] { UI_Mail::Leave(); });
    Btn_ClaimAll->OnClick.Add(this, [this] { GetAllMailRewards(); });
    Btn_DeleteAll->OnClick.Add(this, [this] {
        // Hidden at once, so that a second tap cannot send the request again while the first is
        // under way. A failed reply brings it back.
        Btn_DeleteAll.SetActive(false);
        DeleteAllEmails();
    });
}

void Panel_Mail_InboxSAComponent::InitScrollView() {
    // The scroll view stays off while the rows are exchanged, and EnableListNextFrame turns it on
    // again a frame later.
    Mail_ItemList->SetEnabled(false);
    if (root) {
        for (const Handle<Node>& row : root->Children()) row->Destroy();
    }
    const SharedList<Email>& mails = Running<Mailbox>().Emails();
    // One read mail with nothing left to take is enough to show the button; a read mail whose
    // goods are still unclaimed does not count.
    const bool deletable = std::ranges::any_of(
        mails, [](const auto& mail) { return mail->ischecked() && (!mail->has_rewards() || mail->isrewardgotten()); });
    Btn_DeleteAll.SetActive(deletable);
    Text_NoMail.SetActive(mails.empty());
    bool claimable = false;
    bool unclaimed = false;
    int rows = 0;
    for (const auto& mail : mails) {
        if (!IsListed(*mail)) continue;
        const Handle<Node> row = Instantiate(Mail_Item->GetNode(), root);
        // The template itself is switched off, so its copy has to be switched on.
        row->SetActive(true);
        row->SetLocalPosition(Vec3(0.f));
        row->SetLocalScale(Vec3(1.f));
        row->GetComponent<Mail_ItemSAComponent>()->Init(mail);
        ++rows;
        const bool attached = RewardSets::IsHaveAttachment(*mail);
        claimable = claimable || attached;
        unclaimed = unclaimed || (attached && !mail->isrewardgotten());
    }
    Btn_ClaimAll.SetActive(claimable);
    // Goods already taken still count for the button, whose request asks for them all again; it looks able to act
    // only while some are still to take.
    button_look::ShowCanAct(Btn_ClaimAll->GetNode(), unclaimed);
    // Both calls count the active buttons, so they come after both SetActive calls.
    StackButtons();
    FitToRows(rows);
    StartRoutine(EnableListNextFrame(), "EnableList");
}

// With 5 rows of 100, spacing 10 and padding 20, the list needs 20 + 500 + 40 = 560. If mAround_
// is 300, the step 80 and one button is shown, 220 is added, and the frame becomes 780 or
// mTallest_, whichever is less. Without a frame or a root the height stays as it is.
void Panel_Mail_InboxSAComponent::FitToRows(int rows) {
    if (!mPanel_ || !root) return;
    const auto column = root->GetComponent<ColumnLayout>();
    const float row = UiRect::Of(Mail_Item->GetNode()).Height();
    const float spacing = column ? column->Spacing() : 0.f;
    const float padding = column ? column->Padding().top + column->Padding().bottom : 0.f;
    const int shown = std::max(rows, kLeastRows);
    const float list = padding + static_cast<float>(shown) * row + static_cast<float>(shown - 1) * spacing;
    const float around = mAround_ - static_cast<float>(2 - ButtonsShown()) * mButtonStep_;
    mPanel_->SetHeight(std::min(mTallest_, list + around));
}

// Asks for each button's own flag, not for its parents', so the count holds even while the panel
// is hidden.
int Panel_Mail_InboxSAComponent::ButtonsShown() const {
    return static_cast<int>(Btn_DeleteAll->GetNode().IsActiveSelf()) +
           static_cast<int>(Btn_ClaimAll->GetNode().IsActiveSelf());
}

// Without claim-all, delete-all drops to the foot. The list's lower edge rises by one step for
// each button shown: 160 for two buttons with a step of 80. Its other edges stay.
void Panel_Mail_InboxSAComponent::StackButtons() {
    UiRect::Of(Btn_DeleteAll->GetNode())
        .SetAnchoredPosition(eAxisY, Btn_ClaimAll->GetNode().IsActiveSelf() ? mButtonStep_ : 0.f);
    UiRect& list = UiRect::Of(Mail_ItemList->GetNode());
    list.SetOffsets(Vec2(list.OffsetMin().x, static_cast<float>(ButtonsShown()) * mButtonStep_), list.OffsetMax());
}

Routine Panel_Mail_InboxSAComponent::EnableListNextFrame() {
    co_await NextFrame();
    // The list may have gone during the frame that was waited for.
    if (Mail_ItemList) Mail_ItemList->SetEnabled(true);
}

void Panel_Mail_InboxSAComponent::Update() {
    // The frame count runs for the whole game, not from the opening of the panel, so the first
    // request can come anywhere within the first 3600 frames.
    if (Time::FrameCount() % kPullFrames != 0) return;
    // The handle lets a late reply still reach the Mailbox when the panel is gone; only the
    // rebuild is left out. An empty reply leaves the rows alone.
    PlaneTcpOp::PullEmailList(nullptr, [inbox = Handle(this)](const SharedList<Email>& mails) {
        if (mails.empty()) return;
        Running<Mailbox>().CheckEmails(mails, false);
        if (inbox) inbox->InitScrollView();
    });
}

void Panel_Mail_InboxSAComponent::GetAllMailRewards() {
    const SharedList<Email>& mails = Running<Mailbox>().Emails();
    PlaneTcp::MailOps::Ids ids;
    for (const auto& mail : mails) {
        if (RewardSets::IsHaveAttachment(*mail)) ids.push_back(mail->id());
    }
    if (ids.empty() || !*SessionFlags::IsUseTcp) return;
    // The reply captures nothing of the panel, so the goods are shown and the Mailbox is updated
    // even after the panel has closed.
    PlaneTcpOp::NewGetEmailReword(
        ids,
        [](bool success, const PlaneTcp::ItemList& items, const PlaneTcp::MailOps::MaybeMails& box) {
            if (!success) return;
            if (!items.empty()) {
                if (const auto shown =
                        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
                    shown->InitWithData(UI_GotItem::Goods(items.begin(), items.end()), true, true, "gem_Mail");
            }
            if (box) Running<Mailbox>().CheckEmails(*box, false);
            Refreshed();
        },
        true);
}

void Panel_Mail_InboxSAComponent::DeleteAllEmails() {
    // Passes nullptr where the panels of a single mail pass their one id. The button is touched
    // only through the handle, as the panel may be gone by then.
    PlaneTcpOp::NewDealEmail(nullptr, [inbox = Handle(this)](bool success, const PlaneTcp::MailOps::MaybeMails& box) {
        if (success && box) {
            Running<Mailbox>().CheckEmails(*box, false);
            return Refreshed();
        }
        if (!success) {
            Running<Tips>().ShowTips(kDeleteFailedTip);
            if (inbox) inbox->Btn_DeleteAll.SetActive(true);
        }
    });
}

void Panel_Mail_InboxSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Panel_Mail_InboxSAComponent:]{}", text);
}

REGISTER_CLASS(Mail_ItemSAComponent, Component);
REGISTER_CLASS(Panel_Mail_InboxSAComponent, Component);
