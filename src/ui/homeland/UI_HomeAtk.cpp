/*
 * Runs the raid window: four tabs with the targets, the raids to revenge, the season's board and
 * the defence log, and the start of a raid. OnTab switches the panel and calls that tab's refresh,
 * which draws from records kept outside the window or asks the server for them first. OnStartGame
 * checks the chosen target and gets its base, then startATK books the raid with the server and
 * hands over to the battle. The target list, the selection and the search's cool-down live in
 * HomelandStanding and so outlast the window. Replies may come after the window has gone, so their
 * handlers test a handle before touching it.
 */
#include "ui/homeland/UI_HomeAtk.h"

#include <algorithm>

#include "data/Tables.h"
#include "data/items/BaseItemData.h"
#include "data/items/ItemData.h"
#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/RandomSource.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/payments/MonthCards.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/RankingRelay.h"
#include "game/sync/Rankings.h"
#include "game/sync/Tips.h"
#include "net/NetHost.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "tables/ComputerBase.h"
#include "tables/ComputerBaseTier.h"
#include "tables/Item.h"
#include "ui/homeland/HomeBaseView.h"
#include "ui/homeland/HomeRaidRows.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/loading/UI_Loading_Home.h"
#include "ui/ranking/RankRows.h"
#include "ui/widgets/cells/RankShowDataItem.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr int kFreeRaidsADay = 3;
// A paid raid is refused at this stamina or less: 4 is too little, 5 is enough.
constexpr int kLowStamina = 4;
constexpr int kLowStaminaTip = 29;
constexpr int kNotAvailableTip = 180;
constexpr int kBoardPage = 100;
// The index of a player without a place. It lies above kShownPlaces, so RefreshSelfInfo writes the
// text for being beyond the board.
constexpr int kNotOnBoard = 1000;
constexpr int kShownPlaces = 100;
// The player's own entry is put at the end only while the list holds at most this many: a list of
// 98 takes it as the 99th, a list of 99 stays as it is.
constexpr size_t kMostAppended = 98;
constexpr int kDecks = 3;
constexpr int kBoosterSlots = 4;
constexpr int64_t kAiBoosterMillis = int64_t{8} * 3600 * 1000;
// Uuids are searched for this exact text, so its spelling is part of the data and must stay as it
// is.
constexpr std::string_view kComputerMark = "_dummuy";
// The links of a computer's base: platforms, four cannons a deck, guardians, boosters.
constexpr int kFirstCannonLink = 3;
constexpr int kFirstGuardianLink = 15;
constexpr int kFirstBoosterLink = 18;
constexpr int kFirstPlatformId = 110'000'001;
constexpr int kFirstGuardianId = 112'000'001;
// An item id is built from table, row and a last part: table 110, row 2 and last part 1 give
// 110,002,001. The first ids above are row 0 of tables 110 and 112, each with last part 1.
constexpr int kIdsPerRow = 1000;
constexpr int kIdsPerTable = 1'000'000;

void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

void DestroyChildren(const View<Node>& holder) {
    if (!holder) return;
    for (const Handle<Node>& child : holder->Children()) child->Destroy();
}

bool IsComputer(const std::string& uuid) {
    return uuid.find(kComputerMark) != std::string::npos;
}

std::vector<bool> FlagsOf(const HomelandAttackInformation& record) {
    return {record.defeatarray().begin(), record.defeatarray().end()};
}

HomelandStanding& Standing() {
    return Manager<HomelandStanding>();
}

}  // namespace

void UI_HomeAtk::ShowLog(std::string_view text) const {
    Log::Info("[ UI_HomeAtk:]{0}", text);
}

void UI_HomeAtk::Init() {
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { Close(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        Manager<CurrentBattle>().IsClickResponse = false;
        Close();
    });
    // The order here sets the index that OnTab, RefreshPanel and mRefreshPanelIndex_ use: 0
    // targets, 1 revenge, 2 season, 3 defence.
    const View<Toggle>* tabs[] = {&Btn_Atk, &Btn_CounterAtk, &Btn_Season, &Btn_Defense};
    for (int index = 0; index < 4; ++index)
        if (*tabs[index]) (*tabs[index])->OnValueChanged.Add(this, [this, index](bool on) { OnTab(index, on); });
    if (Btn_ContinueSearch) Btn_ContinueSearch->OnClick.Add(this, [this] { OnContinueSearch(); });
    if (Btn_StartGame) Btn_StartGame->OnClick.Add(this, [this] { OnStartGame(true); });
    if (Btn_StartGame_Free) Btn_StartGame_Free->OnClick.Add(this, [this] { OnStartGame(false); });
    if (Btn_RankMe) Btn_RankMe->OnClick.Add(this, [this] { OnRankMe(); });
    ShowIf(Btn_Reward, false);
    ShowIf(CD, false);
    // The three templates are hidden because they serve as the sources that the rows are copied
    // from, not as rows.
    for (const View<Node>* templ : {&Attackable_Player, &Counterattack_Player, &Defense_Player}) ShowIf(*templ, false);
    // A raid on the base heard while the logs are open shows in them at once.
    Listen(HomelandSync::kBaseRaided, [this] {
        if (mClickIndex_ == 1) RefreshCounterAtkUI();
        if (mClickIndex_ == 3) RefreshDefenseUI();
    });
    // The tab's handler runs once, whether or not its toggle was on already.
    if (mRefreshPanelIndex_ >= 0 && mRefreshPanelIndex_ < 4 && *tabs[mRefreshPanelIndex_]) {
        (*tabs[mRefreshPanelIndex_])->SetOn(true);
        OnTab(mRefreshPanelIndex_, true);
    }
}

