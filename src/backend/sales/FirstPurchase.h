#pragma once

namespace PlaneTcp {
class Syncdata;
}

namespace backend {

struct Call;

/// The first-purchase gift: offered at login as the payment offers' special gift until the player has bought it. Its
/// gold, gems and goods are the fixed part of its product's row, which the server also sells by that row.
namespace first_purchase {

void Put(Call& call, PlaneTcp::Syncdata& syncdata);

}  // namespace first_purchase
}  // namespace backend
