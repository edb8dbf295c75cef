/*
 * Simulates the bidding services by recording the calls made to them and answering bid requests
 * from settings. A request settles its result when it is loaded and delivers it through a post to
 * the main thread. Destroying the request before delivery cancels the answer. Initialisation and
 * configuration calls leave a record and change nothing else here.
 */
#include "desktop/standins/ads/bidder_stand_ins.h"

#include <utility>

#include "platform/engine/core/device.h"

namespace Kivo {
namespace {

constexpr std::int32_t NoBidCode = 3;

class BidRequest final : public IAmazonAdRequest, public std::enable_shared_from_this<BidRequest> {
public:
    // The description copies the slot id before _slotId moves it away. Members are initialised in
    // the order of their declaration, so _description must stay declared above _slotId.
    BidRequest(StandIn service, std::string_view kind, int width, int height, std::string slotId)
        : _service(std::move(service)),
          _description{{"kind", kind}, {"width", width}, {"height", height}, {"slot", slotId}},
          _slotId(std::move(slotId)) {}

    void LoadAd() override {
        _service.Record("loadAd", _description);
        const Reply reply = _service.ReplyTo("loadAd");
        if (reply == Reply::Silent) {
            return;
        }
        // A bid needs all three: an Ok reply, a slot id and a network. The result is fixed here,
        // so a network lost before delivery does not change it.
        const bool hasBid = reply == Reply::Ok && !_slotId.empty() &&
                            Device::Reachability() != NetworkReachability::NotReachable;
        // The posted call holds a shared pointer, which keeps the request alive even if the caller
        // drops its own. This is why requests must be made with make_shared.
        MainThread::Post([self = shared_from_this(), hasBid] { self->Finish(hasBid); });
    }

    void DestroyFetchManager() override {
        _service.Record("destroyFetchManager", _description);
        _destroyed = true;
    }

private:
    // Checks for destruction at delivery, as it may have come after the post. A callback that was
    // not set is skipped.
    void Finish(bool hasBid) const {
        if (_destroyed) {
            return;
        }
        if (hasBid && onSuccess) {
            onSuccess({"bid for " + _slotId});
        } else if (!hasBid && onFailure) {
            onFailure({NoBidCode, "No bid", "no bid for " + _slotId});
        }
    }

    StandIn _service;
    ValueMap _description;
    std::string _slotId;
    bool _destroyed = false;
};

} // namespace

void AmazonAdsStandIn::Initialize(const std::string& appId) {
    Record("initialize", {{"appId", appId}});
}

void AmazonAdsStandIn::SetAdNetworkInfo(AmazonAdNetwork) {
    Record("setAdNetworkInfo", {{"network", "MAX"}});
}

void AmazonAdsStandIn::EnableTesting(bool on) {
    Record("enableTesting", {{"on", on}});
}

void AmazonAdsStandIn::EnableLogging(bool on) {
    Record("enableLogging", {{"on", on}});
}

std::shared_ptr<IAmazonAdRequest> AmazonAdsStandIn::CreateBannerRequest(int width, int height,
                                                                        const std::string& slotId) {
    return std::make_shared<BidRequest>(StandIn(Name()), "banner", width, height, slotId);
}

std::shared_ptr<IAmazonAdRequest> AmazonAdsStandIn::CreateVideoRequest(int width, int height,
                                                                       const std::string& slotId) {
    return std::make_shared<BidRequest>(StandIn(Name()), "video", width, height, slotId);
}

void OpenWrapStandIn::SetApplicationInfo(const OpenWrapApplicationInfo& info) {
    Record("setApplicationInfo", {{"storeUrl", info.storeUrl}});
}

} // namespace Kivo
