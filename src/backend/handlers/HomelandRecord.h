#pragma once

class HomelandPlayer;

namespace PlaneTcp {
class Person;
}  // namespace PlaneTcp

namespace backend {

struct Call;

/// The player's homeland as login and the timed refresh send it: the stored base with the raids of the time away
/// settled, the running season's number and pass, and the raids made today. A player whose base the server has
/// never stored gets an empty one.
HomelandPlayer ComposeHomeland(Call& call);
/// The platforms, cannons and boss planes that the player owns, into login's record.
void PutHomeStock(Call& call, PlaneTcp::Person& person);

}  // namespace backend
