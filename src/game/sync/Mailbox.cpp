/*
 * Joins the server's mail with the mail made on this device, records what a deleted reward mail
 * stood for, and holds one announcement until it is shown. The two sources stay in lists of their
 * own; Emails copies both into a third, which is only as fresh as its last call. Deletions go
 * through every list and save the changed sections at the end. CheckNotice stores a notice and
 * asks for a refresh, and RefreshNotice shows it and clears its mark. The mail service is asked in
 * a routine that answers through a callback.
 */
#include "game/sync/Mailbox.h"

#include "game/session/GameStart.h"
#include "game/session/NoticeWindows.h"

#include <google/protobuf/util/message_differencer.h>

#include "engine/core/runtime/Time.h"
#include "engine/platform/HttpRequest.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/MonthCards.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/VipMails.h"
#include "game/session/Calendar.h"
#include "game/session/DelayedActions.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionFlags.h"
#include "net/NetSettings.h"
#include "protocol/common/Announcements.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "save/sections/offers/RewardSections.h"

namespace {

constexpr std::string_view kMailTips = "RefreshMailTips";
constexpr int kMailServiceSeconds = 10;

enum NoticeType : uint32_t { eInformation = 0, ePersonal = 1, eForcedUpdate = 2, eUpdateHint = 3 };

// Compares every field, not just the id, so two mails that share an id but differ in content are
// different here.
bool Same(const Email& one, const Email& other) {
    return google::protobuf::util::MessageDifferencer::Equals(one, other);
}

/// Removes the first mail equal to this one.
void RemoveFirst(SharedList<Email>& list, const Email& email) {
    const auto found = std::ranges::find_if(list, [&](const auto& held) { return held && Same(*held, email); });
    if (found != list.end()) list.erase(found);
}

/// "LocalMC:5" gives 5; a part that is no count, or a third part, gives none.
std::optional<int> DayOf(const std::string& id) {
    const std::vector<std::string> parts = Split(id, ':');
    if (parts.size() != 2) return std::nullopt;
    const auto day = TryParse<int32_t>(parts[1]);
    // A negative day is refused because RecordCollected turns the day into a shift count.
    return day && *day >= 0 ? day : std::nullopt;
}

/// The part after the first "-" of the id's first ":" part, as a time stamp.
std::optional<uint64_t> StampOf(const std::string& id) {
    // "HonorCardVip-1700:2" is cut to "HonorCardVip-1700" and then gives 1700. An id without "-"
    // gives none.
    const std::vector<std::string> parts = Split(Split(id, ':').front(), '-');
    return parts.size() > 1 ? TryParse<uint64_t>(parts[1]) : std::nullopt;
}

void ShowNoticeWindow(const Notice& notice) {
    Notices().ShowNotice(notice);
}

// Names and values are both encoded, so that a "&" or "=" inside them can't split a field. The map
// sorts by name: lid 4 and uid "a&b" give "lid=4&uid=a%26b".
std::string FormBody(const std::map<std::string, std::string>& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        if (!body.empty()) body += '&';
        body += engine::UrlEncode(name) + '=' + engine::UrlEncode(value);
    }
    return body;
}

}  // namespace

void Mailbox::CheckEmails(const SharedList<Email>& emails, bool add) {
    if (!add) {
        // A list that replaces the held one is taken as it is, in its order and twins and all.
        mEmails_ = emails;
    } else {
        for (const auto& email : emails) {
            // The search covers mails added earlier in this loop too, so twins within one batch
            // are taken once. With C held, a batch of A and B ends as B, A, C.
            const bool isHeld =
                std::ranges::any_of(mEmails_, [&](const auto& held) { return held->id() == email->id(); });
            if (!isHeld) mEmails_.insert(mEmails_.begin(), email);
        }
    }
    mLastCheckEmailFrame = engine::Time::FrameCount();
    UI_Manager::Refresh(kMailTips);
}

const SharedList<Email>& Mailbox::Emails() {
    mAllEmails = mLocalEmails_;
    mAllEmails.insert(mAllEmails.end(), mEmails_.begin(), mEmails_.end());
    return mAllEmails;
}

