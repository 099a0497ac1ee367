/*
 * Keeps the registry of how each window is opened and gives the entries their shared helpers.
 * AddToGallery constants in other source files fill one map, and FindGalleryEntry reads it by
 * window name. PutBackAfter, AtFiguresStage and AfterForgeLesson wrap an entry's before and close
 * hooks, so a change to the player lasts only while that window is pictured. The rest drives the
 * running game: opening windows, starting events, waiting out animations and clearing pop-ups.
 */
#include "whole/ui/widgets/gallery/Gallery.h"

#include <doctest/doctest.h>

#include <map>
#include <memory>
#include <utility>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/RedPoints.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Offers.pb.h"
#include "support/player/Journey.h"
#include "ui/menu/UI_MainMenu.h"

namespace {

// The map lives inside the function because AddToGallery objects in other source files are built
// before main in no fixed order, and the first of them must find it ready.
std::map<std::string, GalleryEntry, std::less<>>& Entries() {
    static std::map<std::string, GalleryEntry, std::less<>> entries;
    return entries;
}

}  // namespace

AddToGallery::AddToGallery(std::string_view window, GalleryEntry entry) {
    // A duplicate name leaves the first entry in place, and the throw then comes during static
    // initialization, where nothing can catch it, so the program ends.
    const auto [at, added] = Entries().try_emplace(std::string(window), std::move(entry));
    if (!added) throw std::logic_error("the gallery has two entries for one window");
}

const GalleryEntry* FindGalleryEntry(std::string_view window) {
    const auto at = Entries().find(window);
    return at == Entries().end() ? nullptr : &at->second;
}

Handle<Node> OpenByName(std::string_view window, std::string_view layer) {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName(window, layer);
}

void RunEventNow(Journey& game, std::string_view event, const std::function<bool()>& arrived) {
    Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow(event);
    TimedRefreshInfoManager::GetInstance()->Execute();
    CHECK(game.RunUntil(arrived, 10));
}

GalleryEntry PutBackAfter(GalleryEntry entry, std::function<std::function<void()>()> keep) {
    // Both hooks are separate function objects that may be copied, so they share one slot on the
    // heap: before fills it and close reads it.
    const auto putBack = std::make_shared<std::function<void()>>();
    entry.before = [putBack, keep = std::move(keep), before = std::move(entry.before)] {
        *putBack = keep();
        if (before) before();
    };
    entry.close = [putBack, close = std::move(entry.close)](Journey& game, const Handle<Node>& window) {
        if (close) {
            // Setting a close hook replaces the gallery's default removal, so the wrapper has to
            // remove the window itself when the entry had no close.
            close(game, window);
        } else if (window) {
            UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        }
        if (*putBack) (*putBack)();
    };
    return entry;
}

GalleryEntry AtFiguresStage(GalleryEntry entry) {
    const auto stageBefore = std::make_shared<int>(0);
    entry.before = [stageBefore, before = std::move(entry.before)] {
        *stageBefore = std::exchange(Running<PlayerProgress>().mAchieveStage_, kFiguresStage);
        if (before) before();
    };
    entry.close = [stageBefore, close = std::move(entry.close)](Journey& game, const Handle<Node>& window) {
        Running<PlayerProgress>().mAchieveStage_ = *stageBefore;
        if (close) {
            close(game, window);
        } else if (window) {
            UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        }
    };
    return entry;
}

GalleryEntry AfterForgeLesson(GalleryEntry entry) {
    return PutBackAfter(std::move(entry), [] {
        const bool taughtBefore = std::exchange(Manager<TutorialFlags>().mEquipComposeTeachTag_, true);
        return std::function<void()>(
            [taughtBefore] { Manager<TutorialFlags>().mEquipComposeTeachTag_ = taughtBefore; });
    });
}

void HoldPiggyBank() {
    auto bank = std::make_shared<PiggyBankData>();
    bank->set_payid(239);
    bank->set_basediamond(100);
    bank->set_curdiamond(460);
    bank->set_maxdiamond(1000);
    // The sum is in seconds and the field takes milliseconds: 86000 seconds is 23 hours 53 minutes
    // 20 seconds, just under a day.
    bank->set_endtime((Calendar::GetTimeStamp(false) + 86000) * 1000);
    Manager<RedPoints>().CheckPiggBank(bank);
}

void FinishEntrance(Journey& game, const Handle<Node>& window) {
    game.RunSeconds(0.5);
    const auto entering = [&] {
        // A window that closed itself while the game ran counts as finished, and its node must not
        // be touched.
        if (!window) return false;
        for (const Handle<UI_Base>& part : window->GetComponentsInChildren<UI_Base>())
            if (part->enterAction_.IsPlaying()) return true;
        return false;
    };
    (void)game.RunUntil([&] { return !entering(); }, 5);
}

void ShowPlayPageAgain(Journey& game) {
    const auto menu = UI_Manager::Find<UI_MainMenu>();
    if (!menu) throw std::runtime_error("the menu is not open");
    menu->ShowPageByIndex(UI_MainMenu::kShopPage);
    game.RunSeconds(1);
    menu->ShowPageByIndex(UI_MainMenu::kPlayPage);
    // The page queues what it announces and shows the next a while after the last is closed: until two quiet
    // rounds, so that nothing comes later over the window that the gallery then shows.
    for (int round = 0, quiet = 0; round < 12 && quiet < 2; ++round) {
        game.RunSeconds(3);
        bool closed = false;
        for (const std::string& open : game.OpenWindows()) {
            // These two stay open and don't count, or no round would be quiet while they are
            // shown.
            if (open == "UI_MainMenu" || open == "UI_CollectItem") continue;
            UI_Manager::GetInstance()->RemoveWindowByName(open, true);
            closed = true;
        }
        // One pop-up closed in the first round gives quiet 0, 1, 2, so the loop ends after three
        // rounds; constant pop-ups stop it at twelve.
        quiet = closed ? 0 : quiet + 1;
    }
}
