/*
 * Maps request message names to send codes, and send codes to server paths, through one fixed
 * table. A typed message looks up its code when it is built, and NetConfig later turns that code
 * into a path. Both lookups search the table instead of indexing it, so the codes may have gaps.
 */
#include "net/http/Protocol.h"

#include <algorithm>

namespace {

struct Route {
    uint16_t sendCode;
    // Compared with the full protobuf name, so a message in a package would have to be listed with
    // its package.
    std::string_view message;
    std::string_view path;
};

// Cache files hold these codes, so they never change.
constexpr Route protocolCodeMap[] = {
    {1, "ReqGetSignReward", "/user/signReward"},
    {2, "ReqAssetbundles", "/user/assetbundle"},
    {3, "ReqCommitRankingList", "/Rank/CommitRankingList"},
    {4, "ReqGetRankingList", "/Rank/GetRankingList"},
    {5, "ReqSelfRankInfo", "/Rank/GetSelfRankInfo"},
    {6, "ReqCommitStageRankingList", "/stagerank/CommitRankingList"},
    {7, "ReqGetStageRankingList", "/stagerank/GetRankingList"},
    {8, "ReqPlayerInfo", "/user/getPlayerInfo"},
    {9, "ReqCommitPlayerInfo", "/user/syncPlayerInfo"},
    {10, "ReqCheckPlayerName", "/index/verifyNameValid"},
    {11, "ReqCommitLuckyIndex", "/info/commitLuckyIndex"},
    {12, "ReqGetLuckyRewards", "/info/getLuckyRewards"},
    {13, "ReqGemWheelInfo", "/info/gemWheel"},
    {14, "ReqLogErr", "/archive/errorLog"},
    {15, "ReqGetEmailList", "/info/email"},
    {16, "ReqSetRedEnvelope", "/Redenvelope/set"},
    {17, "ReqGetRedEnvelope", "/Redenvelope/get"},
    {18, "ReqTranslate", "/translate/call"},
    {19, "ReqGetTimedRefreshDatas", "/activity/refresh"},
    {23, "ReqStopServerNotice", "/index/getNotice"},
    {24, "ReqCommitForeverMonthCardTimeStamp", "/index/updateForeverMonthCardDate"},
    {25, "ReqStoreSale", "/store/sell"},
};

}  // namespace

uint16_t Protocol<>::GetSendCode(std::string_view messageName) {
    const Route* route = std::ranges::find(protocolCodeMap, messageName, &Route::message);
    return route == std::end(protocolCodeMap) ? kNoSendCode : route->sendCode;
}

// Code 4 gives "/Rank/GetRankingList", while code 20, which has no entry, gives an empty path, as
// does kNoSendCode.
std::string Protocol<>::GetRequestUrl(uint16_t sendCode) {
    const Route* route = std::ranges::find(protocolCodeMap, sendCode, &Route::sendCode);
    return std::string(route == std::end(protocolCodeMap) ? "" : route->path);
}

// Returns an object even when the bytes are absent, unlike the typed CreateBy, which returns null
// for bytes it can't parse. The send code of the result stays 0.
std::shared_ptr<Protocol<>> Protocol<>::CreateBy(Bytes bytes) {
    auto made = std::make_shared<Protocol>();
    made->Init(std::move(bytes));
    return made;
}
