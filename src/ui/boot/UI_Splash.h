#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "services/sdk/KeloSdk.h"

class GameManager;

/// The window of the splash scene. It takes the game from the boot window, or from a return to the splash, through
/// the game data, the tables, the server's notice, the connection and the login, into the menu or, for a player
/// who has never finished it, into the first battle. A tip changes every 2 s above a loading bar.
class UI_Splash final : public UI_WindowBase {
public:
    static constexpr const char* kMenuScene = "Scene_MainMenu";
    /// Seconds of unscaled time that the connection may take before the sequence starts again.
    static constexpr double kConnectWaitSeconds = 40;
    /// Seconds without a link, while the login is awaited, before the player is told.
    static constexpr double kLoginLinkDownSeconds = 10;
    /// The text of the error window when the login has not gone through.
    static constexpr std::string_view kLoginFailedText = "服务器连接失败，请重试。";
    static constexpr int kNoServerTip = 168;
    static constexpr int kConnectingTip = 172;

    void Init() override;
    void Update() override;

    /// The whole sequence, after that many seconds of real time. It may start itself again from the beginning.
    Routine DoPreloadLogic(float waitSeconds);
    void ShowGameTips();
    void CheckNotch();
    static void ShowLog(std::string_view text);

    static inline PerRun<bool> IsExist;

    /// Asks the HTTP back end whether the server is stopped. No answer offers the question again.
    static void QueryStopServerNotice();

    // The game data, by the bundle manager: its version, its query and its download.
    Routine CheckGameDataVersion();
    Routine QueryGameData();
    Routine DoUpdateGameData();

    // The sign-in screen of the edition for China, which holds the sequence until the start button.
    static constexpr std::string_view kTermsTip = "勾选下方服务协议，即可开始游戏";
    static constexpr std::string_view kGuestPlatform = "anonymous";
    /// Decides whether the player counts as signed in, asks the platform for a sign-in when not, and wires the screen.
    void LoadLoginInfo();
    /// The start button: with the terms ticked and an account, the sequence; else a new sign-in.
    void DoStartGameInCNLogic();
    void LoginCallback(KeloSdk::SnsEventType kind, int id);
    void OnPrivacyAccept(bool accepted);
    /// The platform's real-name check, as an age in years; below 1 not verified.
    void ReceiveIdCardVerifiedResultCallBack(int age);
    /// A sign-out from inside the game: back to the splash, on an owner that outlives the manager.
    static void StartGoSplash();
    static Routine GoSplash();
    bool IsLoggedIn() const { return mIsLogin_; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void StartCNLogin();
    void SwitchLogin();
    static void RestartIdCardVerify();
    void OnDisposed() override;
    Routine DoDelayInit();
    static Routine TearDownPreviousPlay();
    /// Each step of the sequence, to the platform's analytics and to the log.
    static void TrackPreload(int step);

    Routine WaitStopServerNotice();
    /// Leaves mConnected_ false when the sequence is to start again instead.
    Routine ConnectServer();
    Routine WaitLogin();
    Routine WaitLoginAnswer();
    static void Reconnect();
    static void RetryLogin();
    Routine ShowUpdatePrompts();
    Routine EnterNextScene();
    static Routine LoadMenu();
    Routine EnterFirstBattle();
    static void RequestFirstEnter();
    void RestartPreload(float waitSeconds);

    View<Slider> PB_Preload{this, "PB_Preload"};
    View<Text> Text_TMP_Tips{this, "Text_TMP_Tips"};
    View<Node> Text_Download{this, "Text_Download"};
    View<Node> Text_Downloaded{this, "Text_Downloaded"};
    View<Node> Login_CN{this, "Login_CN"};
    View<Node> Panel_LoginCN{this, "Login_CN/Panel_LoginCN"};
    View<Text> Text_TMP_CN{this, "Login_CN/Panel_LoginCN/Text_TMP_CN"};
    View<Button> Btn_Start{this, "Login_CN/Btn_Start"};
    View<Button> Btn_Login_Switch{this, "Login_CN/Btn_Login_Switch"};
    View<Toggle> Btn_Terms{this, "Login_CN/Terms/Btn_Terms"};
    View<Text> Text_Terms{this, "Login_CN/Terms/Text_Terms"};
    View<Button> Btn_User{this, "Login_CN/Terms/Btn_User"};
    View<Button> Btn_Policy{this, "Login_CN/Terms/Btn_Policy"};
    View<Button> Btn_12Plus{this, "Login_CN/Terms/Btn_12Plus"};

    /// Seconds since the tip last changed.
    float mTimer_ = 0.f;
    Handle<GameManager> mGm_;
    bool mConnected_ = false;
    bool mIsLogin_ = false;
    ListenerId mLoginListener_ = ListenerId::eNone;
    ListenerId mPrivacyListener_ = ListenerId::eNone;
    ListenerId mIdCardListener_ = ListenerId::eNone;
    static inline PerRun<ListenerId> sLogoutListener_{ListenerId::eNone};
};
