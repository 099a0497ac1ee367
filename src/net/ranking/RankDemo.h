#pragma once

#include "framework/Prelude.h"

/// For developers: tries the ranking client against a test service, and logs what comes back. It uploads one timed
/// score when it starts.
class RankDemo final : public Component {
public:
    void PutTimedScore();
    void GetTimedList();
    void PutScore();
    void GetList();

    /// What goes before "/default/<function>".
    std::string mServiceRoot_;

private:
    void OnStart() override { PutTimedScore(); }
};
