/*
 * Wraps the handlers of the given reports: each wrapper first copies the battle's case as the
 * server holds it, then runs the original handler and passes on its reply.
 */
#include "support/client/KeptBattleCases.h"

#include <stdexcept>
#include <string>

#include "backend/core/Accounts.h"
#include "backend/judge/JudgedBattles.h"

KeptBattleCases::KeptBattleCases(const std::vector<uint32_t>& reports) {
    for (const uint32_t report : reports) {
        const backend::HandlerEntry* served = backend::Handlers::Find(report);
        if (!served || !served->options.judged) throw std::runtime_error(std::to_string(report) + " settles no battle");
        mOverrides_.push_back(std::make_unique<backend::HandlerOverride>(
            report,
            [cases = mCases_, run = served->run, settles = served->options.judged](backend::Call& call) {
                // The case has to be read before run settles the battle and closes it.
                const std::string battle = settles(call.request, call.tables);
                // A report for which no case is found is still handled, but leaves nothing in the
                // list.
                if (auto kept = backend::judged::CaseOf(call.db, call.account.uuid, battle, call.handler, call.request,
                                                        call.nowMillis)) {
                    cases->push_back(std::move(*kept));
                }
                return run(call);
            },
            served->options));
    }
}

KeptBattleCases::~KeptBattleCases() = default;

Judge::BattleCase KeptBattleCases::Only() const {
    if (mCases_->size() != 1)
        throw std::runtime_error(std::to_string(mCases_->size()) + " judged battles were reported, not one");
    return mCases_->front();
}