// The caller changes the list after this returns, so a refresh made right here would still see the
// old contents; hence the delay by a frame.
SharedList<Email>& Mailbox::LocalEmailList() {
    Manager<DelayedActions>().PushActionNextFrame([] { UI_Manager::Refresh(kMailTips); });
    return mLocalEmails_;
}

void Mailbox::AddEmailToViewed(const std::shared_ptr<Email>& email) {
    if (!email || std::ranges::any_of(mViewedEmails_, [&](const auto& held) { return Same(*held, *email); })) return;
    mViewedEmails_.push_back(email);
}

// The prefix of the id decides which record changes; an id with no known prefix, or with a part
// that can't be read, changes nothing. Nothing is written here: the flags in `unsaved` let
// DeleteEmails save once for a whole batch.
void Mailbox::RecordCollected(const std::string& id, Unsaved& unsaved) {
    MonthCards& cards = Manager<MonthCards>();
    VipMails& vip = Manager<VipMails>();
    if (id.starts_with("LocalMC")) {
        if (const auto day = DayOf(id)) {
            // "LocalMC:5" sets bit 5. The remainder keeps the shift below the 32 bits of the mask.
            cards.MonthCardRewardIndexes |= 1 << (*day % 32);
            unsaved.monthCards = true;
        }
    } else if (id.starts_with("LocalDMC")) {
        if (const auto day = DayOf(id)) {
            cards.DistinguishedMonthCardRewardIndexes |= 1 << (*day % 32);
            unsaved.monthCards = true;
        }
    } else if (id.starts_with("LocalReward2")) {
        vip.mIsNeedVipCompensation = false;
        vip.GeneratorVip20MovieTicket();
        unsaved.otherInfo = true;
    } else if (id.starts_with("LocalReward1")) {
        const std::vector<std::string> parts = Split(id, ':');
        const auto count = parts.size() > 2 ? TryParse<int32_t>(parts[2]) : std::nullopt;
        if (!count) return;
        std::vector<float>& orders = Manager<PaymentHistory>().mPayOrders;
        // The id's third part is the reward's count, so the payment is found by working out its
        // reward again. If PayFeedback were 10 and FeedBackRatio 3, a payment of 25 would count as
        // 2 whole steps and match a count of 6.
        const auto paid = std::ranges::find_if(orders, [&](float amount) {
            return static_cast<int>(amount / PaymentHistory::PayFeedback) * PaymentHistory::FeedBackRatio == *count;
        });
        if (paid == orders.end()) return;
        // Only the first match goes, so two payments with the same reward need two collected
        // mails.
        orders.erase(paid);
        unsaved.otherInfo = true;
    } else if (id.starts_with("LocalReward3")) {
        if (const auto stamp = StampOf(id)) vip.mVipMovieTickets.erase(*stamp);
    } else {
        const std::pair<std::string_view, OrderedSet<uint64_t>*> kinds[] = {
            {"DiscountsCardVip", &vip.mDiscountsCardVipGoods},
            {"HonorCardVip", &vip.mHonorCardVipGoods},
            {"CheckDiscountsCardVip", &vip.mDiscountsCardCheckTimestamp},
            {"CheckHonorCardVip", &vip.mHonorCardCheckTimestamp}};
        // Prefixes are matched from the start of the id, so "CheckHonorCardVip" is not taken for
        // "HonorCardVip" and the order of the table doesn't matter.
        for (const auto& [prefix, stamps] : kinds) {
            if (!id.starts_with(prefix)) continue;
            if (const auto stamp = StampOf(id)) stamps->erase(*stamp);
            return;
        }
    }
}

void Mailbox::Save(const Unsaved& unsaved) {
    if (unsaved.monthCards) RewardSections::SaveMonthCardInfo(CurrentArchive(), true);
    if (unsaved.otherInfo) OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
}

// The combined list is searched too because it is not rebuilt until the next Emails call;
// GetEmailIDs would go on naming the mail otherwise. The reference is read again for each list, so
// something outside these lists must own the mail during the call.
void Mailbox::RemoveEverywhere(const Email& email) {
    for (SharedList<Email>* list : {&mEmails_, &mLocalEmails_, &mAllEmails, &mViewedEmails_}) RemoveFirst(*list, email);
}

