/*
 * Registers the path list classes with the engine; BulletGroupList adds no fields of its own.
 */
#include "data/scene/BulletGroupList.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(IBulletEmitterlist, engine::Asset, assetPaths);
REGISTER_CLASS(IBulletGroupList, engine::Asset, assetPaths, prefabNames);
REGISTER_CLASS(BulletGroupList, IBulletGroupList);
