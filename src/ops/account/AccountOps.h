#pragma once

#include <functional>
#include <memory>
#include <string>

class HorseRaceLampInfo;
class PlayerInfo;
class PlayerInformation;
namespace PlaneTcp {
class RespGetTimedRefreshDatas;
}

/// A facet of PlaneTcpOp: the player's account and profile outside the login. The upload of the whole record with the
/// local archive, error reports, tutorial flags, the stamina clock, the come-back state, the timed refresh of the
/// server's configuration, other players' profiles, the player's own name and avatar, and the scrolling notice.
class AccountOps {
public:
    using Result = std::function<void(bool)>;

    static void UploadError(std::string funcName, std::string errormessage, std::string errortrace);
    /// With the envelope's uuid replaced by the one that the server named. Hears false when nothing could be sent.
    static void UploadPersonData(std::string uuid, Result callback);
    static void ResetUserData(std::string uuid, Result callback);
    static void VerifyIdCard(int age);
    static void UpdateTeachVars();
    static void ResetGameStatus();
    static void RefreshStamina();
    static void UpdateActivityDayStatus();
    static void UploadComeBackData();
    /// Hears the reply, or null after any failure.
    static void GetTimedRefreshDatas(std::string needRefreshStr,
                                     std::function<void(const PlaneTcp::RespGetTimedRefreshDatas*)> callback);
    /// Calls nothing back for a reply without players.
    static void GetPlayerInfo(std::string uuid, std::function<void(bool, std::shared_ptr<PlayerInfo>)> callback);
    static void UpDataUserName(std::string name, Result callback);
    /// Hears the avatar now in force, which may differ from the one asked for; -1 on failure.
    static void ChangeHeadPhtoto(int index, std::function<void(bool, int)> callback);
    static void GetHorseRaceLampInfo(std::function<void(bool, std::shared_ptr<HorseRaceLampInfo>)> callback);

    /// The local archive as its file holds it before its own encoding: JSON, gzipped, in Base64.
    static std::string ArchiveUploadText();
    static std::shared_ptr<PlayerInfo> PlayerInfoFrom(const PlayerInformation& player);
};
