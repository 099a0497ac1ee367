/*
 * Keeps the client's data sets in step with the server by polling with a list of version numbers.
 * InitTimedRefreshInfo seeds the versions and allows polling, Update counts down to Execute, and
 * OnReply passes each set whose version differs to HandleDataTcp. A set whose window is open is
 * not applied but asked for again by GetSingleTimedRefreshInfo once the window has closed. The
 * versions live in mNeedRefreshInfoesDic_, and the cached text that a poll sends has to be rebuilt
 * whenever they change.
 */
#include "game/sync/refresh/TimedRefreshInfoManager.h"

#include <nlohmann/json.hpp>

#include "data/items/ItemData.h"
#include "framework/json/Json.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/session/DelayedActions.h"
#include "game/session/NetConnecting.h"
#include "game/session/SceneTransitions.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/LoginNotes.h"
#include "game/sync/LoginState.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/ServerSync.h"
#include "game/sync/ShareReply.h"
#include "game/sync/TimedEventChecks.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEnd.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "save/files/UuidArchiveData.h"
#include "services/sdk/KeloSdk.h"

namespace {

// Gives the bare flag of the event checks a name. The calls below pass it negated, and so hand
// over false.
constexpr bool kAutoPop = true;
/// A reply's interval below this is no interval.
constexpr uint32_t kMinReplyInterval = 10;
constexpr std::string_view kHomeHub = "UI_Home_Initial";

/// The holiday's own currency is counted by the server: a stack that the player holds takes its count.
void SetHeldCount(ItemType type, int count) {
    // Replaces the count and does not add to it: a stack of 5 with an answer of 12 becomes 12. An
    // item that the player does not hold is not created.
    auto& items = Running<Storage>().mAllItemsDic_;
    if (auto* item = items.TryGet(static_cast<int>(type)); item && *item) (*item)->mCount_ = count;
}

// Protobuf hands out a default record for a message that was not sent, which looks like one full
// of zeros. Null tells the two apart. The pointer leads into the reply and must not be kept beyond
// it.
template <class Record>
const Record* PointerIf(bool present, const Record& record) {
    return present ? &record : nullptr;
}

}  // namespace

void TimedRefreshInfoManager::InitTimedRefreshInfo(const std::string& versionListStr, int refreshIntervalSecond,
                                                   const std::string& remoteConfig) {
    // Without a list nothing is set up: mInitialized_ is left as it was, and until it is true
    // Update does not poll.
    if (versionListStr.empty()) return;
    mCachedVersionListStr_ = versionListStr;
    try {
        const Json versions = json::Parse(versionListStr);
        if (versions.is_object()) {
            for (const auto& [name, value] : versions.items()) {
                // An entry whose value does not read as a whole number is passed over, and the
                // rest are still taken.
                if (const auto version = json::AsLong(value)) mNeedRefreshInfoesDic_[name] = static_cast<int>(*version);
            }
        }
    } catch (const std::exception& error) {
        Log::Warning("InitTimedRefreshInfo: the version list is no JSON: {}", error.what());
    }
    // Reached even when the list could not be parsed. Polling then starts all the same and sends
    // the text as it came.
    mInitialized_ = true;
    mMainRefreshInterval_ = std::max(static_cast<float>(refreshIntervalSecond), kMinRefreshInterval);
    // The listener hears the remote config here at the start, and later through the
    // TRI_RemoteConfig set.
    if (const auto& listener = *OnRemoteChanged) listener(remoteConfig);
}

// The timer normally starts full, so the next Update polls at once. Only when mIgnoreFirstExecute_
// is set does it start at zero, and the exchange clears the flag so that this happens once. At an
// interval of 60 seconds, that one start waits the full 60.
void TimedRefreshInfoManager::StartOrResume() {
    mPaused_ = false;
    // After the splash the login has only just fetched everything: the first poll can wait.
    mTimer_ = std::exchange(mIgnoreFirstExecute_, false) ? 0.f : mMainRefreshInterval_;
}

void TimedRefreshInfoManager::Update() {
    if (mPaused_ || !mInitialized_) return;
    mTimer_ += Time::RealDelta();
    if (mTimer_ < mMainRefreshInterval_) return;
    // Set back to zero and not to the remainder, so a long frame delays the next poll and does not
    // bring on several in a row.
    mTimer_ = 0.f;
    // A poll skipped before the login has completed waits for the next interval.
    if (HasManager() && Manager<LoginState>().mLoginSuccess_) Execute();
}