void UI_HomeAtk::OnTab(int index, bool on) {
    // A toggle also reports being switched off, which is of no interest here. The test for the
    // same index makes a repeated call harmless, as when Init switches the toggle on and then
    // calls this itself.
    if (!on || index == mClickIndex_) return;
    // Set before RefreshPanel, which shows the panel of mClickIndex_.
    mClickIndex_ = index;
    RefreshPanel();
    const int raids = Manager<HomelandRecord>().mHLFreeEnterGameTimes_;
    ShowIf(Btn_ContinueSearch, index == 0);
    // The two start buttons take turns by the day's count: at 0, 1 or 2 raids the free one shows,
    // from 3 on the paid one.
    ShowIf(Btn_StartGame_Free, index == 0 && raids < kFreeRaidsADay);
    ShowIf(Btn_StartGame, index == 0 && raids >= kFreeRaidsADay);
    switch (index) {
        case 0:
            return RefreshAtkUI();
        case 1:
            return RefreshCounterAtkUI();
        case 2:
            return RefreshSeasonUI();
        default:
            return RefreshDefenseUI();
    }
}

void UI_HomeAtk::RefreshPanel() {
    ShowIf(Atk_PlayID_List, mClickIndex_ == 0);
    ShowIf(CA_PlayID_List, mClickIndex_ == 1);
    ShowIf(Season_Rank, mClickIndex_ == 2);
    ShowIf(D_PlayID_List, mClickIndex_ == 3);
}

// --- The targets ---

void UI_HomeAtk::RefreshAtkUI() {
    ShowIf(Loading, true);
    auto& standing = Standing();
    // The server is asked only while no targets are kept. Otherwise the kept list is drawn again,
    // so going back to this tab shows the same targets.
    if (standing.mHLAttackInfoDic_.empty()) {
        const Handle<UI_HomeAtk> self(this);
        PlaneTcpOp::HomelandQueryList(
            [self](bool ok, int, const auto& players, const auto& scores, const auto& loot, const auto& records) {
                if (self) self->OnList(ok, players, scores, loot, records);
            });
        return;
    }
    ShowIf(Loading, false);
    ClearAtkRows();
    if (standing.mHLAtkListNeedRandom_) {
        // Cleared before the shuffle, so that one search reorders the list once and a later visit
        // to the tab keeps that order.
        standing.mHLAtkListNeedRandom_ = false;
        standing.mHLAttackInfoDic_ = RandomDictionary(standing.mHLAttackInfoDic_);
    }
    ShowAtkRows();
    // An empty uuid asks for the kept selection to be marked, or for the first row to be chosen
    // when there is none.
    RefreshAtkSelectStatus({});
}

void UI_HomeAtk::ClearAtkRows() {
    mAtkObjList_.clear();
    DestroyChildren(Content_AT);
}

void UI_HomeAtk::ShowAtkRows() {
    for (const auto& [uuid, info] : Standing().mHLAttackInfoDic_) {
        // Rows that were really made are counted, so a target whose row fails does not use up a
        // place.
        if (static_cast<int>(mAtkObjList_.size()) >= mDataCount_) break;
        AddAtkRow(info);
    }
}

void UI_HomeAtk::AddAtkRow(const HomelandStanding::HLAttackInfo& info) {
    if (!Attackable_Player || !Content_AT) return;
    const Handle<Node> copy = Instantiate(*Attackable_Player, Handle<Node>(&*Content_AT));
    const auto row = copy->GetComponent<Attackable_PlayerSAComponent>();
    if (!row) return;
    // The tap handler keeps its own copy of the uuid, since info belongs to a list that a new
    // answer or a shuffle replaces while the row may still be there.
    const std::string uuid = info.mUUID_;
    row->InitWith(uuid, info.mScore_, info.mRewards_,
                  info.mHomelandPlayer_ ? info.mHomelandPlayer_->platformarray() : Repeated<HLPlatformConfigData>{},
                  [this, uuid] { RefreshAtkSelectStatus(uuid); });
    mAtkObjList_.push_back(row);
}

