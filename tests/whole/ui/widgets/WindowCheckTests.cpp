#include <doctest/doctest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ranges>
#include <set>
#include <tuple>
#include <vector>

#include "protocol/common/Draws.pb.h"

#include "backend/ledger/PersonComposer.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/equipment/EquipmentRecipes.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "data/profile/PlayerInfo.h"
#include "data/rewards/TimeLimitBox.h"
#include "data/stages/StageAward.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/session/AppFrame.h"
#include "game/session/Calendar.h"
#include "game/session/GuidePops.h"
#include "game/session/LanguageSetting.h"
#include "game/session/ListSelections.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SceneTransitions.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/PlayerSettings.h"
#include "game/state/Roster.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/rewards/StageAwards.h"
#include "game/state/rewards/TimedChests.h"
#include "game/sync/TimedOffers.h"
#include "net/PlaneTcpMgr.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/game/TestGame.h"
#include "support/journey/PerfectPlay.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "tables/Armor.h"
#include "tables/Cannon.h"
#include "tables/Chip.h"
#include "tables/Crystal.h"
#include "tables/SkillModule.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"
#include "ui/widgets/cells/EquipPaymentCell.h"
#include "ui/widgets/cells/EvolutionCell.h"
#include "ui/widgets/cells/ExchangeCell.h"
#include "ui/widgets/cells/ForgeAllItemCell.h"
#include "ui/widgets/cells/HomelandForgeCells.h"
#include "ui/widgets/events/Forging_Activity_Task.h"
#include "ui/widgets/homeland/PlayerAtkInfo.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/kit/CountDownLabel.h"
#include "ui/widgets/kit/PriceButton.h"
#include "ui/widgets/kit/RewardRow.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// Every part of the kit in one pop-up, with real items in its cells.
constexpr std::string_view kShowcase = R"xml(
<Include path="Kit/PopUp" name="UI_KitShowcase" title="Kit_Showcase" size="672 1180">
  <UI_KitShowcase/>
  <Edit node="Body">
    <Node name="Tabs" anchor="top-stretch" size="0 80">
      <RowLayout spacing="8" childWidth="eFill" childHeight="eFill"/><ToggleGroup/>
      <Include path="Kit/Tab" name="Tab_Items" label="Kit_Items" on="true"/>
      <Include path="Kit/Tab" name="Tab_Gear" label="Kit_Gear"/>
      <Include path="Kit/Tab" name="Tab_Other" label="Kit_Other"/>
    </Node>
    <Include path="Kit/RewardRow" name="Items" anchor="top-stretch" size="0 128" margin="0 104 0 0" cell="112"/>
    <Include path="Kit/RewardRow" name="Gear" anchor="top-stretch" size="0 128" margin="0 248 0 0" cell="112"/>
    <Include path="Kit/RewardRow" name="Others" anchor="top-stretch" size="0 128" margin="0 392 0 0" cell="112"/>
    <Include path="Kit/Switch" name="Sound" label="Kit_Sound" on="true" anchor="top-stretch" size="0 80" margin="0 544 0 0"/>
    <Include path="Kit/ProgressBar" name="Progress" anchor="top-stretch" size="0 36" margin="0 648 0 0" value="0.6"/>
    <Include path="Kit/CountDown" name="Timer" anchor="top-left" size="260 44" margin="0 708 0 0"/>
    <Node name="Mail" anchor="top-right" size="200 88" margin="0 708 0 0">
      <Include path="Kit/Button" name="Btn_Mail" label="Kit_Mail" color="#38BDF8" anchor="stretch" size="0"/>
      <Include path="Kit/RedDot" active="true"/>
    </Node>
    <Include path="Kit/PriceButton" name="Btn_Price" anchor="bottom-left" size="280 96" margin="0 0 0 120"/>
    <Include path="Kit/PriceButton" name="Btn_TooDear" currency="Gold" anchor="bottom-right" size="280 96" margin="0 0 0 120"/>
    <Include path="Kit/Button" name="Btn_Confirm" label="Kit_Confirm" color="#4ADE80" anchor="bottom-left" size="280 96"/>
    <Include path="Kit/Button" name="Btn_Danger" label="Kit_Cancel" color="#FF4D6D" textColor="#F2F6FF" anchor="bottom-right" size="280 96"/>
  </Edit>
</Include>)xml";

