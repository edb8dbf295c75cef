#pragma once

#include <atomic>

#include "desktop/standins/stand_in.h"
#include "platform/services/adjust.h"

namespace Kivo {

/// Stand-in for the Adjust SDK. Adjust knows an event only by its token, which is the "name" in the
/// journal. Its settings are under "adjust":
///
///  - "adid": its device id, which it gives out once it has been started;
///  - "googleAdId": the advertising id, answered in the next frame or, with "answerFromWorker": true, on
///    another thread as a phone does;
///  - "deeplink": a deferred deep link, delivered in the frame after the start. No scene object is needed.
class AdjustStandIn final : public StandIn, public IAdjust {
public:
    AdjustStandIn() : StandIn("adjust") {}

    void AddSessionCallbackParameter(std::string_view key, std::string_view value) override;
    void Start(const AdjustConfig& config) override;

    void TrackEvent(const AdjustTrackedEvent& event) override;
    void TrackAdRevenue(const AdjustAdRevenue& revenue) override;
    void trackThirdPartySharing(const AdjustThirdPartySharing& sharing) override;

    std::string GetAdid() override;
    void GetGoogleAdId(std::function<void(const std::string&)> callback) override;
    std::string GetIdfa() override { return ""; }
    std::string GetIdfv() override { return ""; }

private:
    std::atomic<bool> _started{false};
};

} // namespace Kivo
