#include "ui/widgets/session/UI_Notice_Popup.h"

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/input/Input.h"
#include "engine/text/LineBreaks.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Calendar.h"
#include "game/session/GameStart.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/sync/LoginState.h"
#include "game/sync/Tips.h"
#include "net/NetHost.h"
#include "net/backend/BackEndRequests.h"
#include "net/http/BackEndEnvelope.h"
#include "protocol/common/Announcements.pb.h"
#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"
#include "services/sdk/KeloSdk.h"
#include "ui/boot/UI_Splash.h"
#include "ui/tips/UI_Tips_Network_Error.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

enum NoticeType : uint32_t { eMessage = 0, eServerStopped = 1, eForcedUpdate = 2, eOptionalUpdate = 3 };

constexpr int kForcedUpdateText = 45;
constexpr int kCopiedTip = 44;
/// Past every window that the manager has numbered, and the thousand that may yet open after this one.
constexpr int kAboveEveryWindow = 1001;
/// The count-down is written once a second at 60 frames.
constexpr int64_t kCountdownFrames = 60;

/// The id that the player quotes to the support: the account's, else this device's.
std::string PlayerId() {
    if (!BackEndEnvelope::UUID().empty()) return BackEndEnvelope::UUID();
    if (HasManager()) {
        const auto& archive = Manager<PlayerArchive>().mUuidData_;
        if (archive && !archive->LoginUUID().empty()) return archive->LoginUUID();
    }
    return BackEndEnvelope::Md5Encrypt(NetHost::Current().GetConfig(NetHost::Config::eDeviceUuid), false);
}

}  // namespace

void UI_Notice_Popup::Init(const Notice& notice) {
    mNotice = std::make_shared<Notice>(notice);
    mContent_ = notice.msg();
    if (notice.type() == eForcedUpdate && mContent_.empty()) mContent_ = Tips::GetShowText(kForcedUpdateText);
    switch (notice.type()) {
        case eMessage:
            isRegisterBackKeyControl = true;
            break;
        case eServerStopped:
            SetShowID(PlayerId());
            break;
        case eForcedUpdate:
            mConfirmAction_ = [this] { CheckUpdate(); };
            isRegisterBackKeyControl = false;
            break;
        case eOptionalUpdate:
            mConfirmAction_ = [this] { CheckUpdate(); };
            break;
        default:
            break;
    }
}

void UI_Notice_Popup::Init(const std::string& text, bool canClose, bool showId) {
    mContent_ = text;
    mHasCloseChoice_ = true;
    mCanClose_ = canClose;
    isRegisterBackKeyControl = canClose;
    if (showId) SetShowID(BackEndEnvelope::UUID());
}

void UI_Notice_Popup::Init(const std::string& text, std::function<void()> action) {
    mContent_ = text;
    isRegisterBackKeyControl = false;
    isShowConfirm = true;
    mHasCloseChoice_ = true;
    mCanClose_ = false;
    mConfirmAction_ = std::move(action);
}

void UI_Notice_Popup::SetShowID(const std::string& id) {
    mWillShowID_ = id;
    isShowUid = !id.empty();
}

void UI_Notice_Popup::ShowCountdown() {
    mShowCountdown_ = *LoginState::BlackExpiredTime != 0;
}

void UI_Notice_Popup::Init() {
    // A maintenance, ban or update notice must never be covered by a window that opens after it.
    if (const auto canvas = GetComponent<Canvas>()) {
        canvas->SetMode(CanvasMode::eOverlay);
        canvas->SetSortingOrder(UI_Manager::GetInstance()->GetWindowsSortingOrder() + kAboveEveryWindow);
    }
    Text_Content->SetText(mContent_);
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    if (isRegisterBackKeyControl) BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });
    if (mHasCloseChoice_) Btn_Close.SetActive(mCanClose_);

    Btn_Copy.SetActive(isShowUid);
    Text_UID.SetActive(isShowUid);
    // The version says what it is, as the settings' line does.
    const std::string version = HasManager() ? Manager<RemoteSettings>().AppVersion() : std::string();
    Text_Version->SetText(version.empty() ? std::string() : Localizer::Get("Settings_Version") + " " + version);
    Btn_Copy->OnClick.Add(this, [this] { Copy(); });
    if (!mWillShowID_.empty()) {
        // The id alone would read as a stray code: a line above it says whose it is.
        // An id is one word, on a line of its own.
        Text_UID->SetText(Localizer::Get("Notice_PlayerId") + "\n" + engine::KeptWhole(mWillShowID_));
        Btn_Copy.SetActive(true);
    }

    Bg_Update.SetActive(isShowConfirm);
    Btn_Confirm.SetActive(isShowConfirm);
    Btn_Confirm->OnClick.Add(this, [this] {
        if (mConfirmAction_) mConfirmAction_();
    });
    Btn_Refresh.SetActive(isShowRefresh);
    Btn_Refresh->OnClick.Add(this, [this] { RefreshAction(); });

    if (mNotice) {
        const uint32_t type = mNotice->type();
        Btn_Close.SetActive(type == eMessage || type == eOptionalUpdate);
        Bg_Update.SetActive(type == eServerStopped || type == eForcedUpdate || type == eOptionalUpdate);
        Btn_Confirm.SetActive(type == eForcedUpdate || type == eOptionalUpdate);
        Btn_Refresh.SetActive(type == eServerStopped);
    }

    mTextTMPUnblockAfter = Text_UnblockAfter->GetText();
    Text_UnblockAfter.SetActive(mShowCountdown_);
    FitPanelToContent();
}