/// The bars and lines that windows carry, each as its window would fill it.
constexpr std::string_view kBarsShowcase = R"xml(
<Include path="Kit/Page" name="UI_BarsShowcase" title="Kit_Showcase">
  <UI_BarsShowcase/>
  <Edit node="Body">
    <Include path="Kit/TopMenu" name="TopMenu" popPlayerInfo="false"/>
    <Include path="Homeland/PlayerAtkInfo" name="Raid" anchor="top" at="0 -200"/>
    <Include path="Events/Forging_Activity_Task" name="Forging" anchor="top" at="0 -400"/>
  </Edit>
</Include>)xml";

/// The list cells of the shop, the forge and the home base, each filled as its list would fill it.
constexpr std::string_view kCellsShowcase = R"xml(
<Include path="Kit/Page" name="UI_CellsShowcase" title="Kit_Showcase">
  <UI_CellsShowcase/>
  <Edit node="Body">
    <Node name="Column" anchor="stretch">
      <ColumnLayout spacing="12" align="top" childWidth="eOwn" childHeight="eOwn"/>
      <Include path="Cells/EquipPaymentRow" name="Mall"/>
      <Include path="Cells/EvolutionCell" name="Evolution"/>
      <Include path="Cells/ExchangeCell" name="Exchange"/>
      <Include path="Cells/ForgeAllItemCell" name="ForgeAll"/>
      <Node name="Home" size="640 190">
        <RowLayout spacing="16" align="center" childWidth="eOwn" childHeight="eOwn"/>
        <Include path="Homeland/RowCell_HomeBooster" name="Booster"/>
        <Include path="Homeland/RowCell_HomeForge" name="Cannon"/>
        <Include path="Homeland/RowCell_HomeForge" name="Chosen"/>
      </Node>
    </Node>
  </Edit>
</Include>)xml";

template <class Record>
std::shared_ptr<BaseItemData> Row(TableId table, std::string_view name, int level = 1) {
    auto record = BaseItemData::CreateBaseItem<Record>(table.number, TestGame::Row(table, name));
    if constexpr (std::is_base_of_v<BaseEquipmentData, Record>) record->mLv_ = level;
    return record;
}

class UI_KitShowcase final : public UI_WindowBase {
public:
    void Init() override {
        Items->Show({ItemData::CreateGoldItem(12500), ItemData::CreateDiamondItem(300), ItemData::CreateStaminaItem(5),
                     ItemData::Create(ItemType::eKeyEpic, 2)});
        Gear->Show({Row<BaseEquipmentData>(tables::Weapon::kTable, "PulseWhite", 3),
                    Row<BaseEquipmentData>(tables::Armor::kTable, "AlloyBlue", 12),
                    Row<BaseEquipmentData>(tables::Wingman::kTable, "DartGreen", 7),
                    Row<BaseEquipmentData>(tables::Weapon::kTable, "PulseRed", 40)});
        Others->Show({Row<BaseEquipmentData>(tables::SkillModule::kTable, "InfernoBlue", 2),
                      Row<CrystalData>(tables::Crystal::kTable, "Ruby3"),
                      Row<HomelandCannonData>(tables::Cannon::kTable, "FlakPurple"),
                      ItemData::Create(ItemType::eMaterialPilot3, 15)});
        if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(Gear->Cells()[3]->mBaseData)) {
            Gear->Cells()[3].As<ItemEquip>()->SetEquipState(ItemEquip::EquipState::eNew);
        }
        Timer->SetEndTime(Calendar::GetTimeStamp(false) + int64_t{3} * 3600 + int64_t{25} * 60 + 9);
        Btn_Price->SetPrice(300, 300);
        Btn_TooDear->SetPrice(98000, 2760);
        Btn_TooDear->SetCurrency("Icons/Glyphs[Gold]");
        Progress->SetText("18/30");
    }

    View<RewardRow> Items{this, "Items"};
    View<RewardRow> Gear{this, "Gear"};
    View<RewardRow> Others{this, "Others"};
    View<CountDownLabel> Timer{this, "Timer"};
    View<PriceButton> Btn_Price{this, "Btn_Price"};
    View<PriceButton> Btn_TooDear{this, "Btn_TooDear"};
    View<Text> Progress{this, "Progress/Text_Progress"};
};