void UI_HomeAtk::OnList(bool ok, const std::vector<std::string>& players, const std::vector<int>& scores,
                        const SharedList<RewardItems>& loot, const SharedList<HomelandPlayer>& records) {
    if (!ok) return;
    ShowIf(Loading, false);
    ClearAtkRows();
    auto& standing = Standing();
    // The boosters of computers go with the old targets; ChangePlayerInfor makes new ones for the
    // list that follows.
    standing.ClearHLAttackInfo();
    standing.AllAIBoosters.clear();
    for (size_t i = 0; i < players.size(); ++i) {
        HomelandStanding::HLAttackInfo info;
        info.mUUID_ = players[i];
        // The four lists run in parallel by index. One that is shorter than players gives a score
        // of 0, no loot or an empty record for the rest.
        info.mScore_ = i < scores.size() ? scores[i] : 0;
        if (i < loot.size() && loot[i]) {
            // The most precious kinds first, the set's order among equals.
            info.mRewards_ = RewardSets::ConvertFrom(*loot[i]);
            std::ranges::stable_sort(info.mRewards_, [](const auto& a, const auto& b) {
                return static_cast<int>(a->mBaseItemType_) > static_cast<int>(b->mBaseItemType_);
            });
        }
        // ChangePlayerInfor may overwrite the decks, so it gets a copy and the answer's own record
        // stays untouched. A missing record becomes an empty one, which shows in OnStartGame as a
        // base without platforms.
        info.mHomelandPlayer_ = i < records.size() && records[i] ? std::make_shared<HomelandPlayer>(*records[i])
                                                                 : std::make_shared<HomelandPlayer>();
        // This comes before the target is stored and drawn, as both need the decks that it fills
        // in for a computer.
        ChangePlayerInfor(info);
        standing.AddHLAttackInfo(info);
        // All targets are kept but only the first mDataCount_ are drawn; the others can come up
        // when a search shuffles the list.
        if (static_cast<int>(i) < mDataCount_) AddAtkRow(info);
    }
    RefreshAtkSelectStatus({});
}

UI_HomeAtk::Targets UI_HomeAtk::RandomDictionary(const Targets& targets) {
    std::vector<std::pair<std::string, HomelandStanding::HLAttackInfo>> entries(targets.begin(), targets.end());
    // Seeded by a single draw from the shared source, so the shuffle's many draws are taken from
    // this local one.
    RandomSource draw(Random::Source().NextBits());
    const int n = static_cast<int>(entries.size());
    // Each place in turn swaps with a drawn one, then the map is filled anew in the resulting
    // order. With no entries the loop does not run and the result is empty.
    for (int i = 0; i < n; ++i) std::swap(entries[i], entries[draw.Range(0, n - 1)]);
    Targets shuffled;
    for (auto& [uuid, info] : entries) shuffled[uuid] = std::move(info);
    return shuffled;
}

void UI_HomeAtk::RefreshAtkSelectStatus(const std::string& curSelectPlayerUUID) {
    std::string& selected = Standing().mCurSelectAtkPlayerUUID_;
    for (const auto& row : mAtkObjList_) {
        if (!row) continue;
        // With neither an argument nor a kept selection, the first usable row becomes the
        // selection. This is the one case in which the kept selection is written here; a given
        // uuid only moves the marks.
        if (curSelectPlayerUUID.empty() && selected.empty()) {
            selected = row->Uuid();
            ShowIf(row->Selected_Atk, true);
            break;
        }
        ShowIf(row->Selected_Atk, row->Uuid() == (curSelectPlayerUUID.empty() ? selected : curSelectPlayerUUID));
    }
    // Once the server has booked a raid, choosing another row must not unlock the start buttons.
    if (mStarting_) return;
    if (Btn_StartGame) Btn_StartGame->SetInteractable(true);
    if (Btn_StartGame_Free) Btn_StartGame_Free->SetInteractable(true);
}

void UI_HomeAtk::OnContinueSearch() {
    // RefreshCountDown shows CD exactly while time is left, so its visibility tells whether a
    // search is allowed yet.
    if (CD && CD->IsActiveSelf()) return;
    // Without a kept selection the first row of the new order is chosen. The flag makes
    // RefreshAtkUI shuffle the kept targets; with none kept it asks the server instead.
    Standing().mCurSelectAtkPlayerUUID_.clear();
    Standing().mHLAtkListNeedRandom_ = true;
    RefreshAtkUI();
}

// --- A computer's opponent ---

