#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/ServerError.h"
#include "data/table/Column.h"
#include "protocol/common/Items.pb.h"

class DataSets;

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// A message that a handler keeps for the player under a name of its own, such as the drop plan of an entry or the
/// reply to a settlement, so that a repeat gets the same.
std::optional<std::string> KeptReply(Call& call, int handler, const std::string& identity);
void KeepReply(Call& call, int handler, const std::string& identity, const google::protobuf::Message& reply);
/// The reply kept for a settlement that comes again after its battle was settled; one for no battle is refused.
template <class Reply>
Reply KeptSettlement(Call& call, int handler, const std::string& identity) {
    Reply reply;
    const std::optional<std::string> kept = KeptReply(call, handler, identity);
    if (!kept || !reply.ParseFromString(*kept)) throw Refusal(ServerError::eNoSuchThing, "no battle is running");
    return reply;
}
/// Forgets what those handlers kept for the player's earlier battles. A mode names its kept replies by its latest
/// battle, so that an earlier battle's are never asked for again once a new one opens; without this the store would
/// grow by every battle ever fought.
void ForgetKeptReplies(Call& call, std::initializer_list<int> handlers);

/// Counts a settled battle's kills toward the kill-count pass and as task events, as the client counts them at every
/// settlement, and adds them to the total in the player's record. Negative counts are none.
void CountBattleKills(Call& call, int monsters, int bosses);

/// What every battle's settlement books as the client does: rank experience with its gems, the gold of the
/// experience gems that are left, and what the battle's shop sold for experience.

/// Rank experience carries over from rank to rank; each new rank gives gems. Ranks count from 0, as the client's do:
/// rank N needs the experience of row N, and the last row stands for every rank past the table. At the highest rank
/// the experience stops one point short of the next, as on the client.
void AddRankExperience(Call& call, PlaneTcp::Person& record, int64_t experience);

/// The gold for the experience gems that a battle leaves: the stage's rate, or the furthest stage's when the stage
/// has none of its own (-1).
int64_t GemGold(const Call& call, int stage, const PlaneTcp::Person& record, int gems);

/// The rows of the battle shop that a campaign stage's waves open.
std::vector<int> ShopsOfStage(const DataSets& tables, int stage);
/// What of the report those shops could have sold: goods that their rows offer, up to a slot's count for each
/// purchase, and no more in all than the largest slot's count for each purchase. Gold is left out, since it is counted
/// with the battle's coins, and so is a random piece of equipment, which the client rolls by itself: AllowedShopPieces
/// takes what it rolled.
RewardItems AllowedShopGoods(const DataSets& tables, TableId shop, const std::vector<int>& rows,
                             const google::protobuf::RepeatedPtrField<GoodsItem>& goods, int purchases);
/// The pieces of the report that those shops' random pieces may have rolled into, as the client rolls them, beyond
/// what was granted already: as many as a slot's count for each purchase.
RewardItems AllowedShopPieces(const DataSets& tables, TableId shop, const std::vector<int>& rows,
                              const google::protobuf::RepeatedPtrField<EquipmentItem>& pieces,
                              const RewardItems& granted, int purchases);

}  // namespace backend
