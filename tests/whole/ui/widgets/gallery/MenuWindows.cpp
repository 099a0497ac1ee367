// How the menu, the shop, the rewards and the game's notices open their windows, for the gallery.

#include <doctest/doctest.h>

#include <utility>

#include "app/LocalServer.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rules/TreasureType.h"
#include "data/shop/ShopEpicAwardData.h"
#include "data/stages/StageData.h"
#include "engine/core/scene/Scenes.h"
#include "framework/ui/paging/HVPageView.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/LoginState.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Draws.pb.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/downloads/DownloadManager.h"
#include "support/game/TestGame.h"
#include "support/player/Journey.h"
#include "tables/Weapon.h"
#include "ui/menu/UI_MainMenu2.h"
#include "ui/menu/activities/UI_Adv_Activity.h"
#include "ui/menu/leaderboard/Page_LeaderboardSAComponent.h"
#include "ui/menu/play/UI_Main_SkillEquip_Unlock.h"
#include "ui/menu/play/UI_SelectStage.h"
#include "ui/menu/prompts/UI_VersionPrompt.h"
#include "ui/rewards/UI_CollectItem.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/rewards/UI_GotItem_HaveDesc.h"
#include "ui/shop/UI_Activity_BuyPlayTime.h"
#include "ui/shop/UI_CoinLack_Popup.h"
#include "ui/shop/UI_LackShop_Gem.h"
#include "ui/shop/UI_MainShop_ChestEquip_Claim.h"
#include "ui/shop/UI_OpenChest.h"
#include "ui/tips/UI_Tips_PreDownloading.h"
#include "ui/tips/UI_Tips_StartGame_Download.h"
#include "ui/widgets/session/UI_Notice_Popup.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// The newest window of that name, which an opener has just opened.
Handle<Node> Opened(std::string_view name) {
    return UI_Manager::GetInstance()->GetWindow(name);
}

/// The player's progress before an entry that moves it on for its own window.
int& EarlierStage() {
    static int stage = 0;
    return stage;
}

/// A toast is shown in the middle of its stay: its entrance goes on to fade it out and close it.
void MidStay(Journey& game, const Handle<Node>&) {
    game.RunSeconds(0.6);
}

/// A page of the main menu, entered by its tab as a player enters it, and left for the play page.
GalleryEntry Page(std::string tab) {
    return {.open =
                [tab](Journey& game) {
                    game.Tap("UI_MainMenu/" + tab);
                    game.RunSeconds(1.5);
                    return Handle<Node>(UI_Manager::GetInstance()->GetWindow("UI_MainMenu"));
                },
            .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(0.5); },
            .close =
                [](Journey& game, const Handle<Node>&) {
                    game.Tap("UI_MainMenu/Icon3");
                    game.RunSeconds(1.5);
                }};
}

// The story of the first battle, over the battle, with its first line.
const AddToGallery kDialog{"UI_Dialog", {.scene = GalleryScene::eBattle, .open = [](Journey&) {
                                             return OpenDialog("DialogMsg/0_1_Move_Start");
                                         }}};

// The lessons that a battle's opening gives.
const AddToGallery kSteering{"UI_Tutorial_Control", {.scene = GalleryScene::eBattle}};
const AddToGallery kCoPilot{"UI_Tutorial_Co_Pilot_Skills", {.scene = GalleryScene::eBattle}};
const AddToGallery kPilotSkills{"UI_Tutorial_PilotSkills", {.scene = GalleryScene::eBattle}};
const AddToGallery kBarrier{"UI_Tutorial_Stage3", {.scene = GalleryScene::eBattle}};
// The plane's own skill is taught in flight, over the battle, as the pilot's is.
const AddToGallery kUniqueSkill{"UI_Tutorial_UniqueSkill", {.scene = GalleryScene::eBattle}};

// The play page offers to fly an interrupted battle on.
const AddToGallery kResume{"UI_ResumeGame", {.scene = GalleryScene::eMenu}};

