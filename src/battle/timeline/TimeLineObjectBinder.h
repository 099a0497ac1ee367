#pragma once

#include <string>

#include "framework/Prelude.h"

/// Binds tracks of the director beside it to registered scene objects, when it starts.
class TimeLineObjectBinder final : public Component {
public:
    /// From a track's name to an object's. A pair of which either is missing is passed over.
    OrderedMap<std::string, std::string> mBindDataSaver_;

private:
    void OnStart() override;
};