void TimedRefreshInfoManager::Execute() {
    if (!*SessionFlags::IsUseTcp) return;
    // The answer comes later, when this manager may be gone; the handle then tests false and the
    // reply is dropped.
    const Handle<TimedRefreshInfoManager> self(this);
    Server().GetTimedRefreshDatas(mCachedVersionListStr_, [self](const Reply* reply) {
        if (self) self->OnReply(reply, false);
    });
}

void TimedRefreshInfoManager::GetSingleTimedRefreshInfo(const std::string& dataName, ReplyHandler action,
                                                        bool callDefaultHandleFunc) {
    // A set that has no stored version is not asked for, and then `action` is not called either.
    if (!mNeedRefreshInfoesDic_.contains(dataName)) return;
    Json versions = Json::object();
    // The request names this one set, with -1 in place of its version. The stored version stays as
    // it is until the reply is handled.
    json::Put(versions, dataName, -1);
    const Handle<TimedRefreshInfoManager> self(this);
    Server().GetTimedRefreshDatas(json::Compact(versions), [self, action, callDefaultHandleFunc](const Reply* reply) {
        // The default handling goes first, so `action` finds the data already applied, unless an
        // open window held them back. `action` also runs with a null reply after a failure, and
        // even if the manager is gone.
        if (reply && callDefaultHandleFunc && self) self->OnReply(reply, true);
        if (action) action(reply);
    });
}

// Must follow any change to the stored versions, or the next poll would still report the old ones.
void TimedRefreshInfoManager::RefreshCachedVersionListStr() {
    Json versions = Json::object();
    for (const auto& [name, version] : mNeedRefreshInfoesDic_) json::Put(versions, name, version);
    mCachedVersionListStr_ = json::Compact(versions);
}

// Takes the replies to polls and to single requests alike. `single` marks a set that was asked for
// by name: it is handled even if its version is already stored, and the blocked mark is not looked
// at.
void TimedRefreshInfoManager::OnReply(const Reply* reply, bool single) {
    if (!reply) return;
    if (!single && reply->isblocked()) ForceLogout();
    // An answer of 0 or 9 leaves the interval alone; 120 in place of 60 is taken over. The running
    // timer is not reset, so the new length already holds for the current wait.
    if (reply->timedfreshintevalsecond() >= kMinReplyInterval &&
        reply->timedfreshintevalsecond() != static_cast<uint32_t>(mMainRefreshInterval_)) {
        mMainRefreshInterval_ = static_cast<float>(reply->timedfreshintevalsecond());
    }
    if (!HasManager()) return;
    LoginNotes& notes = Manager<LoginNotes>();
    // These two notes come with each reply, whether or not a set has changed, and so are read
    // before the count of changes ends the method. Windows are told only when a value differs.
    if (reply->hastwittercode() != notes.mHasTwitterCode_) {
        notes.mHasTwitterCode_ = reply->hastwittercode();
        UI_Manager::Refresh("TwitterCodeChange");
    }
    if (reply->feedbackhint() != notes.mFeedBackHintV_) {
        notes.mFeedBackHintV_ = reply->feedbackhint();
        UI_Manager::Refresh("RefreshMailTips");
    }
    if (reply->changeddatacount() == 0) return;

    Json versions;
    try {
        versions = json::Parse(reply->versionliststr());
    } catch (const std::exception& error) {
        Log::Warning("kpz====[TimedRefreshInfoManager] the version list is no JSON: {}", error.what());
        // Leaving here keeps the stored versions and the cached text, so the next poll asks with
        // the same versions again.
        return;
    }
    if (!versions.is_object()) return;
    for (const auto& [name, value] : versions.items()) {
        const auto version = json::AsLong(value);
        if (!version) continue;
        const int* stored = mNeedRefreshInfoesDic_.TryGet(name);
        // Any difference counts, a lower number too: with 4 stored, 4 is skipped while 5 and 3 are
        // handled. A name without a stored version is handled as well. A single request must get
        // past this test, because a set held back by an open window has already had its version
        // stored when it is asked for again.
        if (!single && stored && *stored == static_cast<int>(*version)) continue;
        // Stored whether the set is applied now or held until a window closes, so later polls do
        // not bring the same version again.
        mNeedRefreshInfoesDic_[name] = static_cast<int>(*version);
        HandleDataTcp(name, *reply);
    }
    // Once after the loop is enough, as the text is built from the whole dictionary.
    RefreshCachedVersionListStr();
}

