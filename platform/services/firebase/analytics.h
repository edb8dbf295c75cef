/*
 * Declares the calls that log events, describe the user and control consent and collection, with
 * the small value types they take.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/async/future.h"

namespace Kivo {

/// An event parameter, in one of the three types that Firebase Analytics takes.
struct FirebaseParameter {
    std::string name;
    // The literal picks the type: 3 is held as std::int64_t, 3.0 as double.
    std::variant<std::int64_t, double, std::string> value;
};

enum class FirebaseConsentType { AdStorage, AnalyticsStorage, AdPersonalization, AdUserData };
enum class FirebaseConsentStatus { Granted, Denied };
using FirebaseConsent = std::map<FirebaseConsentType, FirebaseConsentStatus>;

/// Firebase Analytics. Any thread.
class IFirebaseAnalytics {
public:
    virtual ~IFirebaseAnalytics() = default;

    // The span owns nothing, so an implementation that sends the event later must copy the
    // parameters before it returns.
    virtual void LogEvent(std::string_view name, std::span<const FirebaseParameter> parameters) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;

    virtual void SetConsent(const FirebaseConsent& consent) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetSessionTimeout(std::chrono::seconds timeout) = 0;

    virtual Future<std::string> GetInstanceId() = 0;
};

} // namespace Kivo