class UI_BarsShowcase final : public UI_WindowBase {
public:
    void Init() override {
        Raid->mPlayerInfo_ = std::make_shared<PlayerInfo>(1, 30, "Falcon", "DE", "");
        Raid->mPlayerInfo_->mVipIndex_ = 2;
        Raid->mDefeatList_ = {true, false, false};
        Raid->InitUI();

        auto forging = std::make_shared<ForgingTwoConfigData>();
        for (const int days : {1, 3, 5, 7, 10}) {
            ForgingTwoCost& step = *forging->add_logininfo();
            step.set_cost(days);
            step.set_reward(days * 20);
        }
        Running<TimedOffers>().mForgingTwoConfigData = forging;
        Manager<ForgingProgress>().mForgingloginDay = 4;
        Manager<ForgingProgress>().mForgingLoginGifts = {0};
        Forging->RefreshUI(Forging_Activity_Task::TaskType::Login);
    }

    View<PlayerAtkInfo> Raid{this, "Raid"};
    View<Forging_Activity_Task> Forging{this, "Forging"};
};

class UI_CellsShowcase final : public UI_WindowBase {
public:
    void Init() override {
        const auto piece = [](std::string_view row, int level) {
            return std::static_pointer_cast<BaseEquipmentData>(
                Row<BaseEquipmentData>(tables::Weapon::kTable, row, level));
        };
        Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_ = {2, 0, 1};
        Mall->SetData({piece("PulseBlue", 1), piece("PulseRed", 1), piece("PulseWhite", 1)}, 0, Cart);

        auto recipe = std::make_shared<EvolutionData>();
        recipe->mGoalEquip = piece("PulseRed", 1);
        recipe->mMtEquip1 = piece("PulseBlue", 30);
        recipe->mMtEquip2 = piece("PulseBlue", 25);
        recipe->mMakeTag1 = true;
        Evolution->SetData(recipe);

        auto entry = std::make_shared<VantorExchange>();
        entry->set_type(ExchangeCell::eLimited);
        entry->set_totalectimes(5);
        entry->set_leftectimes(3);
        entry->set_endtime(Calendar::GetTimeStamp(true) + 2 * 86'400'000LL);
        entry->mutable_reward()->set_diamond(120);
        for (const ItemType type : {ItemType::eKeyEpic, ItemType::eMaterialPilot3}) {
            auto& good = *entry->mutable_goods()->add_goods();
            good.set_itemid(110000 + static_cast<int>(type));
            good.set_count(2);
        }
        Exchange->SetData(entry, 0);

        Manager<ListSelections>().mForgeSelectedTagList = {true};
        ForgeAll->SetData(std::make_shared<ForgeAllItemCell::Triple>(ForgeAllItemCell::Triple{
                              piece("PulseBlue", 3), piece("PulseBlue", 5), piece("PulseBlue", 2)}),
                          piece("PulseRed", 1), 0);

        HL_BoosterData booster;
        booster.InitData(ItemData::Create(ItemType::eBooster_FireLimitation1, 3),
                         Calendar::GetTimeStamp(true) + 5'400'000);
        Booster->SetData(booster);
        const auto cannon = [](int state) {
            auto record = std::make_shared<HL_CannonData>();
            record->InitData(tables::Cannon::kTable.number, TestGame::Row(tables::Cannon::kTable, "FlakPurple"), 4, 1);
            record->mForceState_ = state;
            return record;
        };
        Cannon->SetData(cannon(0));
        Chosen->SetData(cannon(1));
    }

    View<EquipPaymentRow> Mall{this, "Mall"};
    View<Node> Cart{this, "Btn_Back"};
    View<EvolutionCell> Evolution{this, "Evolution"};
    View<ExchangeCell> Exchange{this, "Exchange"};
    View<ForgeAllItemCell> ForgeAll{this, "ForgeAll"};
    View<RowCell_HomeBooster> Booster{this, "Booster"};
    View<RowCell_HomeForge> Cannon{this, "Cannon"};
    View<RowCell_HomeForge> Chosen{this, "Chosen"};
};

}  // namespace

REGISTER_CLASS(UI_CellsShowcase, UI_WindowBase);
REGISTER_CLASS(UI_KitShowcase, UI_WindowBase);
REGISTER_CLASS(UI_BarsShowcase, UI_WindowBase);

