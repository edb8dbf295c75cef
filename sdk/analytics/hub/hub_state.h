#pragma once

#include <atomic>
#include <chrono>

#include "platform/engine/core/date_time.h"
#include "platform/engine/core/slot.h"
#include "sdk/analytics/drivers/sink_drivers.h"
#include "sdk/analytics/hub/properties_manager.h"

namespace Kivo {

/// What the files that implement Analytics share. Not for use outside this library.
struct AnalyticsHubState {
    static AnalyticsHubState& Get() { return Slot<AnalyticsHubState>(); }
    /// Null before Analytics::Init, after reporting the refusal.
    static AnalyticsHubState* GetOrRefuse();

    std::atomic<bool> _isInitOnce{false};
    std::atomic<bool> _isKivoAnalyticInitOnce{false};
    std::atomic<bool> _enableDebugAnalytics{false};
    /// In local time.
    std::atomic<DateTime> _lastReportRateDate{};
    const std::chrono::seconds _reportSuccessInterval{120};

    AdjustEventDriver _adjustEventDriver;
    FBEventDriver _fbEventDriver;
    FirebaseEventDriver _firebaseEventDriver;
    KivoEventDriver _kivoEventDriver;
    MidWarePropertiesManager _propertiesManager{_kivoEventDriver, _firebaseEventDriver};
};

} // namespace Kivo
