#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/Prelude.h"
#include "net/wire/Socket.h"

/// A proxy on loopback between the game and its server, pumped late in each frame. It counts the frames that the
/// game sends, heartbeats aside, and does one harm to the one that it is armed for.
class FaultyLink final : public Component {
public:
    enum class Fault { eNone, eDrop, eDelay, eSplit, eCut };
    /// What the link has seen. It outlives the link, which goes with the game that it served when the player quits
    /// and launches again.
    struct Tally {
        /// The frames that the game has sent, heartbeats aside.
        int requests = 0;
        int connections = 0;
        /// The armed frame has come and been harmed.
        bool struck = false;
    };
    /// How long a delayed frame is held, and the second half of a split one.
    static constexpr double kDelaySeconds = 4;
    static constexpr double kSplitSeconds = 0.5;

    /// Listens on a free port, passes what comes on to the server's port, and points the game's network settings
    /// at itself.
    static Handle<FaultyLink> Start(int serverPort);

    void Arm(Fault fault, int request) {
        mFault_ = fault;
        mArmedRequest_ = request;
    }
    std::shared_ptr<const Tally> Counts() const { return mTally_; }

private:
    struct Held {
        std::string bytes;
        double due = 0;
    };
    struct Pair {
        wire::Socket game;
        wire::Socket server;
        bool serverReady = false;
        std::string fromGame;
        std::deque<Held> toServer;
        std::string toGame;
        bool closed = false;
    };

    void LateUpdate() override;
    void Pump(Pair& pair);
    /// Cuts what the game sent into frames, and passes each on or harms it.
    void Forward(Pair& pair);

    wire::Socket mListener_;
    int mServerPort_ = 0;
    std::vector<Pair> mPairs_;
    Fault mFault_ = Fault::eNone;
    int mArmedRequest_ = -1;
    std::shared_ptr<Tally> mTally_ = std::make_shared<Tally>();
};
