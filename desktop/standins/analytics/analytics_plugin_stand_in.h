#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "desktop/standins/android_stand_in.h"

namespace Kivo {

/// Stand-in for the publisher's analytics plug-in. It counts events and uploads nothing. Its settings are
/// under "kivoAnalytics":
///
///  - "eventCountAll" and "eventCountUploaded": its answers in place of the number of events logged;
///  - "auditSnapshot": the JSON object of its audit figures, none by default;
///  - "errorReport": a message that it sends to its receiver after "init", if error reports are on.
class AnalyticsPluginStandIn final : public AndroidClassStandIn {
public:
    static constexpr std::string_view ClassName = "com.kivo.quorl.analytics.Analytics";

    AnalyticsPluginStandIn() : AndroidClassStandIn("kivoAnalytics") {}

protected:
    AndroidValue Invoke(std::string_view member, const AndroidArguments& arguments) override;

private:
    void LogEvent(const AndroidArguments& arguments);
    void RecordCommand(std::string_view member, const AndroidArguments& arguments) const;
    void ApplyCommand(std::string_view member, const AndroidArguments& arguments);

    std::atomic<std::int32_t> _eventCount{0};
    std::atomic<bool> _isDebug{false};

    std::mutex _reportMutex;
    bool _reportsErrors = false;
    std::string _receiverObject;
    std::string _receiverMethod;
};

} // namespace Kivo
