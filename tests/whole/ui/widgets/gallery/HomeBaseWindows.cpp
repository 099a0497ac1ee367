// How the home base's hub and its defence open, for the gallery.

#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "backend/world/Rivals.h"
#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Homeland.pb.h"
#include "support/client/ServerStore.h"
#include "support/game/HomeBaseState.h"
#include "support/player/Journey.h"
#include "ui/homeland/UI_Home_BoosterPop.h"
#include "ui/homeland/UI_Home_Unlock.h"
#include "ui/loading/UI_Loading_Home.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// Back to the menu as a player goes: out of the defence to the hub, and out of the hub, which puts the menu back.
void LeaveHomeland(Journey& game) {
    if (UI_Manager::GetInstance()->IsWindowExist("UI_HomeDefense")) {
        game.Tap("UI_HomeDefense/Btn_Back");
        game.WaitFor("UI_Home_Initial");
        game.RunSeconds(1);
    }
    game.Tap("UI_Home_Initial/Btn_Back");
    game.WaitUntilGone("UI_Home_Initial");
}

/// The menu's interface back in view, where a homeland window would have put it on its way out.
void MenuBackInView(Journey& game, const Handle<Node>& window) {
    if (window) UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
    UI_Manager::Refresh("HL_MoveUIMainMenu");
    game.RunSeconds(0.2);
}

// The homeland's curtain as a hub's button draws it, which moves the menu aside for the window that comes behind
// it: its tip, and its bar half way.
const AddToGallery kHomeCurtain{"UI_Loading_Home",
                                {.open =
                                     [](Journey&) {
                                         UI_Loading_Home::PopHomelandLoading({});
                                         const auto curtain = UI_Manager::Find<UI_Loading_Home>();
                                         return curtain ? Handle<Node>(&curtain->GetNode()) : Handle<Node>();
                                     },
                                 .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(0.5); },
                                 .close = &MenuBackInView}};

/// Two of the world's players raided the base lately, as the server's record of it keeps.
void RaidedTwice() {
    backend::Database db(ServerStore());
    const auto rivals = backend::Rivals::All(db);
    HomelandPlayer base = backend::HomeBases::Load(db, BackEnd::UUID()).value_or(HomelandPlayer());
    const int64_t now = Calendar::GetTimeStamp(false);
    for (size_t raid = 0; raid < 2 && raid < rivals.size(); ++raid) {
        HomelandAttackInformation& entry = *base.add_attackinformation();
        entry.set_uuid(rivals[raid].uuid);
        entry.set_timestamp(now - 600 * static_cast<int64_t>(raid + 1));
        entry.set_endtimestamp(now + 3600);
        for (const bool fell : {true, raid == 0, false}) entry.add_defeatarray(fell);
    }
    backend::HomeBases::Save(db, BackEnd::UUID(), base);
}

}  // namespace

// The hub of a player who has laid out two decks, on the first of them, once its base has come in, with the strips
// of the two players who raided it lately.
const AddToGallery kHomeHub{"UI_Home_Initial",
                            {.before =
                                 [] {
                                     home_base_state::LaidOut();
                                     RaidedTwice();
                                 },
                             .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1.5); },
                             .close = [](Journey& game, const Handle<Node>&) { LeaveHomeland(game); }}};

// The defence of that player's own base, reached from the hub's deck through the curtain, its platform and cannons
// on the stage.
const AddToGallery kHomeDefence{"UI_HomeDefense",
                                {.before = [] { home_base_state::LaidOut(); },
                                 .open =
                                     [](Journey& game) {
                                         OpenByName("UI_Home_Initial");
                                         game.RunSeconds(1);
                                         game.Tap("UI_Home_Initial/Platform_View");
                                         game.WaitFor("UI_HomeDefense");
                                         return UI_Manager::GetInstance()->GetWindow("UI_HomeDefense");
                                     },
                                 .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1.5); },
                                 .close = [](Journey& game, const Handle<Node>&) { LeaveHomeland(game); }}};

// What a stage opened of the homeland: the redoubt and the hydra.
const AddToGallery kHomeUnlock{"UI_Home_Unlock", {.open = [](Journey&) {
                                   const Handle<Node> window = OpenByName(UI_Home_Unlock::NAME);
                                   WindowPart<UI_Home_Unlock>(window).InitWith(22, 1, 1);
                                   return window;
                               }}};

// A cannon-attack booster of the bag, tapped on the booster page of the defence.
const AddToGallery kBoosterPop{"UI_Home_BoosterPop", {.open = [](Journey&) {
                                   const Handle<Node> window = OpenByName(UI_Home_BoosterPop::NAME);
                                   WindowPart<UI_Home_BoosterPop>(window).SetData(
                                       ItemData::Create(ItemType::eBooster_CannonAtk2, 1), true, 0);
                                   return window;
                               }}};

// The question before that booster takes the place of the one that runs in its slot.
const AddToGallery kBoosterTips{"UI_Home_BoosterTips", {.open = [](Journey&) {
                                    const Handle<Node> window = OpenByName(UI_Home_BoosterTips::NAME);
                                    WindowPart<UI_Home_BoosterTips>(window).SetData(
                                        ItemData::Create(ItemType::eBooster_CannonAtk1, 1), [] {});
                                    return window;
                                }}};
