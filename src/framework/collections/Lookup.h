#pragma once

/// A copy of the map's value, or else null, 0 or whatever an empty one is.
template <class Map>
typename Map::mapped_type FindOrEmpty(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}
