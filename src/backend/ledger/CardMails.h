#pragma once

namespace backend {

class Database;
class GameTexts;
class Ledger;

/// The month cards' daily gems, which the server sends by mail while a card is in force: 100 for the discount card,
/// 200 for the honour card, one mail for each card on each of the server's days that the player shows up.
/// The mails are written in the player's language, with the texts when there are any.
void SendDueCardMails(Database& db, Ledger& ledger, const GameTexts* texts);

}  // namespace backend