std::vector<HLCannonConfigData> UI_HomeAtk::GetCannonConfigWithTulp(const std::vector<DataLinkList>& links) {
    std::vector<HLCannonConfigData> slots;
    for (const DataLinkList& link : links) {
        HLCannonConfigData& slot = slots.emplace_back();
        // Table 111, row 7 and a Value(2) of 2 give the item id 111,007,002.
        slot.mutable_cannon()->set_itemid(
            static_cast<uint32_t>(kIdsPerTable * link.table + kIdsPerRow * link.row + link.Value(2)));
        // The table counts battery places from 1, the deck from 0.
        slot.set_equipbatteryindex(link.Value(1) - 1);
    }
    return slots;
}

// Gives a computer's target a base built from the tables, as the number in its uuid and its score
// decide. A player's record is left alone. The score picks one of three difficulties, the number
// picks a layout among that difficulty's, and the layout's links name the platforms, cannons,
// guardians and boosters. The decks go into the record that info shares, the boosters into
// AllAIBoosters under the uuid, from where OnStartGame takes them.
void UI_HomeAtk::ChangePlayerInfor(HomelandStanding::HLAttackInfo& info) {
    const std::string& uuid = info.mUUID_;
    if (!IsComputer(uuid) || !info.mHomelandPlayer_) return;
    try {
        const size_t first = uuid.find('_');
        if (first == std::string::npos) return;
        // The number stands between the first two underscores: "x_37_dummuy" gives "37". With a
        // single underscore the rest of the text is taken, and stoll throws when it does not begin
        // with a number.
        const std::string part = uuid.substr(first + 1, uuid.find('_', first + 1) - first - 1);
        size_t used = 0;
        const int64_t n = std::stoll(part, &used);
        // stoll stops at the first character that is no digit, so "37a" would pass as 37 without
        // this test.
        if (used != part.size()) return;
        // The limits are inclusive: a score equal to the first one is still difficulty 0.
        const int difficulty = info.mScore_ <= Cell(tables::ComputerBaseTier::Score, 0)   ? 0
                               : info.mScore_ <= Cell(tables::ComputerBaseTier::Score, 1) ? 1
                                                                                          : 2;
        const auto tiers = Links(tables::ComputerBaseTier::kTable, difficulty);
        if (tiers.empty()) return;
        // The same opponent always gets the same base.
        const double cube = static_cast<double>(n + 100) * static_cast<double>(n + 100) * static_cast<double>(n + 100);
        // Narrowing to 32 bits can turn the value negative: 1500 gives 1600 cubed, 4,096,000,000,
        // which becomes -198,967,296. The index below therefore adds the list's size before a
        // second remainder: with ten links, -6 becomes 4.
        const auto k = static_cast<int32_t>(static_cast<int64_t>(cube));
        const int layout =
            tiers.at(static_cast<size_t>(((k % static_cast<int32_t>(tiers.size())) + tiers.size()) % tiers.size())).row;
        const auto links = Links(tables::ComputerBase::kTable, layout);
        // The decks are built aside and moved into the record when all three are complete, so a
        // layout that fails halfway leaves the record untouched.
        Repeated<HLPlatformConfigData> decks;
        for (int p = 0; p < kDecks; ++p) {
            HLPlatformConfigData& deck = *decks.Add();
            deck.set_position(p);
            HLPlatformItem& platform = *deck.mutable_platform();
            platform.set_itemid(static_cast<uint32_t>(kFirstPlatformId + kIdsPerRow * links.at(p).row));
            platform.set_count(1);
            platform.set_position(p);
            platform.set_level(1);
            // Each deck has four links of its own: deck 0 takes 3 to 6, deck 1 takes 7 to 10 and
            // deck 2 takes 11 to 14, just before the guardians at 15.
            const auto first = links.begin() + kFirstCannonLink + 4 * static_cast<std::ptrdiff_t>(p);
            for (HLCannonConfigData& slot : GetCannonConfigWithTulp({first, first + 4}))
                *deck.add_hl_cannondata() = std::move(slot);
            const DataLinkList& guardian = links.at(kFirstGuardianLink + p);
            HLBossPlaneItem& boss = *deck.mutable_boss();
            boss.set_itemid(static_cast<uint32_t>(kFirstGuardianId + kIdsPerRow * guardian.row));
            boss.set_count(1);
            boss.set_position(p);
            boss.set_level(guardian.Value(2));
        }
        info.mHomelandPlayer_->clear_platformarray();
        *info.mHomelandPlayer_->mutable_platformarray() = std::move(decks);
        auto& standing = Standing();
        // Boosters once made for this uuid stay, so their end times do not move until OnList
        // clears them.
        if (standing.AllAIBoosters.contains(uuid)) return;

        // What follows link 17 is boosters, and there may be fewer than four: 20 links give two.
        // The loop still makes four slots, and those without a link keep just their index.
        const int boosters = static_cast<int>(links.size()) - kFirstBoosterLink;
        SharedList<HL_BoosterData> slots;
        const auto& kinds = Manager<HomelandBoosters>().GetHLBoosterType();
        for (int i = 0; i < kBoosterSlots; ++i) {
            auto& slot = *slots.emplace_back(std::make_shared<HL_BoosterData>());
            slot.platIndex_ = i;
            if (i >= boosters) continue;
            const int row = links.at(kFirstBoosterLink + i).row;
            slot.mEndTime_ = Calendar::GetTimeStamp(true) + kAiBoosterMillis;
            slot.mData = BaseItemData::CreateBaseItem<ItemData>(tables::Item::kNumber, row);
            // The booster's effect is taken from the first kind that lists this item row; when
            // none does, changeValut keeps its default.
            for (const auto& kind : kinds)
                if (const auto found = kind->mChangeValutDic.find(row); found != kind->mChangeValutDic.end()) {
                    slot.changeValut = found->second;
                    break;
                }
        }
        standing.AllAIBoosters[uuid] = std::move(slots);
        // NOLINTNEXTLINE(bugprone-empty-catch)
    } catch (const std::exception&) {
        // A uuid or a table that does not give a base leaves the record as the server sent it.
    }
}

