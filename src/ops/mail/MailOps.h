#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ops/OperationTypes.h"

class Email;

namespace PlaneTcp {

/// The operations of the mail box. None touches the store: the callers merge the lists and grant the items, which
/// come from every set of the reply in order.
class MailOps {
public:
    using Ids = std::vector<std::string>;
    /// Empty when the request failed, which is not a box without mail.
    using MaybeMails = std::optional<SharedList<Email>>;

    /// Quiet, in the game's language. A failure calls nothing back.
    static void PullEmailList(const Ids* filterIds, std::function<void(const SharedList<Email>&)> callback);
    /// The first form of a claim. No ids, no request.
    static void DealEmails(const Ids* emailIds, std::function<void(bool, const ItemList&)> callback, bool isWait);
    /// Marks the mail read.
    static void NewCheckEmail(const Ids& ids, std::function<void(bool, const MaybeMails&)> callback);
    static void NewGetEmailReword(const Ids& ids,
                                  std::function<void(bool, const ItemList&, const MaybeMails&)> callback, bool isWait);
    /// Deletes; no ids deletes what the server allows.
    static void NewDealEmail(const Ids* ids, std::function<void(bool, const MaybeMails&)> callback);
};

}  // namespace PlaneTcp
