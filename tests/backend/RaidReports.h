#pragma once

#include <cstdint>
#include <string>

#include "protocol/tcp/homeland/Raids.pb.h"

/// A raid's report that claims all three of the defender's decks beaten, that long after the raid's opening.
inline PlaneTcp::ReqVerifyInvadeResult AllDecksBeaten(const std::string& target, int64_t started) {
    PlaneTcp::ReqVerifyInvadeResult report;
    report.set_tplayer(target);
    report.set_invadetimestamp(started);
    report.set_beated(3);
    report.set_isdefeated(true);
    for (int deck = 0; deck < 3; ++deck) report.add_defeatarray(true);
    return report;
}