// --- Starting a raid ---

void UI_HomeAtk::OnStartGame(bool paid) {
    const View<Button>& button = paid ? Btn_StartGame : Btn_StartGame_Free;
    auto& standing = Standing();
    const std::string selected = standing.mCurSelectAtkPlayerUUID_;
    // Another battle's hand-over: the battle on its way is the one paid for.
    if (selected.empty() || battle_hand_over::UnderWay()) return;
    // Locked before any check or request, so that a second tap cannot start another raid. Each way
    // out below that starts none has to unlock the button again; for low stamina WaitShowBuyEnegy
    // does it.
    if (button) button->SetInteractable(false);
    if (paid && Running<Wallet>().mStamina_ <= kLowStamina) {
        Running<Tips>().ShowTips(kLowStaminaTip);
        StartRoutine(WaitShowBuyEnegy(), "WaitShowBuyEnegy");
        return;
    }
    // A computer's base was worked out when the list came, so no query is needed. A computer's
    // uuid that is no longer in the list is asked for like a player's.
    if (IsComputer(selected) && standing.mHLAttackInfoDic_.contains(selected)) {
        const auto& record = standing.mHLAttackInfoDic_.at(selected).mHomelandPlayer_;
        if (!record || record->platformarray().empty()) {
            Running<Tips>().ShowTips(kNotAvailableTip);
            if (button) button->SetInteractable(true);
            return;
        }
        if (const auto found = standing.AllAIBoosters.find(selected); found != standing.AllAIBoosters.end())
            Manager<HomelandBoosters>().mHLOtherBoosterList_ = found->second;
        return startATK(record->platformarray());
    }
    const Handle<UI_HomeAtk> self(this);
    // A player's base is not taken from the list but asked for at the start, and the raid is
    // booked only once it has come.
    PlaneTcpOp::HomelandQueryPlayer(selected,
                                    [self](bool ok, auto layouts, const SharedList<HL_BoosterData>& boosters) {
                                        if (!self) return;
                                        // A target whose base did not come can be raided again with another tap.
                                        if (!ok) {
                                            self->UnlockStart();
                                            return;
                                        }
                                        // The opponent's boosters are replaced only by a full set,
                                        // one entry for each of the four slots.
                                        if (boosters.size() == kBoosterSlots)
                                            Manager<HomelandBoosters>().mHLOtherBoosterList_ = boosters;
                                        self->startATK(layouts ? *layouts : Repeated<HLPlatformConfigData>{});
                                    });
}

void UI_HomeAtk::UnlockStart() {
    if (Btn_StartGame) Btn_StartGame->SetInteractable(true);
    if (Btn_StartGame_Free) Btn_StartGame_Free->SetInteractable(true);
}

void UI_HomeAtk::startATK(const Repeated<HLPlatformConfigData>& layouts) {
    const Handle<UI_HomeAtk> self(this);
    // Taken before the request, so that the raid is booked and recorded for the same target even
    // if the selection changes before the reply.
    const std::string target = Standing().mCurSelectAtkPlayerUUID_;
    PlaneTcpOp::HomelandInvade(
        target, [self, layouts, target](bool ok, bool invaded, const std::string&, int64_t start) {
            // A raid that begins keeps its buttons locked: another tap before the battle would ask for a second.
            if (self && (!ok || invaded)) self->UnlockStart();
            if (!ok) return;
            if (invaded) {
                Running<Tips>().ShowTips(kNotAvailableTip);
                return;
            }
            // The server has booked the raid, its stamina and the day's count with it: its battle comes even when
            // the window has been closed meanwhile.
            if (self) self->mStarting_ = true;
            // Mode, start time, target and decks are all in place before WaitToBattle changes the
            // game state on the next frame.
            Manager<HomelandBoosters>().mHLBattleModeType_ = HomelandBoosters::HLBattleModeType::eAtk;
            Manager<HomelandRaid>().mHLStartGameTime_ = start;
            Manager<HomelandRaid>().mHLTargetUUID_ = target;
            auto& layout = Manager<HomelandLayouts>();
            layout.RefreshHLOtherPlayerPlatformConfigData(layouts);
            // The battle's decks are copied from the opponent's, so the line above must have
            // filled those first.
            layout.mHLInGamePlatformConfigDataDic_ = layout.mHLOtherPlayerPlatformConfigDataDic_;
            HomelandRaid::SetCurrentHomelandMode();
            // The routine runs on the current manager and not on this window, whose closing could
            // end it before the battle comes.
            facets::CurrentManager().StartRoutine(WaitToBattle(), "WaitToBattle");
        });
}

