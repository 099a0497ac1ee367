#include "backend/transport/HandshakeMemory.h"

#include <string>

#include "backend/core/RequestBounds.h"
#include "backend/core/Service.h"
#include "backend/store/Database.h"
#include "net/wire/Sha256.h"

namespace backend {

bool HandshakeMemory::FirstSight(Service& service, std::string_view wrappedKey) {
    // A day of the world's clock: an operator who moves the server's days must not make it forget a recent one.
    const int64_t nowMillis = service.WorldNow();
    // The key unwraps as a number, and the same number may be written with more or fewer leading zero bytes: the
    // digest is of the number, so that a copy dressed up so is still the same handshake.
    const size_t first = wrappedKey.find_first_not_of('\0');
    const std::string digest = wire::Sha256(first == std::string_view::npos ? "" : wrappedKey.substr(first));
    return service.Locked([&](Database& db) {
        return db.InTransaction([&] {
            db.Execute("DELETE FROM handshakes WHERE seen < ?", {nowMillis - kFreshMillis});
            if (db.QueryInt("SELECT 1 FROM handshakes WHERE digest = ?", {Blob{digest}})) return false;
            db.Execute("INSERT INTO handshakes (digest, seen) VALUES (?, ?)", {Blob{digest}, nowMillis});
            return true;
        });
    });
}

}  // namespace backend