// The menu and its pages, as the menu scene shows them.
const AddToGallery kMenu{
    "UI_MainMenu",
    {.open = [](Journey&) { return Opened("UI_MainMenu"); }, .close = [](Journey&, const Handle<Node>&) {}}};
const AddToGallery kShopPage{"Page_Shop", Page("Icon1")};
// The hangar, open since the second stage was passed, of the player whose figures the menu's windows give, after
// the forge's lesson.
const AddToGallery kHangarPage{"Page_Equip", AtFiguresStage(AfterForgeLesson([] {
                                   GalleryEntry entry = Page("Icon2");
                                   entry.before = [] {
                                       Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
                                       UI_Manager::Refresh("CheckOpen");
                                   };
                                   return entry;
                               }()))};
const AddToGallery kPlayPage{"Page_Play", Page("Icon3")};
const AddToGallery kTalentPage{"Page_Talent", Page("Icon4")};
// The power page, opened past the fourth stage, entered by its tab with the menu's way back around it, once the
// board has come.
const AddToGallery kPowerPage{
    "Page_Leaderboard", AtFiguresStage([] {
        GalleryEntry entry = Page("Icon5");
        entry.finish = [](Journey& game, const Handle<Node>& menu) {
            const auto board = [&] {
                const Handle<Node> page = menu->FindDescendant("Page_Leaderboard");
                return page ? page->GetComponent<Page_LeaderboardSAComponent>() : nullptr;
            };
            static_cast<void>(game.RunUntil([&] { return board() && !board()->RankData().empty(); }, 10));
            game.RunSeconds(1);
        };
        return entry;
    }())};

// The play page's planet opens the stage choice, which borrows the page's planets.
const AddToGallery kStages{"UI_SelectStage", {.open = [](Journey& game) {
                               game.Tap("UI_MainMenu/Page_Play/Stage");
                               return Opened(UI_SelectStage::NAME);
                           }}};

// The player's own card, as the menu's avatar opens it, of the player whose figures the hangar gives, with the kills
// and the play time of the stages flown to get there. The record goes back as it was when the card closes.
const AddToGallery kOwnCard{"UI_PlayerInfo", AtFiguresStage([] {
                                struct Record {
                                    int wave = 0;
                                    int kills = 0;
                                    int64_t seconds = 0;
                                };
                                static Record before;
                                GalleryEntry entry;
                                entry.before = [] {
                                    PlayerProgress& progress = Running<PlayerProgress>();
                                    PlayerProfile& profile = Running<PlayerProfile>();
                                    before = {std::exchange(progress.mAchieveWave_, 0),
                                              std::exchange(profile.mTotalKillCount_, 1'364),
                                              std::exchange(profile.mTotalGameTime_, int64_t{38 * 60 + 20})};
                                };
                                entry.close = [](Journey&, const Handle<Node>& window) {
                                    if (window) UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
                                    Running<PlayerProgress>().mAchieveWave_ = before.wave;
                                    Running<PlayerProfile>().mTotalKillCount_ = before.kills;
                                    Running<PlayerProfile>().mTotalGameTime_ = before.seconds;
                                };
                                return entry;
                            }())};

// The plainer menu, which the game does not open, on its plane's page: checked, but kept out of the pictures of what a
// player meets. Its tabs would turn the real menu's pages beneath it as well, which hear the same touches.
const AddToGallery kPlainMenu{"UI_MainMenu2", {.open = [](Journey& game) {
                                  const Handle<Node> window = OpenByName("UI_MainMenu2");
                                  game.Step(2);
                                  WindowPart<UI_MainMenu2>(window).HVPageView()->CurrentPage(1);
                                  return window;
                              }}};

// Goods received outside a battle: a day's gift of gems, gold, a key and a piece; the cells come in one by one.
const AddToGallery kGotItem{"UI_GotItem",
                            {.open =
                                 [](Journey&) {
                                     auto piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(
                                         tables::Weapon::kNumber, TestGame::Row(tables::Weapon::kTable, "PulsePurple"));
                                     Manager<CollectPopUps>().ShowGotItemPop(
                                         {ItemData::CreateDiamondItem(50), ItemData::CreateGoldItem(2000),
                                          ItemData::Create(ItemType::eKeyEpic, 1), piece},
                                         "gem_Task");
                                     return Opened(UI_GotItem::NAME);
                                 },
                             .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1.5); }}};
