#include "net/NetHost.h"

#include <stdexcept>

namespace {

PerRun<std::shared_ptr<NetHost>> gHost;
// Set while the program's statics are made, before any run, and never changed after.
constinit NetHost::Make gMake = nullptr;

}  // namespace

NetHost::Default::Default(Make make) {
    gMake = make;
}

NetHost& NetHost::Current() {
    if (!*gHost) {
        if (!gMake) throw std::logic_error("no layer has named the network's host");
        Install(gMake());
    }
    return **gHost;
}

void NetHost::Install(std::shared_ptr<NetHost> host) {
    gHost = std::move(host);
}