namespace {

/// The windows that the game shows over a battle: those below Windows/Battle/.
std::set<std::string> BattleWindows() {
    std::set<std::string> names;
    for (const std::string& path : Assets::List("Windows/Battle")) names.insert(path.substr(path.rfind('/') + 1));
    return names;
}

GalleryScene SceneOf(const std::string& name, const std::set<std::string>& battleWindows) {
    if (const GalleryEntry* entry = FindGalleryEntry(name); entry && entry->scene) return *entry->scene;
    return battleWindows.contains(name) ? GalleryScene::eBattle : GalleryScene::eMenu;
}

/// A player who flies has logged in to the game server, as the start screen does, has reached the stage, and the server
/// has opened the battle; the chosen battle skips all three.
void LogIn(Journey& game) {
    PlaneTcpMgr::GetInstance()->Init();
    std::optional<bool> loggedIn;
    PlaneTcpOp::LoginStepOne("", [&](bool result) { loggedIn = result; });
    REQUIRE(game.RunUntil([&] { return loggedIn.has_value(); }, 30));
    REQUIRE(*loggedIn);
    // The chosen stage is one that the player has reached, here and on the server, which opens the battle as the
    // play page has it do, so that its settlement can be reported.
    const int stage = Manager<CurrentBattle>().mCurrentStageIndex_;
    InHangar::ReachStage(std::max(stage, Running<PlayerProgress>().mAchieveStage_));
    std::optional<bool> entered;
    PlaneTcpOp::NormalLevelEnterNew(stage, false, [&](bool success, auto drops, auto firstDrops) {
        entered = success;
        Manager<ServerDrops>().SyncRunningDropInfo(drops, firstDrops);
    });
    REQUIRE(game.RunUntil([&] { return entered.has_value(); }));
    REQUIRE(*entered);
}

/// What the menu announces by itself, such as the stage that the battle opened or a feature that a page opened, a
/// player taps away. False when there was nothing.
bool CloseWhatPoppedUp(Journey& game) {
    bool closed = false;
    for (const std::string& open : game.OpenWindows()) {
        if (open == "UI_MainMenu" || open == "UI_CollectItem") continue;
        UI_Manager::GetInstance()->RemoveWindowByName(open, true);
        closed = true;
    }
    if (closed) game.RunSeconds(0.2);
    return closed;
}

/// The menu's adverts of running activities and offers come by themselves when their data is refreshed, at any
/// moment, over whatever window is open then, and the pop-up queue opens the next a moment after the last is closed.
/// A player taps them away and meets the window under them; so does the gallery.
void PutAwayLateAdverts(Journey& game, const std::string& shown) {
    constexpr int kMostRounds = 6;
    for (int round = 0; round < kMostRounds; ++round) {
        bool closed = false;
        for (const std::string& open : game.OpenWindows()) {
            if (open == shown || !Journey::IsInterruption(open)) continue;
            UI_Manager::GetInstance()->RemoveWindowByName(open, true);
            closed = true;
        }
        if (!closed) return;
        game.RunSeconds(0.5);
    }
}

/// Where the gallery keeps the window's picture: the kit's showcases, which no player opens, in a folder of their own;
/// none for a window that the game never opens, which is still checked.
std::optional<std::filesystem::path> PictureOf(const std::filesystem::path& gallery, const std::string& name) {
    static const std::set<std::string> kShowcases{"UI_KitShowcase", "UI_BarsShowcase", "UI_CellsShowcase"};
    static const std::set<std::string> kNeverOpened{"UI_MainMenu2", "UI_OfferGift_TotalPay"};
    if (kNeverOpened.contains(name)) return std::nullopt;
    if (!kShowcases.contains(name)) return gallery / (name + ".png");
    std::filesystem::create_directories(gallery / "kit");
    return gallery / "kit" / (name + ".png");
}

/// Whether the gallery shows the window: all of them, unless CONTRAIL_GALLERY_ONLY names some, apart by commas.
bool IsAskedFor(const std::string& name) {
    const char* only = std::getenv("CONTRAIL_GALLERY_ONLY");
    if (!only || !*only) return true;
    for (const auto asked : std::views::split(std::string_view(only), ','))
        if (std::string_view(asked.begin(), asked.end()) == name) return true;
    return false;
}

/// What the gallery's player holds of gold, gems and stamina, here and on the server, and how far it has come.
struct PlayerState {
    int gold = 0;
    int gems = 0;
    int stamina = 0;
    int stage = 0;
    int wave = 0;
    int chosenStage = 0;
    /// The supply boxes in the play page's slots, each a copy of its own.
    TimedChests::BoxMap boxes;
    /// The planes and the pilots owned, by their rows: a window that shows a new one gives it for its picture only.
    std::set<int> planes;
    std::set<int> pilots;
    /// Every piece owned, worn ones included: the very records.
    EquipmentList pieces;
    /// The graphics setting, which the battle's offer of a lower one sets as it closes: the pause and the settings
    /// show the one player's choice.
    bool highQuality = true;
    /// The player's level and experience: the battle's windows come before its end grants experience, and the menu's
    /// after, but every top bar shows the one player.
    int rankLevel = 0;
    int rankExp = 0;
};

/// Each slot's box, by what the play page shows of it.
std::vector<std::tuple<int, int, TimeLimitBoxState, int64_t>> SlotsShown(const TimedChests::BoxMap& boxes) {
    std::vector<std::tuple<int, int, TimeLimitBoxState, int64_t>> shown;
    for (const auto& [slot, box] : boxes)
        if (box) shown.emplace_back(slot, box->mIndex_, box->mState_, box->mOpenTime_);
    return shown;
}

PlayerState StateNow() {
    const PlayerProgress& progress = Running<PlayerProgress>();
    const Wallet& wallet = Running<Wallet>();
    PlayerState state{wallet.GoldCount(),      wallet.DiamondCount(),  wallet.mStamina_,
                      progress.mAchieveStage_, progress.mAchieveWave_, Manager<CurrentBattle>().mCurrentStageIndex_};
    for (const auto& [slot, box] : Running<TimedChests>().mTimeLimitBoxDic_)
        if (box) state.boxes.emplace(slot, std::make_shared<TimeLimitBox>(*box));
    const Roster& roster = Running<Roster>();
    for (const auto& [row, plane] : roster.mAllPlaneDataDic_)
        if (plane && plane->mGotTag_) state.planes.insert(row);
    for (const auto& [type, pilot] : roster.mAllPilotDataDic_)
        if (pilot && pilot->mGotTag_) state.pilots.insert(static_cast<int>(type));
    state.pieces = Running<EquipmentBag>().GetAllEquipmentList();
    state.highQuality = Running<PlayerSettings>().mUseHighQuality_;
    state.rankLevel = progress.mRankLevel_;
    state.rankExp = progress.mRankExp_;
    return state;
}

/// The bag of the menu's player, here and on the server: what the campaign's enemies drop over its first stages,
/// as their drop table weighs them (mostly plain pieces, a few improved ones, one rare from a chest), several for each
/// kind and at a few levels, with two plain kinds held three times over, ready to fuse. What is worn stays as it is,
/// and only the last battle's two pieces are still new.
void GiveGatheredBag() {
    struct Gathered {
        TableId table;
        std::string_view row;
        int level = 1;
        int copies = 1;
    };
    const Gathered bag[] = {
        {tables::Weapon::kTable, "ScatterWhite", 2}, {tables::Weapon::kTable, "LanceWhite"},
        {tables::Weapon::kTable, "SeekerWhite"},     {tables::Weapon::kTable, "PulseGreen"},
        {tables::Armor::kTable, "AlloyWhite", 1, 3}, {tables::Armor::kTable, "EmberWhite", 2},
        {tables::Armor::kTable, "FrostGreen"},       {tables::Armor::kTable, "CoilBlue"},
        {tables::Chip::kTable, "TargetWhite", 1, 2}, {tables::Chip::kTable, "ReflexWhite"},
        {tables::Chip::kTable, "GuardGreen"},        {tables::Wingman::kTable, "DartWhite", 1, 3},
        {tables::Wingman::kTable, "HornetWhite", 2}, {tables::Wingman::kTable, "GlintGreen"},
    };
    std::vector<uint32_t> ids;
    for (const Gathered& gathered : bag) {
        for (int copy = 0; copy < gathered.copies; ++copy) {
            const auto piece = NewPlayer::Give(gathered.table, gathered.row, gathered.level);
            piece->SetNew(false);
            ids.push_back(static_cast<uint32_t>(piece->mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                                                piece->mDataIndex_ * BaseEquipmentData::kItemIdRowFactor +
                                                piece->mLv_));
        }
    }
    const EquipmentList& owned = Running<EquipmentBag>().GetAllEquipmentList();
    for (auto last = owned.rbegin(); last != owned.rend() && last - owned.rbegin() < 2; ++last) (*last)->SetNew(true);
    InHangar::OnServer([ids](backend::Ledger& ledger) {
        for (const uint32_t id : ids) ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(id, 0), 1);
    });
    UI_Manager::Refresh(kEquipmentChangedGroup);
}