Routine UI_HomeAtk::WaitToBattle() {
    co_await NextFrame();
    // From here on MayShowBase answers no, so a base asked for earlier does not open over the
    // battle.
    Manager<CurrentBattle>().SetGameState(GameState::eReadyPlay);
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

Routine UI_HomeAtk::WaitShowBuyEnegy() {
    // The tip has this long to itself before the energy window opens. Only a paid start comes
    // here, so only the paid button is unlocked.
    co_await Seconds(0.8);
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_BuyEnergy_Popup");
    if (Btn_StartGame) Btn_StartGame->SetInteractable(true);
}

// --- The logs ---

void UI_HomeAtk::LoadLogs(std::function<void()> then) {
    const Handle<UI_HomeAtk> self(this);
    PlaneTcpOp::QueryHomelandInformation([self, then](bool ok, const auto& attacks, const auto& defences) {
        if (!ok) return;
        auto& record = Manager<HomelandRecord>();
        // One answer brings both logs. They are stored even when the window has gone, and a later
        // window then draws them without asking.
        record.mHLAttackInfoRF_ = attacks;
        record.mHLDefenceInfoRF_ = defences;
        // The callers' functions use the window directly, so they may run only while it exists.
        if (self) then();
    });
}

void UI_HomeAtk::RefreshCounterAtkUI() {
    auto& record = Manager<HomelandRecord>();
    if (record.mHLAttackInfoRF_.empty()) {
        // One ask serves both log tabs. The flag also ends the circle when the answer is empty:
        // the refresh called by LoadLogs finds an empty list again and returns instead of asking
        // once more.
        if (!mLogsAsked_) {
            mLogsAsked_ = true;
            LoadLogs([this] { RefreshCounterAtkUI(); });
        }
        return;
    }
    DestroyChildren(Content_CA);
    const int64_t now = Calendar::GetTimeStamp(false);
    // A copy is sorted, so the kept log stays in the server's order.
    SharedList<HomelandAttackInformation> raids = record.mHLAttackInfoRF_;
    const auto expired = [now](const auto& raid) { return raid->endtimestamp() < now; };
    // Raids not yet revenged come first, and within each group those still open stand before the
    // expired ones. Equal raids keep their order. A raid that ends at this very moment is not
    // expired yet.
    std::ranges::stable_sort(raids, [&](const auto& a, const auto& b) {
        if (a->isrevenged() != b->isrevenged()) return !a->isrevenged();
        return !expired(a) && expired(b);
    });
    if (!Counterattack_Player || !Content_CA) return;
    for (const auto& raid : raids) {
        const Handle<Node> copy = Instantiate(*Counterattack_Player, Handle<Node>(&*Content_CA));
        if (const auto row = copy->GetComponent<Counterattack_PlayerSAComponent>())
            row->InitWith(raid, raid->uuid(), raid->rankscore(), RewardSets::ConvertFrom(raid->gotitem()),
                          raid->isrevenged(), expired(raid), FlagsOf(*raid), raid->timestamp(), raid->deltascore(),
                          raid->endtimestamp());
    }
}

void UI_HomeAtk::RefreshDefenseUI() {
    auto& record = Manager<HomelandRecord>();
    if (record.mHLDefenceInfoRF_.empty()) {
        if (!mLogsAsked_) {
            mLogsAsked_ = true;
            LoadLogs([this] { RefreshDefenseUI(); });
        }
        return;
    }
    DestroyChildren(Content_D);
    if (!Defense_Player || !Content_D) return;
    // Both ends belong to the run: for a run from 100 to 200, raids at 100 and 200 are left out
    // and those at 99 and 201 are shown.
    for (const auto& raid : record.mHLDefenceInfoRF_) {
        // The raids on a production run under way are told by the production window.
        if (raid->timestamp() >= record.mHLLastOfflineRewardTime_ && raid->timestamp() <= record.mHomelandMakeMTEndTime)
            continue;
        const Handle<Node> copy = Instantiate(*Defense_Player, Handle<Node>(&*Content_D));
        if (const auto row = copy->GetComponent<Defense_PlayerSAComponent>())
            row->InitWith(raid->uuid(), raid->rankscore(), FlagsOf(*raid));
    }
}

// --- The season's board ---

void UI_HomeAtk::RefreshSeasonUI() {
    ShowIf(Loading, true);
    // The board may lag behind the standing's score, so CheckData starts from this one and
    // compares.
    mScore_ = Standing().mHLRankScore_;
    const Handle<UI_HomeAtk> self(this);
    RankingRelay::GetRankingListInRunTime(
        RankType::RT_Homeland, 1, kBoardPage,
        [self](const SharedList<RankingShowData>* rows) {
            if (!self) return;
            ShowIf(self->Loading, false);
            self->mPlayerInfo = Rankings::GetPlayerSelfInfo();
            // CheckData erases and inserts entries, so it works on a copy of the rows. An answer
            // without rows gives an empty board, on which the player's own entry can still be put.
            self->mRankData_ = rows ? std::make_shared<std::vector<std::shared_ptr<RankingShowData>>>(*rows)
                                    : std::make_shared<std::vector<std::shared_ptr<RankingShowData>>>();
            self->CheckData();
            // Called after CheckData, which settles the place, the score and the entry that the
            // player's own line shows.
            self->RefreshSelfInfo(-1, nullptr);
        },
        false);
}

std::string UI_HomeAtk::SelfUUID() {
    return NetHost::Current().LoginUuid();
}

std::shared_ptr<RankingShowData> UI_HomeAtk::OwnEntry() const {
    const int card = Manager<MonthCards>().MonthCardIndex();
    const PlayerInfo* info = mPlayerInfo.get();
    // The score is mScore_ as it stands at the call, so CheckData corrects that first where it
    // inserts the entry. Without player info the icon is 0 and name and country are empty.
    return std::make_shared<RankingShowData>(info ? info->mIconIndex_ : 0, mScore_, info ? info->mNameStr_ : "",
                                             info ? info->mCountryCode_ : "", SelfUUID(), card, 0, card, "");
}

// Makes the board agree with what is known here of the player. An own entry that is up to date
// stays; an outdated one is removed and a new one is inserted by score. With 500 on the board and
// 620 here, the old entry goes and the new one stands before the first entry below 620. The result
// sets mPlayerRankIndex, isHaveSelfRank and mPlayerData, and the list on screen is filled from it.
void UI_HomeAtk::CheckData() {
    if (!mRankData_) return;
    auto& list = *mRankData_;
    mPlayerRankIndex = kNotOnBoard;
    isHaveSelfRank = false;
    int boardScore = 0;
    const std::string self = SelfUUID();
    const auto found = std::ranges::find_if(list, [&](const auto& entry) { return entry && entry->mUuid_ == self; });
    if (found != list.end()) {
        const RankingShowData& entry = **found;
        isHaveSelfRank = true;
        mPlayerRankIndex = static_cast<int>(found - list.begin());
        bool stays = false;
        // A score of 0 here gives way to the board's, and the entry then stays where it is.
        if (mScore_ == 0) {
            mScore_ = entry.mScore_;
            stays = true;
        } else if (mPlayerInfo && entry.mIconIndex_ == mPlayerInfo->mIconIndex_ &&
                   entry.mVipIndex_ == mPlayerInfo->mVipIndex_ && entry.mNameStr_ == mPlayerInfo->mNameStr_ &&
                   entry.mCountryCode_ == mPlayerInfo->mCountryCode_ && entry.mScore_ == mScore_) {
            stays = true;
        } else {
            boardScore = entry.mScore_;
        }
        mPlayerData = OwnEntry();
        if (!stays) {
            // Without this the player would stand on the board twice. entry refers into the list,
            // so its score was read before this.
            list.erase(found);
            isHaveSelfRank = false;
        }
    }
    if (!isHaveSelfRank && mScore_ != 0) {
        // The higher score wins: 450 here against 500 on the board becomes 500, and the archive is
        // saved.
        if (mScore_ < boardScore) {
            mScore_ = boardScore;
            OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
        }
        bool inserted = false;
        for (size_t place = 0; place < list.size(); ++place) {
            // Entries with an equal score are passed over too, so the player stands behind those
            // with the same score.
            if (list[place]->mScore_ >= mScore_) continue;
            mPlayerData = OwnEntry();
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), mPlayerData);
            isHaveSelfRank = true;
            mPlayerRankIndex = static_cast<int>(place);
            inserted = true;
            break;
        }
        if (!inserted && list.size() <= kMostAppended) {
            mPlayerData = OwnEntry();
            list.push_back(mPlayerData);
            isHaveSelfRank = true;
            mPlayerRankIndex = static_cast<int>(list.size()) - 1;
        }
    }
    // The list on screen gets a copy of its own, apart from mRankData_.
    if (Ranking_ItemList) Ranking_ItemList->SetData(std::make_shared<RankShowDataItem::Rows>(list));
}

