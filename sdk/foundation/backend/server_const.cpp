/*
 * Keeps the back end's host in a Slot state and builds full addresses from it; a new host applies
 * to addresses built afterwards.
 */
#include "sdk/foundation/backend/server_const.h"

#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"

namespace Kivo {

namespace {

struct State {
    std::string apiHost = "api.kivo.invalid";
};

} // namespace

std::string ServerConst::API_HOST() {
    return Slot<State>().apiHost;
}

void ServerConst::SetApiHost(std::string host) {
    Slot<State>().apiHost = std::move(host);
}

std::string ServerConst::GetFullUrl(std::string_view path) {
    // Strips one slash at most, so "/a/b" and "a/b" give the same address.
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    return Format("https://{0}/{1}", API_HOST(), path);
}

} // namespace Kivo
