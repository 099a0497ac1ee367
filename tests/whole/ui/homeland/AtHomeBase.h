#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/world/HomeBases.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/sync/Tips.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "support/client/ServerStore.h"
#include "support/game/NewPlayer.h"
#include "tables/Cannon.h"
#include "whole/ui/hangar/InHangar.h"

/// A new player in the menu, with cannons, gold and the homeland's material both here and on the game's own server,
/// as a login after earlier play in the home base would leave them.
struct AtHomeBase : InHangar {
    static constexpr int kGold = 200'000;
    static constexpr int kFort = 500;
    static constexpr int64_t kFortKey = 11 * 10000 + static_cast<int>(ItemType::eFort);

    AtHomeBase() {
        Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, kGold, false);
        NewPlayer::Give(ItemType::eFort, kFort);
        OnServer([](backend::Ledger& ledger) {
            ledger.Grant(backend::Holding::eGold, 0, kGold);
            ledger.Grant(backend::Holding::eGoods, kFortKey, kFort);
        });
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
    }

    /// Units of that kind and level, here and on the server.
    static void GiveCannons(int row, int level, int count) {
        HLCannonItem item;
        item.set_itemid(backend::home_ids::Cannon(row, level));
        OnServerStock([&](RewardItems& stock) {
            HLCannonItem* entry = nullptr;
            for (HLCannonItem& cannon : *stock.mutable_cannonarray())
                if (cannon.itemid() == item.itemid()) entry = &cannon;
            if (!entry) (entry = stock.add_cannonarray())->set_itemid(item.itemid());
            entry->set_count(entry->count() + count);
            item.set_count(entry->count());
        });
        Repeated<HLCannonItem> items;
        *items.Add() = item;
        Manager<HomelandStock>().RefreshHLCannonData(items, true);
    }

    static void OnServerStock(const std::function<void(RewardItems&)>& edit) {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            RewardItems stock = backend::HomeBases::LoadStock(db, BackEnd::UUID());
            edit(stock);
            backend::HomeBases::SaveStock(db, BackEnd::UUID(), stock);
        });
    }

    /// Units of that kind and level on the server.
    static int OnServerCount(int row, int level) {
        int count = 0;
        OnServerStock([&](RewardItems& stock) {
            for (const HLCannonItem& cannon : stock.cannonarray())
                if (cannon.itemid() == backend::home_ids::Cannon(row, level)) count = cannon.count();
        });
        return count;
    }

    /// The stored record of that kind and level here.
    static std::shared_ptr<HL_CannonData> Record(int row, int level) {
        return Manager<HomelandStock>().GetHLCannonDataById(HL_DataBase::ItemId(tables::Cannon::kNumber, row, level));
    }

    /// Counts the refresh events of that group from now on.
    int& Hear(std::string_view group) {
        const Handle<Node> menu = UI_Manager::GetInstance()->GetWindow("UI_MainMenu");
        REQUIRE(menu);
        int& count = heard[std::string(group)];
        UI_Manager::Listen(menu->GetComponent<Component>(), group, [&count] { ++count; });
        return count;
    }

    std::vector<int> tips;
    std::map<std::string, int> heard;
};