// Gold received in the menu flies to a copy of the top bar; shown while the coins are on their way.
const AddToGallery kCollect{"UI_CollectItem",
                            {.open =
                                 [](Journey&) {
                                     const auto window = Manager<CollectPopUps>().ShowItemCollectEffect(
                                         ItemType::eGold, 800, true, true);
                                     return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                                 },
                             .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(0.6); }}};

// A treasure ticket from a task chest.
const AddToGallery kGotTicket{
    "UI_GotItem_HaveDesc", {.open = [](Journey&) {
        const Handle<Node> window = OpenByName(UI_GotItem_HaveDesc::NAME);
        WindowPart<UI_GotItem_HaveDesc>(window).InitWithData(ItemData::Create(ItemType::eLottoTicket, 1));
        return window;
    }}};

// A feature that has opened, announced over the menu; the remake waits for a tap.
const AddToGallery kUnlocked{"UI_Main_SkillEquip_Unlock", {.open = [](Journey&) {
                                 const auto window = UI_Main_SkillEquip_Unlock::Open(UnlockMenuModule::ERecast);
                                 return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                             }}};

// Toasts: a numbered tip, and a ready text.
const AddToGallery kTip{"UI_Tips_Common",
                        {.open =
                             [](Journey&) {
                                 Running<Tips>().ShowTips(Tips::kNotEnoughGoldTip);
                                 return Opened("UI_Tips_Common");
                             },
                         .finish = MidStay}};
const AddToGallery kMoveUpTip{"UI_Tips_Common_MoveUp",
                              {.open =
                                   [](Journey&) {
                                       Running<Tips>().ShowMoveUpTips(Tips::GetShowText(Tips::kNotEnoughGemsTip));
                                       return Opened("UI_Tips_Common_MoveUp");
                                   },
                               .finish = MidStay}};

// The notice that a player signed in through another channel meets.
const AddToGallery kNotice{"UI_Notice_Popup", {.open = [](Journey&) {
                               const Handle<Node> window = OpenByName(UI_Notice_Popup::NAME, "TopMost");
                               WindowPart<UI_Notice_Popup>(window).Init(Tips::GetShowText(179), false, true);
                               return window;
                           }}};

// The release notes of a new version as a server's login answer brings them, by language; a language without its own
// gets the English.
constexpr std::string_view kReleaseNotes = R"json({
  "en": ["Version 1.4\n- Eight new stages beyond the Cloud Sea\n- Wingmen keep formation in the Boss Rush\n- Faster loading of the hangar"],
  "ja": ["バージョン 1.4\n- 雲海の先に新しいステージが8つ\n- ボスラッシュで僚機が隊形を保つように\n- 格納庫の読み込みを高速化"],
  "ar": ["الإصدار 1.4\n- ثماني مراحل جديدة وراء بحر السحاب\n- المرافقون يحافظون على تشكيلهم في سيل الزعماء\n- تحميل أسرع لحظيرة الطائرات"],
  "zh-cn": ["版本 1.4\n- 云海之外新增8个关卡\n- 僚机在首领连战中保持队形\n- 机库加载更快"],
  "de": ["Version 1.4\n- Acht neue Level jenseits des Wolkenmeers\n- Begleiter halten im Boss-Ansturm die Formation\n- Der Hangar lädt schneller"],
  "fr": ["Version 1.4\n- Huit nouvelles étapes au-delà de la mer de nuages\n- Les ailiers gardent la formation en Boss en série\n- Chargement plus rapide du hangar"],
  "es": ["Versión 1.4\n- Ocho fases nuevas más allá del Mar de nubes\n- Los escoltas mantienen la formación en la Ráfaga de jefes\n- El hangar carga más rápido"],
  "it": ["Versione 1.4\n- Otto nuove fasi oltre il Mare di nubi\n- I gregari mantengono la formazione nella Raffica di boss\n- Caricamento più rapido dell'hangar"],
  "pt-br": ["Versão 1.4\n- Oito novas fases além do Mar de nuvens\n- Os alas mantêm a formação na Maratona de chefes\n- O hangar carrega mais rápido"],
  "id": ["Versi 1.4\n- Delapan tahap baru di balik Lautan Awan\n- Pengawal menjaga formasi di Serbuan bos\n- Hangar dimuat lebih cepat"],
  "zh-tw": ["版本 1.4\n- 雲海之外新增8個關卡\n- 僚機在首領連戰中保持隊形\n- 機庫載入更快"],
  "kr": ["버전 1.4\n- 구름바다 너머에 새 스테이지 8개\n- 보스 러시에서 윙맨이 대형 유지\n- 격납고 로딩 속도 향상"],
  "ru": ["Версия 1.4\n- Восемь новых этапов за Морем облаков\n- Ведомые держат строй в Череде боссов\n- Ангар загружается быстрее"],
  "tr": ["Sürüm 1.4\n- Bulut Denizi'nin ötesinde sekiz yeni bölüm\n- Dronlar Patron yağmurunda düzeni korur\n- Hangar daha hızlı yüklenir"]
})json";