void UI_HomeAtk::RefreshSelfInfo(int rankIndex, std::shared_ptr<RankingShowData> data) {
    (void)rankIndex, (void)data;
    // A player who is not on the board still gets a line, made from the score known here.
    if (!mPlayerData) mPlayerData = OwnEntry();
    const MonthCards& cards = Manager<MonthCards>();
    ShowIf(Name_SuperMe, cards.IsShowSuperIcon());
    ShowIf(Bg_Avatar_SuperMe, cards.IsShowSuperIcon());
    ShowIf(Name_GoldMe, cards.IsShowGoldIcon());
    ShowIf(Bg_Avatar_GoldMe, cards.IsShowGoldIcon());
    ShowIf(Name_SilverMe, cards.IsShowSliverIcon());
    ShowIf(Bg_Avatar_SilverMe, cards.IsShowSliverIcon());
    ShowIf(Name_NormalMe, cards.IsShowNormalIcon());
    PlayerProfile& profile = Running<PlayerProfile>();
    const std::string name = ranking::OwnName(profile.PlayerName());
    // The name goes into all four labels, since the month card decides above which of them is
    // visible.
    for (const View<Node>* label : {&Name_SuperMe, &Name_GoldMe, &Name_SilverMe, &Name_NormalMe})
        if (*label)
            if (const auto text = (*label)->GetComponent<Text>()) text->SetText(name);
    ranking::ShowFlag(CountryMe, mPlayerInfo ? mPlayerInfo->mCountryCode_ : std::string());
    ranking::ShowOwnAvatar(AvatarMe, profile.mAvatarIndex_);
    if (Rank_NumMe) {
        // A score of 0 shows a dash whatever the place. Otherwise kNotOnBoard leads to the text
        // for being beyond the board, and an index such as 0 is written as place 1.
        if (mPlayerRankIndex < 0 || mPlayerData->mScore_ == 0) {
            Rank_NumMe->SetText("-");
        } else if (mPlayerRankIndex > kShownPlaces) {
            Rank_NumMe->SetText(ranking::BeyondTheBoard());
        } else {
            Rank_NumMe->SetText(std::to_string(mPlayerRankIndex + 1));
        }
    }
    if (ScoreMe) ScoreMe->SetText(Counts::CountText(mPlayerData->mScore_));
}