void Mailbox::DeleteEmail(const Email& email, bool checkLocalMC) {
    if (checkLocalMC) {
        Unsaved unsaved;
        RecordCollected(email.id(), unsaved);
        Save(unsaved);
    }
    RemoveEverywhere(email);
}

// The loop erases from this class's own lists, so `emails` must be a separate list and not a
// reference to one of them. Null entries are skipped.
void Mailbox::DeleteEmails(const SharedList<Email>& emails, bool CheckLocakMC) {
    Unsaved unsaved;
    for (const auto& email : emails) {
        if (!email) continue;
        if (CheckLocakMC) RecordCollected(email->id(), unsaved);
        RemoveEverywhere(*email);
    }
    Save(unsaved);
}

std::vector<std::string> Mailbox::GetEmailIDs() const {
    std::vector<std::string> ids;
    for (const auto& email : mAllEmails) ids.push_back(email->id());
    return ids;
}

// Personal notices and texts already recorded are dropped. What passes is only stored and marked;
// the window waits for RefreshNotice.
void Mailbox::CheckNotice(const std::shared_ptr<Notice>& notice) {
    if (!notice || notice->type() == ePersonal) return;
    std::string& taken = Manager<MenuMarks>().mNoticeMsg_;
    if (!taken.empty() && taken == notice->msg()) return;
    // An update hint's text is not recorded, so a later run can show it again. Within this run the
    // comparison with the held notice below stops a repeat.
    if (notice->type() != eUpdateHint) {
        taken = notice->msg();
        OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    }
    if (mNotice_ && mNotice_->msg() == notice->msg()) return;
    mNotice_ = notice;
    mIsDirtyNotice_ = true;
    UI_Manager::Refresh("BACK_END_REFRESH");
}

void Mailbox::RefreshNotice() {
    // The mark starts out set, so the null check is what covers a call before the first notice.
    if (!mIsDirtyNotice_ || !mNotice_) return;
    // Cleared before a window opens, so a call made while it opens finds nothing left to show. An
    // information notice without text also uses up its mark here, with no window.
    mIsDirtyNotice_ = false;
    switch (mNotice_->type()) {
        case eInformation:
            if (!mNotice_->msg().empty()) ShowNoticeWindow(*mNotice_);
            break;
        case eForcedUpdate:
            // The game stops here: the player is to update before playing again.
            GameStart::Logout();
            Manager<PlayerArchive>().SaveArchiveData();
            *SessionFlags::IsCanPlay = false;
            ShowNoticeWindow(*mNotice_);
            break;
        case eUpdateHint:
            ShowNoticeWindow(*mNotice_);
            Manager<MenuMarks>().mLastUpdateTipTimestamp = Calendar::GetTimeStamp(false);
            break;
        default:
            break;
    }
}

// The form has fields, so this goes out as a post. The current manager runs the routine, and the
// call returns before the answer is there.
void Mailbox::PostHttpRequest(TextCallback callback) {
    const NetSettings& settings = NetSettings::Current();
    std::map<std::string, std::string> form{{"uid", settings.mailClientId}, {"lid", "4"}};
    std::string url = fmt::format("{}/api/Email/getMultiEmailInfo?appid={}", settings.mailRoot, settings.mailAppId);
    facets::CurrentManager().StartRoutine(
        PostRequest(std::move(url), std::move(form), std::move(callback), kMailServiceSeconds), "PostRequest");
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle at the first wait.
Routine Mailbox::PostRequest(std::string url, std::map<std::string, std::string> form, TextCallback callback,
                             int timeoutSecond) {
    engine::HttpOptions options{.url = std::move(url), .timeoutSeconds = static_cast<double>(timeoutSecond)};
    if (!form.empty()) {
        options.method = engine::HttpMethod::ePost;
        options.headers["Content-Type"] = "application/x-www-form-urlencoded";
        options.body = FormBody(form);
    }
    const auto request = engine::HttpRequest::Send(std::move(options));
    co_await request->Done();
    co_await NextFrame();
    if (!callback) co_return;
    // Any status but 200 counts as a failure, even another success code such as 204.
    if (request->Succeeded() && request->Status() == 200) {
        callback(request->Body());
    } else {
        callback(std::nullopt);
    }
}