// Ends the session and goes back to the splash. The stored ids are wiped first, then polling
// stops, and the connection and the requests are reset before the scene changes.
void TimedRefreshInfoManager::ForceLogout() {
    if (HasManager()) {
        Manager<NetConnecting>().PopUpNetConnectingUI(false, false);
        UuidArchiveData& uuid = Manager<ServerSync>().UuidData();
        uuid._Platform_CN.clear();
        uuid._IsHadOpenID_CN.clear();
        // Writes the emptied ids out; clearing them in memory alone would leave the old ones in
        // the file.
        uuid.Save();
    }
    // Keeps Update from polling over the connection that is closed next.
    Pause();
    if (const auto tcp = PlaneTcpMgr::GetInstance()) {
        tcp->Disconnect();
        tcp->Reset();
    }
    Server().Reset();
    // The flag is static and would otherwise keep its value through the return to the splash.
    LoginState::HasRequestLogin = false;
    if (KeloSdk::Instance().IsLogin()) KeloSdk::Instance().Logout();
    // The routine is started on BackEnd and not here, so its run does not hang on this manager.
    if (const auto backEnd = BackEnd::GetInstance()) backEnd->StartRoutine(SceneTransitions::GoSplash());
}

// Either runs `steps` before returning or drops them for good; they are never stored. Callers rely
// on this, as their steps refer to a reply that lives only for the length of the call.
void TimedRefreshInfoManager::ApplyUnlessOpen(std::string_view window, std::string_view dataSet,
                                              const std::function<void()>& steps) {
    const auto windows = UI_Manager::GetInstance();
    const Handle<Node> open = windows ? windows->GetWindow(window) : Handle<Node>();
    // Without a window manager the handle is empty too, and the set is applied at once.
    if (!open) return steps();
    // The open window changes what the set holds (its tokens bought and spent, its exchanges, draws and claims), and
    // the server's answer then is newer than this reply: once the window has closed the set is asked for again, not
    // this reply applied. Of the replies held meanwhile, only the last asks.
    const int held = ++mHeldSets_[std::string(dataSet)];
    // Each held reply keeps its own number. If two come while the window is open they carry 1 and
    // 2, and the counter stands at 2 when it closes, so only the second one asks. The name is
    // copied into a string because the view may not outlive the wait.
    StartRoutine(WaitWindomCloseAndDoCallback(open, [this, held, set = std::string(dataSet)] {
        if (held == mHeldSets_[set]) GetSingleTimedRefreshInfo(set);
    }));
}

// The parameters are taken by value so that they live in the routine's own frame across the waits;
// references could dangle after the first one.
Routine TimedRefreshInfoManager::WaitWindomCloseAndDoCallback(Handle<Node> window, std::function<void()> callback) {
    // Without a window there is still a wait of one frame, so the callback does not run straight
    // away in either case.
    if (!window) co_await NextFrame();
    while (window) co_await NextFrame();
    // The managers may have gone during the wait, and the callback needs them.
    if (callback && HasManager()) callback();
}

