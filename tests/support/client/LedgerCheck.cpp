/*
 * Checks that the running game and its server agree on what the player owns. Both sides are
 * brought into the same form, a PlayerMirror: OfGame fills one from the game's live state,
 * OfPerson from the record that a fresh login returns. Differences then compares the two and gives
 * a line of text for each mismatch, so an empty list means agreement. The two builders have to use
 * the same keys and the same rules for empty entries and lowest levels, or equal holdings would
 * show up as different. The login is a real one, made over a second connection.
 */
#include "support/client/LedgerCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "app/LocalServer.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "data/items/ItemData.h"
#include "data/skills/TalentSkill.h"
#include "engine/core/scene/Scenes.h"
#include "game/Facets.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/rewards/TimedChests.h"
#include "net/convert/ItemConverters.h"
#include "net/http/BackEndEnvelope.h"
#include "net/tcp/LoginInfo.h"
#include "net/wire/Base64.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/TimedBoxes.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/net/WireClient.h"

namespace {

// Map keys of narrower integer types widen to this overload. Both overloads have to stand before
// Compare, which would not find them further down for such key types.
std::string KeyText(int64_t key) {
    return std::to_string(key);
}

std::string KeyText(const std::pair<uint32_t, uint32_t>& key) {
    return fmt::format("{} of suit {}", key.first, key.second);
}

// The first pass reports entries of the game that the server lacks or holds with another value,
// the second those that only the server has, so a shared key gives at most one line. With 3 of
// goods 7 in the game and 5 on the server, the line is "goods 7: 3 in the game, 5 on the server".
// An entry of 0 is not the same as no entry.
template <class Map>
void Compare(std::vector<std::string>& lines, const char* what, const Map& game, const Map& server) {
    for (const auto& [key, value] : game) {
        const auto found = server.find(key);
        if (found == server.end() || found->second != value) {
            lines.push_back(
                fmt::format("{} {}: {} in the game, {} on the server", what, KeyText(key), value,
                            found == server.end() ? std::string("none") : fmt::format("{}", found->second)));
        }
    }
    for (const auto& [key, value] : server) {
        if (!game.contains(key)) {
            lines.push_back(fmt::format("{} {}: none in the game, {} on the server", what, KeyText(key), value));
        }
    }
}

}  // namespace

