#pragma once

#include "framework/Prelude.h"

class ActorFlags;
class ActorInfo;
class GameDataContainer;
class ListContainer;
class SceneElement;
struct DataTypeElement;

/// The copy of a placed actor's values that the level tools edit.
class ActorParameter final : public Component {
public:
    /// Takes the values of infoElement again, if there is one.
    void UpdateActor();

    static inline PerRun<std::shared_ptr<GameDataContainer>> gameDatas;
    static inline PerRun<std::shared_ptr<ListContainer>> typeLists;

    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::shared_ptr<DataTypeElement> dataType;
    std::string gameDataString = "None";
    int actorFlags = 0;
    std::shared_ptr<ActorFlags> flagAsset;
    std::vector<std::string> infoValues;
    std::shared_ptr<SceneElement> infoElement;
    std::shared_ptr<ActorInfo> infoAsset;
};
