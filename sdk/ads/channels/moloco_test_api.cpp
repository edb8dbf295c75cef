/*
 * Forwards test loads of the given units to one DebugAdLoads kept in a slot, which outlives each
 * call because the answers arrive later, and passes no extra parameters.
 */
#include "sdk/ads/channels/moloco_test_api.h"

#include "platform/engine/core/slot.h"
#include "sdk/ads/channels/debug_ad_loads.h"

namespace Kivo {
namespace {

struct State {
    DebugAdLoads loads{&MolocoTestAPI::ShowToast};
};

} // namespace

void MolocoTestAPI::LoadDebugBanner(const std::string& bannerId) {
    Slot<State>().loads.LoadBanner(bannerId);
}

void MolocoTestAPI::LoadDebugIV(const std::string& unitId) {
    Slot<State>().loads.LoadInterstitial(unitId);
}

void MolocoTestAPI::LoadDebugRV(const std::string& unitId) {
    Slot<State>().loads.LoadRewarded(unitId);
}

} // namespace Kivo