/// Sets the purse to that amount on the server and in the game alike, so that neither's next word changes it.
void SetPurse(int gold, int gems, int stamina) {
    InHangar::OnServer([&](backend::Ledger& ledger) {
        for (const auto [kind, wanted] :
             {std::pair{backend::Holding::eGold, gold}, {backend::Holding::eDiamond, gems}}) {
            const int64_t held = ledger.Balance(kind);
            if (held < wanted) ledger.Grant(kind, 0, wanted - held);
            if (held > wanted) ledger.Spend(kind, 0, held - wanted);
        }
        const int64_t held = ledger.Stamina();
        if (held < stamina) ledger.GrantStamina(stamina - held);
        if (held > stamina) ledger.SpendStamina(held - stamina);
    });
    Running<Wallet>().SetGoldValue(gold);
    Running<Wallet>().SetEnergyValue(stamina);
    // The top bar reads all three again.
    Running<Wallet>().SetDiamondValue(gems);
}

/// What an entry changed of the player goes back, so that the next window shows the same player, whatever the
/// order of the entries: the purse, the furthest stage and wave, the stage that the play page has chosen, the
/// boxes in its slots, the planes and pilots owned and the pieces in the bag.
void PutBack(const PlayerState& state) {
    const PlayerState now = StateNow();
    if (now.pieces != state.pieces) {
        Running<EquipmentBag>().GetAllEquipmentList() = state.pieces;
        UI_Manager::Refresh(kEquipmentChangedGroup);
    }
    if (now.gold != state.gold || now.gems != state.gems || now.stamina != state.stamina)
        SetPurse(state.gold, state.gems, state.stamina);
    const bool moved = now.stage != state.stage || now.wave != state.wave || now.chosenStage != state.chosenStage;
    Running<PlayerProgress>().mAchieveStage_ = state.stage;
    Running<PlayerProgress>().mAchieveWave_ = state.wave;
    Manager<CurrentBattle>().SetCurrentStageIndex(state.chosenStage);
    if (moved) UI_Manager::Refresh("RefreshStageIndex");
    if (now.planes != state.planes || now.pilots != state.pilots) {
        Roster& roster = Running<Roster>();
        for (const auto& [row, plane] : roster.mAllPlaneDataDic_)
            if (plane) plane->mGotTag_ = state.planes.contains(row);
        for (const auto& [type, pilot] : roster.mAllPilotDataDic_)
            if (pilot) pilot->mGotTag_ = state.pilots.contains(static_cast<int>(type));
        roster.SetPlaneAbUpdateDirty();
        roster.SetPilotAbUpdateDirty();
        UI_Manager::Refresh("CheckOpen");
    }
    if (now.rankLevel != state.rankLevel || now.rankExp != state.rankExp) {
        Running<PlayerProgress>().mRankLevel_ = state.rankLevel;
        Running<PlayerProgress>().mRankExp_ = state.rankExp;
        UI_Manager::Refresh("CheckOpen");
    }
    if (now.highQuality != state.highQuality) {
        Running<PlayerSettings>().mUseHighQuality_ = state.highQuality;
        Manager<RemoteSettings>().ChangeQuality(state.highQuality, false, false);
    }
    if (SlotsShown(now.boxes) != SlotsShown(state.boxes)) {
        TimedChests::BoxMap& boxes = Running<TimedChests>().mTimeLimitBoxDic_;
        boxes.clear();
        for (const auto& [slot, box] : state.boxes) boxes.emplace(slot, std::make_shared<TimeLimitBox>(*box));
        for (int slot = 0; slot < TimedChests::kChestSlotCount; ++slot)
            UI_Manager::Refresh("ChestBox_RefreshBoxState", std::to_string(slot));
    }
}

