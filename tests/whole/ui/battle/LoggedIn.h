#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/handlers/ItemRows.h"
#include "data/items/ItemData.h"
#include "engine/ui/controls/Button.h"
#include "game/state/Storage.h"
#include "net/PlaneTcpMgr.h"
#include "ops/PlaneTcpOp.h"
#include "support/player/Journey.h"
#include "whole/ui/hangar/InHangar.h"

/// A battle that a journey flies by itself logs in to the game's own server in its course, so that the battle's
/// windows ask it.
inline void LogInMidBattle(Journey& game) {
    PlaneTcpMgr::GetInstance()->Init();
    std::optional<bool> loggedIn;
    PlaneTcpOp::LoginStepOne("", [&](bool result) { loggedIn = result; });
    REQUIRE(game.RunUntil([&] { return loggedIn.has_value(); }, 30));
    REQUIRE(*loggedIn);
}

/// What a login from nothing would give otherwise than the game holds, but for the stage, which the journey set on
/// the device alone.
inline std::vector<std::string> BattleLedgerDifferences() {
    std::vector<std::string> differences = InHangar::LedgerDifferences();
    std::erase_if(differences, [](const std::string& line) { return line.starts_with("stage:"); });
    return differences;
}

/// A click of that button in this frame, before any answer to what an earlier click of this frame asked can come.
inline void ClickNow(std::string_view name) {
    const std::vector<Handle<Node>> found = Journey::FindAll(name);
    REQUIRE_FALSE(found.empty());
    const auto button = found.front()->GetComponent<Button>();
    REQUIRE(button);
    button->OnClick();
}

/// A video ticket, here and on the server.
inline void GiveTicket() {
    Running<Storage>().AddItemToStorage(ItemType::eMovieTicket, 1, false);
    InHangar::OnServer([](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, backend::GoodsKey(backend::ItemRow::eMovieTicket), 1);
    });
}