// Finds the keeper of a set by its name and hands it that part of the reply. Sets whose window can
// change them go through `later` with the name of that window; the others are applied at once.
void TimedRefreshInfoManager::HandleDataTcp(const std::string& dataName, const Reply& reply) {
    auto later = [this, &dataName, &reply](std::string_view window, auto steps) {
        // The reply is captured by reference, which holds only because ApplyUnlessOpen never keeps
        // the steps. Should they ever be put off, the reply would have to be copied.
        ApplyUnlessOpen(window, dataName, [&reply, steps] { steps(reply); });
    };
    using R = const Reply&;
    if (dataName == TRI_BattlePassNew) {
        later("UI_Token", [](R r) {
            Running<TimedEventChecks>().CheckBattlePassConfigs(ShareAll(r.battlepassconfigs()));
            Running<PersonMerge>().CheckBattlePassData(r.battlepassdata());
        });
    } else if (dataName == TRI_BattlePass) {
        later("UI_Token", [](R r) {
            Running<PersonMerge>().CheckBattlePassConfig(ShareOne(r.has_battlepassconfig(), r.battlepassconfig()));
        });
    } else if (dataName == TRI_HomePlayerData) {
        // The hub's windows change the base while it is open, a run started or a deck laid out.
        later(kHomeHub, [](R r) {
            Running<HomelandSync>().CheckHomelandPlayer(
                ShareOne(r.has_homelandplayerconfig(), r.homelandplayerconfig()));
        });
        // Sent even when the open hub has held the data back, so a listener may still find the old
        // ones.
        UI_Manager::Refresh("TimeRefreshHomePlayer_Updata");
    } else if (dataName == TRI_VantorExchange) {
        // Goes without `later`: an open store is closed and opened again around the new list.
        RefreshVantorExchange(reply);
    } else if (dataName == TRI_Christmas) {
        later("UI_Holiday_Christmas", [](R r) {
            // The count is set within the held steps, so an open window keeps its own count until
            // it closes. The other holidays and the lotto do the same.
            SetHeldCount(ItemType::eChristmasStocking, r.christmasitemsnum());
            Running<TimedEventChecks>().CheckChristmasDatas(ShareAll(r.christmasdatas()), !kAutoPop);
        });
    } else if (dataName == TRI_SpringFestival) {
        later("UI_Holiday_ChineseNewYear", [](R r) {
            SetHeldCount(ItemType::eLantern, r.springfestivalitemsnum());
            Running<TimedEventChecks>().CheckSpringFestivalDatas(ShareAll(r.springfestivaldatas()), !kAutoPop);
        });
    } else if (dataName == TRI_Anniversary) {
        later("UI_Holiday_FirstBirthday", [](R r) {
            SetHeldCount(ItemType::eCake, r.anniversaryitemsnum());
            Running<TimedEventChecks>().CheckAnniversaryDatas(ShareAll(r.anniversarydatas()), !kAutoPop);
        });
    } else if (dataName == TRI_EpicLotto) {
        later("UI_OfferGift_LootEpic", [](R r) {
            SetHeldCount(ItemType::eLottoTicket, r.epiclottoitemsnum());
            Running<TimedEventChecks>().CheckEpicLottoDatas(ShareAll(r.epiclottodatas()), !kAutoPop);
        });
    } else if (dataName == TRI_TrialField) {
        later("UI_ProvingGround_Main", [](R r) {
            Running<TimedEventChecks>().CheckTrialFieldConfig(ShareAll(r.trialfieldconfig()));
            // Null when the reply carries the config but no data of the player.
            Running<PersonMerge>().CheckTrialFieldData(PointerIf(r.has_trialfielddata(), r.trialfielddata()));
        });
    } else if (dataName == TRI_LuckChest) {
        later("UI_LuckyChest_New", [](R r) {
            Running<TimedEventChecks>().CheckLuckChestConfigs(ShareAll(r.luckychestconfig30s()), !kAutoPop);
        });
    } else if (dataName == TRI_UserDifferentGift) {
        later("UI_OfferGift_FlashSale",
              [](R r) { Running<OfferLists>().CheckUserDifferentGifts(ShareAll(r.alluserdifferentgifts())); });
    } else if (dataName == TRI_GemWheel) {
        later("UI_GemWheel", [](R r) {
            TimedEventChecks& events = Running<TimedEventChecks>();
            // The single config is checked with null first, then the player's data, then the list
            // of configs.
            events.CheckGemWheelConfig(nullptr);
            Running<PersonMerge>().CheckGemWheelData(r.gemwheeldata());
            events.CheckGemWheelConfigs(ShareAll(r.gemwheelconfigs()));
        });
    } else if (dataName == TRI_DiceActivity) {
        later("UI_FlyingCheckers", [](R r) {
            // The player's data go before the configs here, as they do for the hit ball and the
            // forging; the battle passes and the trial field take the configs first.
            Running<PersonMerge>().CheckDiceData(PointerIf(r.has_dicedata(), r.dicedata()));
            Running<TimedEventChecks>().CheckDiceConfigs(ShareAll(r.diceconfigdatas()));
        });
    } else if (dataName == TRI_LuckyEpicbox) {
        later("UI_MainShop_ChestEquip_Claim", [](R r) {
            Running<TimedEventChecks>().CheckLuckyEpicBoxData(ShareOne(r.has_luckyepicboxdata(), r.luckyepicboxdata()),
                                                              !kAutoPop);
        });
    } else if (dataName == TRI_CustomGift) {
        later("UI_OfferGift_Custom",
              [](R r) { Running<TimedEventChecks>().CheckCustomGifts(ShareAll(r.customgifts())); });
    } else if (dataName == TRI_TotalPay) {
        later("UI_OfferGift_TotalPay_New",
              [](R r) { Running<TimedEventChecks>().CheckTotalPayDatas(ShareAll(r.totalpays()), !kAutoPop); });
    } else if (dataName == TRI_Rebate) {
        later("UI_Consumer_Rebate", [](R r) {
            Running<TimedEventChecks>().CheckGemCarnivalDatas(ShareAll(r.gemcarnivaldatas()), !kAutoPop);
        });
    } else if (dataName == TRI_HitBall) {
        later("UI_BattingMaster", [](R r) {
            Manager<HitBallPass>().CheckHitBallData(
                PointerIf(r.has_hitballbattlepassdata(), r.hitballbattlepassdata()));
            Running<TimedEventChecks>().CheckHitBallBattlePassConfigs(ShareAll(r.hitballbattlepassconfigs()));
        });
    } else if (dataName == TRI_HomeLandBattlePass) {
        later("UI_HomeBattlePass", [](R r) {
            Running<HomelandSync>().CheckHomeLandBattlePassConfigs(ShareAll(r.homelandbattlepassconfigs()));
            Manager<HomelandPass>().CheckHomeLandBattlePassData(
                PointerIf(r.has_homelandbattlepassdata(), r.homelandbattlepassdata()));
        });
    } else if (dataName == TRI_Forging_Tow) {
        later("UI_Forging_Activities", [](R r) {
            Running<OfferLists>().CheckForgingTwoActivityData(ShareOne(r.has_forgingtwodata(), r.forgingtwodata()));
            Running<TimedEventChecks>().CheckForgingTwoCongfigs(ShareAll(r.forgingtwoconfigarray()));
        });
    } else if (dataName == TRI_DynamicOffer) {
        later("UI_DynamicOffer", [](R r) { Running<OfferLists>().CheckDynamicOffers(ShareAll(r.dynamicoffers())); });
    } else if (dataName == TRI_Activity) {
        // No window guards this set or those below it, so they take effect even while their
        // windows are open.
        Running<ActivitySchedule>().CheckActivities(ShareAll(reply.activity()));
    } else if (dataName == TRI_DailyGift) {
        Running<OfferLists>().CheckDailyGifts(ShareAll(reply.alldailygifts()));
    } else if (dataName == TRI_FeedbackHint) {
        // OnReply has already taken over this hint from the same reply. What this branch adds is
        // the refresh, which goes out even if the value did not change.
        Manager<LoginNotes>().mFeedBackHintV_ = reply.feedbackhint();
        UI_Manager::Refresh("RefreshMailTips");
    } else if (dataName == TRI_HorseRaceLamp) {
        // Nothing is read from the reply; the listeners are only told to check for themselves.
        UI_Manager::Refresh("CheckHorseRaceLamp");
    } else if (dataName == TRI_RemoteConfig) {
        if (const auto& listener = *OnRemoteChanged) listener(reply.remoteconfigdatastr());
    } else {
        // Nothing is applied for a name without a branch. OnReply has stored its version all the
        // same, so it comes up again only with another version.
        Log::Info("kpz====[TimedRefreshInfoManager] UnHandleData {}", dataName);
    }
}