/// The gallery's battle: the second stage, flown by the player who meets the menu's windows, past the stage from
/// which the pilot counts, so that the plane's bar gives the hit points of the hangar's statistics.
void ChooseGalleryBattle() {
    Running<PlayerProgress>().mAchieveStage_ = kFiguresStage;
    Manager<CurrentBattle>().SetCurrentStageIndex(1);
}

/// The chapter awards of every stage before the last one reached, claimed here and on the server, as a player this far
/// along has claimed them: the play page's strip then starts one claimed box before the reached ones, and the box at
/// its far end is one still ahead, as the campaign road shows it.
void ClaimEarlierChapterAwards() {
    StageAwards& awards = Running<StageAwards>();
    for (const auto& award : awards.GetStageAwardList()) award->mGotTag_ = award->mStage_ < kFiguresStage - 1;
    std::string marks;
    for (const bool claimed : awards.mStageAwardGetBits()) marks += claimed ? '1' : '0';
    InHangar::OnServerRecord([&marks](PlaneTcp::Person& record) {
        UD ud = backend::ReadUd(record);
        ud.set_stageawardgetbits(marks);
        backend::WriteUd(record, ud);
    });
}

/// From the battle to the main menu, as the end of a battle leads there, with nothing open over the menu. The player
/// who meets the menu's windows is the one whose figures they give: past kFiguresStage, with that stage chosen on the
/// play page, and the gallery's purse, with stamina full, its bag and its piggy bank.
void EnterMenu(Journey& game) {
    plane::SetInvincible(false);
    InHangar::ReachStage(kFiguresStage);
    Running<PlayerProgress>().mAchieveWave_ = 0;
    ClaimEarlierChapterAwards();
    Manager<CurrentBattle>().SetCurrentStageIndex(kFiguresStage);
    SetPurse(kGalleryGold, kGalleryGems, Running<Wallet>().mMaxStamina_());
    GiveGatheredBag();
    HoldPiggyBank();
    // A player who meets the menu's windows has had its lessons: the first talent, and the tabs that open one by one.
    Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
    Manager<GuidePops>().MenuUnlock();
    Manager<CurrentBattle>().SetGameState(GameState::eEndPlay);
    Scenes::Load(SceneTransitions::kMenuScene);
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == SceneTransitions::kMenuScene; }, 30));
    REQUIRE(game.RunUntil([] { return UI_Manager::GetInstance()->IsWindowExist("UI_MainMenu"); }, 10));
    for (int round = 0; round < 10; ++round) {
        game.RunSeconds(3);
        if (!CloseWhatPoppedUp(game)) break;
    }
    REQUIRE_FALSE(UI_TutorManager::GetInstance()->IsTutoring());
}

}  // namespace