// Items pass through the game's own converters, so that they are keyed by the ids that the wire
// uses and not by table rows.
PlayerMirror PlayerMirror::OfGame() {
    PlayerMirror mirror;
    const Wallet& wallet = Running<Wallet>();
    mirror.gold = wallet.mGold;
    mirror.gems = wallet.mDiamond;
    mirror.stamina = wallet.mStamina_;
    for (const auto& item : Running<Storage>().GetAllItemList()) {
        const GoodsItem goods = ItemConverters::ConvertFrom(*item);
        // Adds up rather than assigns, because several stacks can carry the same item id.
        if (goods.count() > 0) mirror.bag[goods.itemid()] += goods.count();
    }
    for (const auto& piece : Running<EquipmentBag>().GetAllEquipmentList()) {
        const EquipmentItem item = ItemConverters::ConvertFrom(*piece);
        // The suit is part of the key: pieces with one item id but different suits are counted
        // apart.
        mirror.equipment[{item.itemid(), item.suitindex()}] += item.count();
    }
    for (const auto& [slot, piece] : Running<WornEquipment>().GetEquipedEquipents()) {
        if (piece) mirror.worn[static_cast<uint32_t>(slot)] = ItemConverters::ConvertFrom(*piece).itemid();
    }
    for (const auto& [row, crystal] : Running<Storage>().mAllCrystalDic_) {
        if (crystal && crystal->mCount_ > 0)
            mirror.crystals[ItemConverters::ConvertFrom(*crystal).itemid()] += crystal->mCount_;
    }
    for (const auto& [position, group] : Running<WornEquipment>().mCrystalInlaidDic_) {
        if (!group) continue;
        for (int socket = 0; socket < CrystalInlaidData::kSocketCount; ++socket) {
            // A locked socket gets no entry and an open, empty one gets 0, so the comparison also
            // notices a socket that is open on one side only.
            if (!group->IsSlotUnlocked(socket)) continue;
            const auto crystal = group->GetCrystalData(socket);
            // Position and socket share one number: socket 1 of position 2 is 21. OfPerson builds
            // the same key, which stays unique while a position has at most ten sockets.
            mirror.sockets[static_cast<uint32_t>(position * 10 + socket)] =
                crystal ? ItemConverters::ConvertFrom(*crystal).itemid() : 0;
        }
    }
    for (const auto& [row, plane] : Running<Roster>().GetAllPlaneDataDic()) {
        // An owned plane counts as level 1 at least, here and in OfPerson, so a level of 0 on one
        // side and 1 on the other is no difference.
        if (plane->mGotTag_) mirror.planes[row] = std::max(1, plane->mLv_);
    }
    for (const auto& [type, pilot] : Running<Roster>().GetAllPilotDataDic()) {
        if (pilot->mGotTag_) mirror.pilots[static_cast<int>(type)] = std::max(1, pilot->mLv_);
    }
    for (const auto& [type, talent] : Running<Talents>().GetAllTalentData()) {
        // Talents at level 0 are left out on both sides, so one not yet learned matches one that
        // the record does not list.
        if (talent->mLv_ > 0) mirror.talents[static_cast<int>(type)] = talent->mLv_;
    }
    for (const TimedChests::MailedBox& box : Running<TimedChests>().CheckEmailTimeBoxData())
        ++mirror.mailedBoxes[box.row];
    mirror.rank = Running<PlayerProgress>().mRankLevel_;
    mirror.stage = Running<PlayerProgress>().mAchieveStage_;
    // The records' own wire form leaves out the count.
    const auto counted = [](auto item, int count) {
        // A negative count becomes 0 before the cast, which would otherwise turn -1 into
        // 4294967295. AddHomeUnit then skips the unit.
        item.set_count(static_cast<uint32_t>(std::max(count, 0)));
        return item;
    };
    const HomelandStock& home = Manager<HomelandStock>();
    for (const auto& platform : home.mHLPlatformDataList_) {
        if (platform) mirror.AddHomeUnit(counted(HomelandConverters::ConvertTo(*platform), platform->mCount_));
    }
    for (const auto& cannon : home.mHLCannonDataList_) {
        if (cannon) mirror.AddHomeUnit(counted(HomelandConverters::ConvertTo(*cannon), cannon->mCount_));
    }
    for (const auto& boss : home.mHLBossDataList_) {
        if (boss) mirror.AddHomeUnit(counted(HomelandConverters::ConvertTo(*boss), boss->mCount_));
    }
    return mirror;
}

// Platforms, cannons and bosses go into the same homeUnits map, told apart by item id alone.
// Counts of records with the same id add up, while the level is that of the last one added.
void PlayerMirror::AddHomeUnit(const HLPlatformItem& platform) {
    if (platform.count() <= 0) return;
    homeUnits[platform.itemid()] += platform.count();
    homeLevels[platform.itemid()] = platform.level();
}

// Cannons add to the counts but record no level, so homeLevels holds platforms and bosses.
void PlayerMirror::AddHomeUnit(const HLCannonItem& cannon) {
    if (cannon.count() > 0) homeUnits[cannon.itemid()] += cannon.count();
}

void PlayerMirror::AddHomeUnit(const HLBossPlaneItem& boss) {
    if (boss.count() <= 0) return;
    homeUnits[boss.itemid()] += boss.count();
    homeLevels[boss.itemid()] = boss.level();
}

