#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/android_bridge.h"

namespace Kivo {

struct AmazonAdResponse {
    AndroidValue platformObject;
};

struct AmazonAdError {
    std::int32_t code = 0;
    std::string message;
    AndroidValue platformObject;
};

/// One bid request. Once loading, it answers even when its last handle is dropped.
class IAmazonAdRequest {
public:
    virtual ~IAmazonAdRequest() = default;

    virtual void LoadAd() = 0;
    /// Ends the fetching; no callback runs after it.
    virtual void DestroyFetchManager() = 0;

    std::function<void(const AmazonAdResponse&)> onSuccess;
    std::function<void(const AmazonAdError&)> onFailure;
};

/// The mediation that the bids are made for.
enum class AmazonAdNetwork { Max };

/// Amazon Publisher Services. Main thread, the callbacks too.
class IAmazonAds {
public:
    virtual ~IAmazonAds() = default;

    virtual void Initialize(const std::string& appId) = 0;
    virtual void SetAdNetworkInfo(AmazonAdNetwork network) = 0;
    virtual void EnableTesting(bool on) = 0;
    virtual void EnableLogging(bool on) = 0;

    virtual std::shared_ptr<IAmazonAdRequest> CreateBannerRequest(int width, int height,
                                                                  const std::string& slotId) = 0;
    virtual std::shared_ptr<IAmazonAdRequest> CreateVideoRequest(int width, int height,
                                                                 const std::string& slotId) = 0;
};

} // namespace Kivo
