#pragma once

#include <deque>
#include <string>
#include <vector>

#include "net/wire/Socket.h"

/// A proxy on loopback between the game and its server. It belongs to the test and outlives each launch of the game,
/// so that it can harm what a new start sends first. It counts the frames that the game sends, heartbeats aside, and
/// does one harm to the one that it is armed for.
class FaultyLink final {
public:
    /// `eDropAnswer` passes the frame on, and drops the server's next data frame: its answer, once it has served it.
    enum class Fault { eNone, eDrop, eDelay, eSplit, eCut, eDropAnswer };
    /// What the link has seen, over every launch.
    struct Tally {
        /// The frames that the game has sent, heartbeats aside.
        int requests = 0;
        int connections = 0;
        /// How many requests had come when each launch was attached, the first launch's 0 included.
        std::vector<int> launchedAt;
        /// The armed frame has come and been harmed.
        bool struck = false;
        /// The frames harmed, by their number, with each one's fault.
        std::vector<std::pair<int, Fault>> harmed;
    };
    /// How long a delayed frame is held, and the second half of a split one.
    static constexpr double kDelaySeconds = 4;
    static constexpr double kSplitSeconds = 0.5;

    /// Listens on a free port.
    FaultyLink();

    /// For a game just launched: passes what comes on to that server's port, points the game's network settings at
    /// itself, and is pumped late in each frame of this run. The connections of an earlier run are dropped with it.
    void Attach(int serverPort);
    void Arm(Fault fault, int request) {
        mFault_ = fault;
        mArmedRequest_ = request;
    }
    /// Harms every `stride`-th frame from `first` on, each with the next of the faults in turn, so that one run harms
    /// a share of all its requests, and `stride` runs from 0 to `stride` - 1 harm every request number once.
    void ArmEvery(int stride, int first, std::vector<Fault> faults) {
        mStride_ = stride;
        mArmedRequest_ = first;
        mFaultsInTurn_ = std::move(faults);
    }
    const Tally& Counts() const { return mTally_; }
    /// Drops every connection now and takes none for that long, as a server that stops and comes back: the kernel
    /// still takes a connection meanwhile, which is passed on only once the time is up.
    void CutFor(double seconds);

    void Pump();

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
        std::string fromServer;
        std::string toGame;
        int answersToDrop = 0;
        bool closed = false;
    };

    void Pump(Pair& pair);
    /// Cuts what the game sent into frames, and passes each on or harms it.
    void Forward(Pair& pair);
    /// Passes on what the server sent, whole frames only, but for the answers that are to be dropped.
    static void Answer(Pair& pair);

    wire::Socket mListener_;
    int mListenPort_ = 0;
    int mServerPort_ = 0;
    std::vector<Pair> mPairs_;
    Fault mFault_ = Fault::eNone;
    int mArmedRequest_ = -1;
    int mStride_ = 0;
    std::vector<Fault> mFaultsInTurn_;
    Tally mTally_;
    double mCutUntil_ = 0;
};