TEST_CASE("every window opens finished: bound, drawn, readable and within reach") {
    Journey game;
    if (const char* language = std::getenv("CONTRAIL_GALLERY_LANGUAGE")) {
        // A language is named by its folder, in any case: "de" means "DE", and "english" "English".
        const auto upper = [](std::string name) {
            std::ranges::transform(name, name.begin(),
                                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            return name;
        };
        const std::vector<std::string>& languages = Localizer::GetLanguages();
        const auto named = std::ranges::find(languages, upper(language), upper);
        REQUIRE_MESSAGE(named != languages.end(), "no language is named " << std::string(language));
        UseLanguage(*named);
    }
    game.AddFile("Windows/Test/UI_KitShowcase.xml", kShowcase);
    game.AddFile("Windows/Test/UI_BarsShowcase.xml", kBarsShowcase);
    game.AddFile("Windows/Test/UI_CellsShowcase.xml", kCellsShowcase);
    game.Begin({.chooseBattle = ChooseGalleryBattle});
    // The language is kept as the player's choice, which the requests and the server's texts by language follow too.
    for (int index = 0; index <= static_cast<int>(AppFrame::Language::TR); ++index)
        if (AppFrame::LanguageName(static_cast<AppFrame::Language>(index)) == Localizer::Language())
            Manager<LanguageSetting>().mLocalLanguage_(index);
    game.WaitForWave(0);
    LogIn(game);
    plane::SetInvincible(true);
    // The battle's shop shows the purse of the menu's player too.
    SetPurse(kGalleryGold, kGalleryGems, Running<Wallet>().mMaxStamina_());
    // A fifth of the way through the player's level, as the battles to its furthest stage have brought it: the
    // battle's end then shows its own experience added within the level, and every other window the player before it.
    PlayerProgress& rank = Running<PlayerProgress>();
    rank.mRankExp_ = PlayerProgress::GetRankUpgradeExp(rank.mRankLevel_) / 5;
    const auto gallery = GalleryFolder();
    const std::vector<std::string> names = UI_Manager::GetInstance()->GetRegisterWindowNames();
    REQUIRE_FALSE(names.empty());
    const std::set<std::string> battleWindows = BattleWindows();
    const PlayerState first = StateNow();
    for (const GalleryScene scene : {GalleryScene::eBattle, GalleryScene::eBattleEnd, GalleryScene::eMenu}) {
        if (scene == GalleryScene::eMenu) EnterMenu(game);
        // One player throughout: what an entry changes of the player's progress and purse holds for its window only,
        // so that two windows of one figure show it for the same player, whatever came between them. What comes in
        // late, as the server's answer to a claim, goes back before the next window too.
        PlayerState player = StateNow();
        player.rankLevel = first.rankLevel;
        player.rankExp = first.rankExp;
        for (const std::string& name : names) {
            if (SceneOf(name, battleWindows) != scene || !IsAskedFor(name)) continue;
            CAPTURE(name);
            if (scene == GalleryScene::eMenu) CloseWhatPoppedUp(game);
            const GalleryEntry* entry = FindGalleryEntry(name);
            PutBack(player);
            // The profile, the save choice and the hangar count the same fleet, whatever new plane was shown before.
            CHECK(StateNow().planes == player.planes);
            CHECK(StateNow().pilots == player.pilots);
            // The play page behind the window counts the waves cleared of the stage that the entry has reached, and
            // those of the player's own again once it is back.
            bool reached = false;
            if (entry && entry->before) {
                entry->before();
                reached = StateNow().stage != player.stage;
                if (reached) UI_Manager::Refresh("RefreshStageIndex");
            }
            const Handle<Node> window = entry && entry->open ? entry->open(game) : OpenByName(name);
            REQUIRE(window);
            if (entry && entry->finish) {
                entry->finish(game, window);
            } else {
                FinishEntrance(game, window);
            }
            REQUIRE(window);
            PutAwayLateAdverts(game, name);
            const std::vector<std::string> faults = WindowFaults(*window);
            CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
            if (const auto picture = gallery ? PictureOf(*gallery, name) : std::nullopt) Screenshot().Save(*picture);
            game.RunSeconds(0.5);
            if (entry && entry->close) {
                entry->close(game, window);
            } else if (window) {
                UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
            }
            game.RunSeconds(0.2);
            PutBack(player);
            if (reached) UI_Manager::Refresh("RefreshStageIndex");
        }
    }
}

TEST_CASE("the gallery pictures the windows that give the player's figures for one player") {
    // The hangar, its statistics, the own card, the power board and the battle give one attack, hit points and power
    // only when they show the player at one stage.
    Journey game;
    game.Begin();
    PlayerProgress& progress = Running<PlayerProgress>();
    const int stage = progress.mAchieveStage_;
    std::set<int> shown;
    for (const std::string_view name : {"Page_Equip", "UI_AllStats", "UI_PlayerInfo", "Page_Leaderboard"}) {
        CAPTURE(name);
        const GalleryEntry* entry = FindGalleryEntry(name);
        REQUIRE(entry);
        REQUIRE(entry->before);
        entry->before();
        shown.insert(progress.mAchieveStage_);
        progress.mAchieveStage_ = stage;
    }
    // And the battle's plane, whose bar gives its hit points, with the pilot's from the pilot's stage on.
    ChooseGalleryBattle();
    shown.insert(progress.mAchieveStage_);
    progress.mAchieveStage_ = stage;
    CHECK(shown.size() == 1);
}

TEST_CASE("the windows' check finds a count written bare among words, and leaves figures that are no counts") {
    NewPlayer game;
    struct Case {
        std::string_view language;
        std::string_view text;
        std::string_view run;
        std::string_view form;
    };
    const Case cases[] = {
        {"English", "460/1000", "1000", "1,000"},
        {"English", "You need 4800 more gold.", "4800", "4,800"},
        {"JA", "ゴールド1000とジェム120個", "1000", "1,000"},
        {"AR", "الجوائز 50 و1000 جوهرة", "1000", "1,000"},
        {"DE", "Einsatz 10000", "10000", "10.000"},
        {"English", "x20000 gold", "20000", "20,000"},
        // Spanish writes four digits bare.
        {"ES", "Necesitas 4800 de oro", "", ""},
        {"English", "460/1,000 and 12,400", "", ""},
        {"English", "Ends 03/02/2026 at 23:59:59", "", ""},
        {"JA", "2026/03/02 12:02 – 2026/03/16 12:02", "", ""},
        {"English", "2026-03-02", "", ""},
        {"English", "x1000~13750", "", ""},
        {"English", "Player410461185 challenges you", "", ""},
        {"English", "Type 4999WR to delete", "", ""},
        {"English", "Version 1.0.0127", "", ""},
        {"English", "Score 00012345", "", ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.language);
        CAPTURE(c.text);
        UseLanguage(std::string(c.language));
        const auto [run, form] = BareCountIn(c.text);
        CHECK(run == c.run);
        CHECK(form == c.form);
    }
    UseLanguage("English");
}
