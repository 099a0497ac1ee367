#pragma once

#include <optional>
#include <string>

#include "net/wire/FrameStream.h"
#include "net/wire/Socket.h"
#include "protocol/Message.pb.h"
#include "protocol/judge/Judge.pb.h"

/// The game server as a battle's case remembers it, on a loopback port of the judge's own: it answers the game's
/// login with the account's replies, its entry with the entry's reply and each request of the battle with the reply
/// that the server served (one that it did not serve is refused), and takes the report that ends the battle. It has no
/// thread: the judge polls it between two frames, so that a flight is the same however busy the machine is.
class CaseServer {
public:
    explicit CaseServer(const Judge::BattleCase& battle);

    /// Makes what the servers of every case share, its key, once a process: before the flights' processes part from
    /// it, so that none makes it again.
    static void Prepare();

    /// Points the game's settings at this server.
    void Install() const;
    void Poll();

    /// The report that the game sent, once it has.
    const std::optional<Judge::WireMessage>& Report() const { return mReport_; }
    bool Entered() const { return mEntered_; }
    /// The game asked for what the case does not hold, such as a second entry: why, or empty.
    const std::string& Strayed() const { return mStrayed_; }

    /// While held, the replies to the battle's requests wait until the record says that they came.
    void HoldReplies() { mHolding_ = true; }
    /// Sends the first waiting reply of that handler, or `payload` in its place; false when the battle has asked for
    /// none.
    bool Release(uint32_t handler, std::optional<std::string> payload = std::nullopt);
    /// The record has ended: whatever the game asks after it (a second report of the same battle) is answered at
    /// once, and what waits is sent.
    void StopHolding();

private:
    using Header = QN::Core::Message::MessageHeader;

    void OnFrame(const QN::Core::NetPacket& frame);
    void OnHandshake(const std::string& json);
    void OnRequest(const Header& header, std::string_view payload);
    /// Answers a request of the battle with the server's next reply of its handler in the case; false when it holds
    /// none.
    bool AnswerServed(const Header& request);
    /// The other side's reply of that type, as the case holds it (a defender's base scouted): null for none, and for
    /// the login's steps, which are the player's own.
    const Judge::WireMessage* OtherSide(uint32_t type) const;
    void Reply(const Header& request, std::string_view payload, bool refused = false);
    void Send(const Header& request, std::string_view payload, bool refused);
    void Flush();

    const Judge::BattleCase& mCase_;
    wire::Socket mListener_;
    wire::Socket mClient_;
    wire::FrameStream mStream_;
    std::string mUnsent_;
    std::string mSessionKey_;
    int mPort_ = 0;
    /// How far each list of the case has been answered.
    int mPlayerAnswered_ = 0;
    int mServedAnswered_ = 0;
    bool mEntered_ = false;
    std::optional<Judge::WireMessage> mReport_;
    bool mHolding_ = false;
    struct Waiting {
        Header request;
        std::string payload;
        bool refused = false;
    };
    std::vector<Waiting> mWaiting_;
    std::string mStrayed_;
};