PlayerMirror PlayerMirror::OfPerson(const PlaneTcp::Person& person) {
    PlayerMirror mirror;
    mirror.gold = person.gold();
    mirror.gems = person.diamond();
    // Stamina travels inside a text field: the three characters "UD1", then a UD message in
    // Base64. Without that prefix the mirror's stamina keeps its initial value.
    if (person.ud().starts_with("UD1")) {
        UD ud;
        ud.ParseFromString(wire::FromBase64(person.ud().substr(3)).value_or(""));
        mirror.stamina = ud.staminacount();
    }
    for (const GoodsItem& goods : person.goodpackage().items()) mirror.bag[goods.itemid()] += goods.count();
    for (const EquipmentItem& piece : person.equipmentpackage().items()) {
        // An id that is a multiple of 1000 is counted under the next one: 123000 becomes 123001
        // and joins the pieces already sent as 123001, while 123002 stays as it is.
        const uint32_t itemId = piece.itemid() % 1000 == 0 ? piece.itemid() + 1 : piece.itemid();
        mirror.equipment[{itemId, piece.suitindex()}] += piece.count();
    }
    for (const EquipedEQ& worn : person.equipedeqs()) mirror.worn[worn.pos()] = worn.itemid();
    for (const CrystalNucleusItem& crystal : person.cnsarray()) {
        if (crystal.count() > 0) mirror.crystals[crystal.itemid()] += crystal.count();
    }
    for (const EquipedCnsItem& position : person.equipedcnsarray()) {
        for (const CrystalNucleusData& socket : position.crystalnucleusarray()) {
            if (socket.isunlock()) mirror.sockets[position.pos() * 10 + socket.index()] = socket.itemid();
        }
    }
    for (const int row : person.gettedplane()) {
        // The level list is indexed by the plane's row, not by its place in gettedplane. For
        // planes 0 and 3 with levels 5, 0, 0, 7, plane 3 has level 7; if the list held just two
        // levels, it would count as level 1.
        mirror.planes[row] = row < person.gettedplanelv_size() ? std::max(1, person.gettedplanelv(row)) : 1;
    }
    for (const int row : person.gettedpilot()) {
        mirror.pilots[row] = row < person.gettedpilotlv_size() ? std::max(1, person.gettedpilotlv(row)) : 1;
    }
    // Here index and level are parallel lists matched by place, unlike the plane levels above. The
    // loop ends with the shorter one, so an index without a level is ignored.
    for (int i = 0; i < person.talent().index_size() && i < person.talent().level_size(); ++i) {
        if (person.talent().level(i) > 0)
            mirror.talents[static_cast<int>(person.talent().index(i))] = person.talent().level(i);
    }
    for (const PlaneTcp::TimeLimitBoxSlot& box : person.timelimitboxes()) {
        // A slot of -1 marks a box as mailed; boxes that sit in a slot are not compared.
        if (box.slot() == -1) ++mirror.mailedBoxes[box.kind()];
    }
    mirror.rank = static_cast<int>(person.level());
    mirror.stage = static_cast<int>(person.stage().chapter());
    // These items already carry their counts, so they need no help from a function like counted in
    // OfGame.
    for (const HLPlatformItem& platform : person.homeplatformarray()) mirror.AddHomeUnit(platform);
    for (const HLCannonItem& cannon : person.homecannonarray()) mirror.AddHomeUnit(cannon);
    for (const HLBossPlaneItem& boss : person.homebossplanearray()) mirror.AddHomeUnit(boss);
    return mirror;
}