// Closes the store, puts in the new list and then opens the store again, so that it is never open
// over a list being replaced.
void TimedRefreshInfoManager::RefreshVantorExchange(const Reply& reply) {
    const auto windows = UI_Manager::GetInstance();
    constexpr std::string_view kStore = "UI_VantorToken_ExchangeStore";
    // Removing the store also tells whether it was open, which decides if it is opened again
    // below.
    const bool storeWasOpen = windows && windows->RemoveWindowByName(kStore);
    // What they show may be gone from the new list.
    for (const std::string_view name : {"UI_Material_Popup", "UI_Equip_Popup", "UI_PlayerInfo"}) {
        if (windows && windows->IsWindowExist(name)) windows->RemoveWindowByName(name);
    }
    Running<OfferLists>().CheckVantorExchangeList(ShareAll(reply.vantorexchangelist()));
    if (storeWasOpen && windows) windows->CreateAndAddWindowByName(kStore, UILayer::kPopUp);
    // Comes after the list is in place, so those who listen read the new one.
    UI_Manager::Refresh("TimeRefreshVantorExchangeList");
}

// Asks for one set anew when the server's clock reaches the given time in milliseconds. The name
// is copied into the event, since the caller's string may be gone by then.
void RegisterRefreshAt(const std::string& eventName, uint64_t serverMillis, const std::string& dataSet) {
    Manager<DelayedActions>().RegisterTimeEvent(eventName, static_cast<int64_t>(serverMillis), [dataSet] {
        // The manager is looked up when the event fires, not when it is registered, as it may have
        // gone or been replaced in between. If the set has no stored version at that moment, no
        // request is sent.
        if (const auto manager = TimedRefreshInfoManager::GetInstance())
            manager->GetSingleTimedRefreshInfo(dataSet, {}, true);
    });
}