// A new version that may be taken, with the release notes in the player's language.
const AddToGallery kVersion{
    "UI_VersionPrompt",
    {.before =
         [] {
             LoginState::UpdateMessage =
                 PlaneTcpOp::UpdateMessageIn(std::string(kReleaseNotes), PlaneTcpOp::Language());
         },
     .open =
         [](Journey&) {
             const Handle<Node> window = OpenByName(UI_VersionPrompt::NAME, "TopMost");
             WindowPart<UI_VersionPrompt>(window).InitWithUrl("https://contrail.invalid/update", false);
             return window;
         },
     .close =
         [](Journey&, const Handle<Node>& window) {
             LoginState::UpdateMessage = std::string();
             UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
         }}};

// Gold that the player lacks for an upgrade, offered for gems.
const AddToGallery kCoinLack{"UI_CoinLack_Popup", {.open = [](Journey&) {
                                 Running<Tips>().ShowDiamondToGold(4800, [] {});
                                 return Opened(UI_CoinLack_Popup::NAME);
                             }}};
// The shop's gold pack, bought for gems.
const AddToGallery kSpendGem{"UI_Tips_SpendGem", {.open = [](Journey&) {
                                 const Handle<Node> window = OpenByName(UI_Tips_SpendGem::NAME);
                                 WindowPart<UI_Tips_SpendGem>(window).InitWithData(80);
                                 return window;
                             }}};
// An endless run bought again for gems.
const AddToGallery kPlayTime{"UI_Activity_BuyPlayTime", {.open = [](Journey&) {
                                 const Handle<Node> window = OpenByName("UI_Activity_BuyPlayTime");
                                 WindowPart<UI_Activity_BuyPlayTime>(window).InitByEndless(50, {});
                                 return window;
                             }}};
// The fifth stage, whose content comes with the game's downloads, chosen on the play page.
const AddToGallery kDownload{"UI_Tips_StartGame_Download", {.open = [](Journey&) {
                                 const auto stage = Running<StageCatalogue>().GetStageData(4);
                                 UI_Tips_StartGame_Download::Open(
                                     AssetBundleManager::GetInstance()->BundleOfStage(std::to_string(stage->mIndex_)),
                                     stage->mIndex_, [](bool) {});
                                 return Opened(UI_Tips_StartGame_Download::NAME);
                             }}};

