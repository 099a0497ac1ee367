/*
 * Implements the wait for a transfer's end, plus one further frame, and the reading of its
 * announced length.
 */
#include "net/http/Download.h"

#include "framework/Prelude.h"

Routine Download::AwaitEnd() const {
    co_await *this;
    co_await NextFrame();
}

uint64_t Download::ParseLengthHeader() const {
    const std::optional<uint64_t> length = TryParse<uint64_t>(LengthHeader());
    if (!length) Log::Warning("A download has no readable Content-Length");
    return length.value_or(0);
}