// The object is the game's side and the argument the server's; swapped, the same mismatches would
// be found but with the two labels the wrong way round.
std::vector<std::string> PlayerMirror::Differences(const PlayerMirror& server) const {
    std::vector<std::string> lines;
    const auto number = [&](const char* what, int64_t game, int64_t theirs) {
        if (game != theirs) lines.push_back(fmt::format("{}: {} in the game, {} on the server", what, game, theirs));
    };
    number("gold", gold, server.gold);
    number("gems", gems, server.gems);
    number("stamina", stamina, server.stamina);
    number("rank", rank, server.rank);
    number("stage", stage, server.stage);
    Compare(lines, "goods", bag, server.bag);
    Compare(lines, "equipment", equipment, server.equipment);
    Compare(lines, "worn in slot", worn, server.worn);
    Compare(lines, "crystal", crystals, server.crystals);
    Compare(lines, "crystal socket", sockets, server.sockets);
    Compare(lines, "plane", planes, server.planes);
    Compare(lines, "pilot", pilots, server.pilots);
    Compare(lines, "talent", talents, server.talents);
    Compare(lines, "homeland unit", homeUnits, server.homeUnits);
    Compare(lines, "homeland unit's level", homeLevels, server.homeLevels);
    Compare(lines, "mailed box", mailedBoxes, server.mailedBoxes);
    return lines;
}

namespace {

std::optional<PlaneTcp::Person> LoginRecord(int port, const std::string& publicKey, const std::string& deviceToken,
                                            std::function<void()> pump, std::string* ticket = nullptr) {
    WireClient device(port, publicKey, deviceToken, std::move(pump));
    const std::string uuid = device.LogIn();
    // Handed out before the record is asked for, so the caller has the new ticket even if the next
    // step gives nothing.
    if (ticket) *ticket = device.SessionTicket();
    PlaneTcp::ReqLoginStepTwo request;
    request.set_uuid(uuid);
    const auto reply = device.Ask(PlaneTcp::LoginStepTwo, request, uuid);
    PlaneTcp::RespLoginStepTwo record;
    // A closed link, a refusal and a reply that does not parse all end as no record.
    if (!reply || reply->Refused() || !record.ParseFromString(reply->payload)) return std::nullopt;
    return record.person();
}

/// A login of the game's own device: the server replaces the game's HTTP session with this one's, which the game
/// then holds, as after a login of its own.
std::optional<PlaneTcp::Person> LoginRecord(LocalServer& server) {
    const backend::ClientSettings settings = server.Server().Settings();
    std::string ticket;
    auto person = LoginRecord(
        settings.port, settings.publicKey, QN::Core::LoginInfo::GetDeviceToken(), [&server] { server.Server().Poll(); },
        &ticket);
    // Done whether or not a record came, because the login itself has already replaced the session
    // that the game was using.
    if (!ticket.empty()) BackEndEnvelope::SessionTicket(ticket);
    return person;
}

std::vector<std::string> Compare(const std::optional<PlaneTcp::Person>& person) {
    // A missing record counts as a difference; an empty list here would read as agreement.
    if (!person) return {"no login record"};
    return PlayerMirror::OfGame().Differences(PlayerMirror::OfPerson(*person));
}

LocalServer& GamesOwnServer() {
    // A missing node and a node without the component both leave the handle empty and end in the
    // same exception.
    const Handle<Node> node = Scenes::Find("LocalServer");
    const Handle<LocalServer> server = node ? node->GetComponent<LocalServer>() : Handle<LocalServer>();
    if (!server) throw std::runtime_error("the game runs no server of its own");
    return *server;
}

}  // namespace

std::vector<std::string> CheckLedgerMirrorsGame(int port, const std::string& publicKey, const std::string& deviceToken,
                                                std::function<void()> pump) {
    // The login finishes before OfGame reads the game, so whatever the game changes while pump
    // runs is part of the comparison. The game's own session ticket is not touched here, unlike in
    // the overload that takes a LocalServer.
    return Compare(LoginRecord(port, publicKey, deviceToken, std::move(pump)));
}

std::vector<std::string> CheckLedgerMirrorsGame(LocalServer& server) {
    return Compare(LoginRecord(server));
}

std::vector<std::string> CheckLedgerMirrorsGame() {
    return CheckLedgerMirrorsGame(GamesOwnServer());
}

// Makes a new login at each call, and so also gives the game a new session ticket.
std::optional<PlaneTcp::Person> FreshLoginRecord() {
    return LoginRecord(GamesOwnServer());
}