// The tip that the content of the stage after the one chosen on the play page is being fetched, as a battle of the
// chosen stage begins, named as the play page names it, with how far the download has come as the downloader
// reports it.
const AddToGallery kPreDownload{
    "UI_Tips_PreDownloading",
    {.before =
         [] {
             UI_Tips_PreDownloading::StageName =
                 AssetBundleManager::GetStageName(Manager<CurrentBattle>().mCurrentStageIndex_ + 1);
             AssetBundleManager::GetInstance()->mPreDownloadActive_ = true;
         },
     .finish =
         [](Journey& game, const Handle<Node>&) {
             // The tip sets the downloader's listeners as it starts.
             game.RunSeconds(0.3);
             if (DefaultListenerInstance::ProgressAction)
                 DefaultListenerInstance::ProgressAction("stage_" + UI_Tips_PreDownloading::StageName + "_1.bundle",
                                                         0.45f, 12'600'000, 0);
             game.RunSeconds(0.3);
         },
     .close =
         [](Journey&, const Handle<Node>& window) {
             UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
             UI_Tips_PreDownloading::StageName.clear();
             AssetBundleManager::GetInstance()->mPreDownloadActive_ = false;
         }}};

// A golden chest that the shop has bought, once the server has answered with its piece; the piece is revealed.
const AddToGallery kChest{"UI_OpenChest",
                          {.open =
                               [](Journey&) {
                                   auto piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(
                                       tables::Weapon::kNumber, TestGame::Row(tables::Weapon::kTable, "PulseBlue"));
                                   const Handle<Node> window = OpenByName(UI_OpenChest::kName);
                                   WindowPart<UI_OpenChest>(window).SetOpenType(TreasureType::eTreasureGold, false,
                                                                                true, {piece});
                                   return window;
                               },
                           .finish =
                               [](Journey& game, const Handle<Node>& window) {
                                   const auto once = window->GetComponent<UI_OpenChest>()->Once();
                                   CHECK(game.RunUntil([&] { return !once || once->IsRevealed(); }));
                                   game.RunSeconds(0.5);
                               }}};

// The daily activities open one by one from the fourth stage on: a player who has come to the twelfth meets most of
// them.
const AddToGallery kActivities{"UI_Daily_Activities",
                               {.before =
                                    [] {
                                        EarlierStage() = Running<PlayerProgress>().mAchieveStage_;
                                        Running<PlayerProgress>().mAchieveStage_ = 12;
                                    },
                                .close =
                                    [](Journey&, const Handle<Node>& window) {
                                        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
                                        Running<PlayerProgress>().mAchieveStage_ = EarlierStage();
                                    }}};

// The play page's advert of an event that runs: the dice board.
const AddToGallery kAdvert{
    "UI_Adv_Activity", {.open = [](Journey&) {
        const Handle<Node> window = OpenByName("UI_Adv_Activity");
        WindowPart<UI_Adv_Activity>(window).InitWithType(UI_Adv_Activity::AdvActivityType::TypeFlyingCheckers);
        return window;
    }}};

// The lucky epic box's announcement closes at once when the event does not run.
// The epic box's tiers as the server runs them: started now for their three days, as the other events of the
// gallery are, so that its time left reads as theirs.
const AddToGallery kEpicBox{"UI_Tips_MainShop_EpicChest", {.open = [](Journey& game) {
                                RunEventNow(game, "EpicBoxTiers",
                                            [] { return Running<TimedOffers>().mLuckyEpicBoxData != nullptr; });
                                return OpenByName("UI_Tips_MainShop_EpicChest");
                            }}};

// The claim of the lucky epic box's last prize, with its first piece chosen, as the shop's announcement opens it.
const AddToGallery kEpicBoxClaim{"UI_MainShop_ChestEquip_Claim", {.open = [](Journey&) {
                                     const Handle<Node> window = OpenByName("UI_MainShop_ChestEquip_Claim");
                                     const auto& prizes = Running<ShopCatalogue>().GetShopEpicAwardList();
                                     if (!prizes.empty() && !prizes.back()->mEquipList_.empty())
                                         WindowPart<UI_MainShop_ChestEquip_Claim>(window).InitWithData(
                                             prizes.back()->mEquipList_.front(), static_cast<int>(prizes.size()) - 1);
                                     return window;
                                 }}};

}  // namespace
