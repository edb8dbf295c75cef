#pragma once

#include <string>
#include <string_view>

#include "platform/services/adjust.h"
#include "sdk/analytics/drivers/event_driver.h"

namespace Kivo {

/// The publisher's agent takes events, properties and every identifier.
class KivoEventDriver final : public AbstractEventDriver {
protected:
    void FlushTrackingEvent(const TrackingEvent& event) override;
    void SetUserProperty(std::string_view key, std::string_view value) override;
    void ReportUid(std::string_view uid) override;
    void ReportDeviceId(std::string_view deviceId) override;
    void ReportAdjustId(std::string_view adjustId) override;
    void ReportGoogleAdId(std::string_view googleAdId) override;
    void ReportAndroidId(std::string_view androidId) override;
    void ReportIDFV(std::string_view idfv) override;
    void ReportIDFA(std::string_view idfa) override;
};

/// Firebase Analytics takes events, properties and the user id.
class FirebaseEventDriver final : public AbstractEventDriver {
protected:
    void FlushTrackingEvent(const TrackingEvent& event) override;
    void SetUserProperty(std::string_view key, std::string_view value) override;
    void ReportUid(std::string_view uid) override;
};

/// Adjust takes only the events that have a token in the settings.
class AdjustEventDriver final : public AbstractEventDriver {
protected:
    void FlushTrackingEvent(const TrackingEvent& event) override;
};

/// Facebook takes only events.
class FBEventDriver final : public AbstractEventDriver {
protected:
    void FlushTrackingEvent(const TrackingEvent& event) override;
};

namespace AdjustEventExtension {

/// Adds the pair both as a callback parameter and as a partner parameter.
AdjustTrackedEvent& AddEventParameter(AdjustTrackedEvent& adjustEvent, const std::string& key,
                                      std::string value);

} // namespace AdjustEventExtension

} // namespace Kivo