void UI_HomeAtk::OnRankMe() {
    if (!homeland_windows::BeginAskingForBase()) return;
    // The handler holds no window: it acts through managers alone, so it works after this one has
    // closed and may itself remove it with the other pop-ups.
    PlaneTcpOp::HomelandQueryPlayer(SelfUUID(), [](bool ok, auto layouts, const SharedList<HL_BoosterData>& boosters) {
        // The ask ends before any return, so that a failure does not block later asks.
        homeland_windows::EndAskingForBase();
        // Not over a battle begun meanwhile, a raid's among them.
        if (!ok || !homeland_windows::MayShowBase()) return;
        // The layouts are stored before the view is opened behind the loading screen.
        Manager<HomelandLayouts>().RefreshHLOtherPlayerPlatformConfigData(layouts ? *layouts
                                                                                  : Repeated<HLPlatformConfigData>{});
        if (const auto windows = UI_Manager::GetInstance()) windows->RemoveAllWindowByLayerName(UILayer::kPopUp);
        const int stage = Running<PlayerProgress>().mAchieveStage_;
        UI_Loading_Home::PopHomelandLoading(
            [stage, boosters] { home_base_view::Open(home_base_view::kSeason, false, stage, boosters, 0); });
    });
}

// --- The search's cool-down ---

void UI_HomeAtk::RefreshCountDown() {
    // The time left is kept in the standing, so a window opened anew goes on from it.
    float& left = Standing().mHLAtkRefreshTime;
    if (left > 0.f) left = std::max(0.f, left - Time::Delta());
    ShowIf(CD, left > 0.f);
    if (left <= 0.f || !Text_CD) return;
    // Minutes, seconds and milliseconds: 65.25 seconds are 65,250 and read 01:05:250.
    const int millis = static_cast<int>(left * 1000.f);
    Text_CD->SetText(Format("{0:02}:{1:02}:{2:03}", millis / 60'000, millis / 1000 % 60, millis % 1000));
}

void UI_HomeAtk::Update() {
    RefreshCountDown();
}

void UI_HomeAtk::OnDisposed() {
    // Takes back the registration made in Init, so that the back key no longer calls into this
    // window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_HomeAtk, UI_WindowBase);
