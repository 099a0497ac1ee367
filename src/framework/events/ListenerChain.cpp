/*
 * Draws listener ids from one counter that all chains share, raised before each use.
 */
#include "framework/events/ListenerChain.h"

ListenerId NewChainListenerId() {
    static PerRun<uint64_t> lastId;
    return ListenerId{++*lastId};
}
