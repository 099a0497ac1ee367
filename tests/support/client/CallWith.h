#pragma once

#include <google/protobuf/message.h>

#include "backend/core/Handlers.h"

/// The same call with another request in it: a handler run on a request that a test has changed on its way.
inline backend::Call CallWith(const backend::Call& call, const google::protobuf::Message& request) {
    return {.request = request,
            .account = call.account,
            .ledger = call.ledger,
            .db = call.db,
            .tables = call.tables,
            .nowMillis = call.nowMillis,
            .calendar = call.calendar,
            .pushes = call.pushes,
            .chat = call.chat,
            .texts = call.texts,
            .activityStamina = call.activityStamina,
            .drawSecret = call.drawSecret,
            .handler = call.handler,
            .verdict = call.verdict};
}