void UI_Notice_Popup::FitPanelToContent() {
    // The panel is laid out for its fullest form: the update banner above the text, the count-down, the id and a
    // button below it. A notice without some of them gives up their room, so that its text does not stand alone in
    // a panel sized for more.
    constexpr float kBannerRoom = 128.f;    // the banner of 120 and its gap, above the text
    constexpr float kButtonRoom = 96.f;     // the confirm or refresh button of 88 and its margin, at the bottom
    constexpr float kCountdownRoom = 48.f;  // the count-down's line, under the text
    constexpr float kTextTopWithBanner = 136.f;
    const auto shown = [](const auto& view) { return view && view->GetNode().IsActiveSelf(); };
    const Handle<Node> panel = GetNode().FindDescendant("Panel");
    if (!panel || !Text_Content) return;
    const float banner = shown(Bg_Update) ? 0.f : kBannerRoom;
    const float button = shown(Btn_Confirm) || shown(Btn_Refresh) ? 0.f : kButtonRoom;
    const float countdown = mShowCountdown_ ? 0.f : kCountdownRoom;
    UiRect& text = UiRect::Of(Text_Content->GetNode());
    UiRect& frame = UiRect::Of(*panel);
    // The text's box keeps no more room than its lines take and a margin above and below them, so that a short
    // notice does not stand in the middle of an empty panel.
    const auto hugText = [&] {
        constexpr float kTextMargin = 32.f;
        const float excess = text.Height() - (Text_Content->Measure(eAxisY).preferred + 2.f * kTextMargin);
        if (excess > 0.f) frame.SetHeight(frame.Height() - excess);
    };
    if (banner + button + countdown == 0.f) {
        hugText();
        return;
    }
    const Vec2 low = text.OffsetMin();
    const Vec2 high = text.OffsetMax();
    text.SetOffsets(Vec2(low.x, low.y - button - countdown),
                    Vec2(high.x, banner > 0.f ? -(kTextTopWithBanner - banner) : high.y));
    for (const Handle<Node>& row : {Handle<Node>(Text_UnblockAfter ? &Text_UnblockAfter->GetNode() : nullptr),
                                    Handle<Node>(Text_UID ? &Text_UID->GetNode() : nullptr),
                                    Handle<Node>(Btn_Copy ? &Btn_Copy->GetNode() : nullptr),
                                    Handle<Node>(Text_Version ? &Text_Version->GetNode() : nullptr)}) {
        if (!row) continue;
        UiRect& rect = UiRect::Of(*row);
        rect.SetAnchoredPosition(eAxisY, rect.AnchoredPosition().y - button);
    }
    frame.SetHeight(frame.Height() - banner - button);
    hugText();
}

void UI_Notice_Popup::Update() {
    if (!mShowCountdown_ || Time::FrameCount() % kCountdownFrames != 0 || *LoginState::BlackExpiredTime == 0) return;
    const auto& calendar = Manager<Calendar>();
    std::string left;
    calendar.GetRemainingTimeStr(static_cast<uint64_t>(*LoginState::BlackExpiredTime), left);
    Text_UnblockAfter->SetText(Format(mTextTMPUnblockAfter, left));
    if (*LoginState::BlackExpiredTime - static_cast<int64_t>(calendar.mSyncTime_) > 0) return;
    // The ban is over: the player may play again, and the login starts anew.
    Text_UnblockAfter.SetActive(false);
    mShowCountdown_ = false;
    LoginState::BlackExpiredTime = 0;
    SessionFlags::IsCanPlay = true;
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
    GameStart::LoginCommon();
}

void UI_Notice_Popup::RefreshAction() {
    if (!mNotice || mNotice->type() != eServerStopped) return;
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
    AskWhetherStopped();
}

void UI_Notice_Popup::AskWhetherStopped() {
    NetHost::Current().ShowConnecting();
    BackEndRequests::GetStopServerNotice([](bool hasNotice, const Notice* notice) {
        NetHost::Current().HideConnecting();
        if (!hasNotice || !notice) {
            // Without an answer the splash would wait unseen: offer the question again.
            const auto error = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Tips_Network_Error>(
                UI_Tips_Network_Error::kName, UILayer::kTopMost);
            if (error) error->SetConformAction(&UI_Splash::QueryStopServerNotice);
            return;
        }
        if (notice->type() == eServerStopped) {
            if (const auto window =
                    UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Notice_Popup>(NAME, UILayer::kTopMost))
                window->Init(*notice);
            return;
        }
        SessionFlags::sIsStopServer_ = false;
    });
}

void UI_Notice_Popup::CloseWindow() {
    if (HasManager()) Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

void UI_Notice_Popup::CheckUpdate() {
    KeloSdk::Instance().CheckUpdate();
}

void UI_Notice_Popup::Copy() {
    const std::string& id = mWillShowID_;
    Input::SetClipboard(id);
    ShowLog("**** copyed " + id);
    Running<Tips>().ShowTips(kCopiedTip, false, {}, true, 1000);
}

void UI_Notice_Popup::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Notice_Popup:]{}", text);
}

void UI_Notice_Popup::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
}

REGISTER_CLASS(UI_Notice_Popup, UI_WindowBase);
