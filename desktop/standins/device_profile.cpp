#include "desktop/standins/device_profile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

/// What a setting may be; null, which leaves it unset, is always allowed.
enum Kind : std::uint8_t {
    Text = 1,
    Flag = 2,
    /// As the stand-ins read it: 32 bits.
    WholeNumber = 4,
    Number = 8,
    Object = 16,
};
using Kinds = std::uint8_t;

/// A call's reply, "ok", "fail", "cancel" or "silent"; a member of an Android class takes "fail".
constexpr Kinds Reply = Text;

using Settings = std::map<std::string_view, Kinds, std::less<>>;

/// The stand-in of an Android class also has a reply for each of its members, and "missing".
Settings AndroidClass(Settings settings, std::initializer_list<std::string_view> members) {
    for (const std::string_view member : members) {
        settings.emplace(member, Reply);
    }
    settings.emplace("missing", Flag);
    return settings;
}

/// Every setting that a stand-in reads, by service; see each stand-in's header.
const std::map<std::string_view, Settings, std::less<>>& KnownSettings() {
    static const std::map<std::string_view, Settings, std::less<>> known{
        {"device", {{"id", Text}, {"model", Text}, {"os", Text}, {"region", Text}, {"network", Text}}},
        {"android",
         AndroidClass({{"SDK_INT", WholeNumber | Reply}, {"android_id", Text}, {"properties", Object}},
                      {"getContentResolver", "getString", "get"})},
        {"deviceInfo", AndroidClass({{"answer", Text}, {"sdkInt", WholeNumber}},
                                    {"getDeviceInfo", "showToast", "getSystemVersionSdkInt"})},
        {"consent", AndroidClass({{"purposes", Text}, {"status", WholeNumber}},
                                 {"initSDK", "requestGDPR", "getDMAValue"})},
        {"kivoAnalytics",
         AndroidClass(
             {{"eventCountAll", WholeNumber},
              {"eventCountUploaded", WholeNumber},
              {"auditSnapshot", Object | Text},
              {"errorReport", Text}},
             {"logEvent", "isDebug", "getEventCountAll", "getEventCountUploaded", "getAuditSnapshot", "init",
              "initCallback", "reportEventRate", "setAdId", "setAdjustId", "setDeviceId", "setEnableErrorLog",
              "setFirebaseId", "setScreen", "setTch02Value", "setUid", "setUserProperty"})},
        {"firebase", {{"checkDependencies", Reply}, {"available", Flag}}},
        {"firebaseAnalytics", {{"getInstanceId", Reply}, {"instanceId", Text}}},
        {"crashlytics", {}},
        {"auth", {{"signIn", Reply}, {"userId", Text}}},
        {"messaging", {{"getToken", Reply}, {"token", Text}}},
        {"firestore",
         {{"add", Reply},
          {"set", Reply},
          {"update", Reply},
          {"getDocument", Reply},
          {"getCollection", Reply}}},
        {"remoteConfig", {{"values", Object}, {"fetch", Reply}, {"activate", Reply}}},
        {"facebook", {{"init", Reply}}},
        {"notifications", {{"permission", Text}, {"answer", Text}, {"userPermissionToPost", Reply}}},
        {"review", {{"requestReviewFlow", Reply}, {"launchReviewFlow", Reply}}},
        {"webView", {{"load", Reply}}},
        {"mediation",
         {{"initializeSdk", Reply},
          {"loadBanner", Reply},
          {"loadInterstitial", Reply},
          {"loadRewardedAd", Reply},
          {"showInterstitial", Reply},
          {"showRewardedAd", Reply},
          {"revenue", Number},
          {"click", Flag},
          {"watchSeconds", Number},
          {"bannerRefreshSeconds", Number}}},
        {"amazon", {{"loadAd", Reply}}},
        {"openWrap", {}},
        {"adjust", {{"adid", Text}, {"googleAdId", Text}, {"answerFromWorker", Flag}, {"deeplink", Text}}},
    };
    return known;
}

/// Nothing for a setting that no stand-in reads.
std::optional<Kinds> KindsOf(std::string_view service, std::string_view setting) {
    const auto settings = KnownSettings().find(service);
    if (settings == KnownSettings().end()) {
        return std::nullopt;
    }
    const auto kinds = settings->second.find(setting);
    return kinds == settings->second.end() ? std::nullopt : std::optional(kinds->second);
}

/// As the stand-ins read it, so a quoted number or boolean counts.
template <class T>
bool Reads(const Json& json) {
    try {
        T value{};
        ReadJson(json, value);
        return true;
    } catch (const JsonError&) {
        return false;
    }
}

bool IsOf(const Json& json, Kinds kinds) {
    return json.is_null() || ((kinds & Text) && json.is_string()) || ((kinds & Flag) && Reads<bool>(json)) ||
           ((kinds & WholeNumber) && Reads<std::int32_t>(json)) ||
           ((kinds & Number) && Reads<double>(json)) || ((kinds & Object) && json.is_object());
}

std::string Describe(Kinds kinds) {
    constexpr std::array<std::pair<Kind, std::string_view>, 5> Names{{
        {WholeNumber, "a whole number of 32 bits"},
        {Number, "a number"},
        {Flag, "true or false"},
        {Object, "an object"},
        {Text, "a string"},
    }};
    std::string text;
    for (const auto& [kind, name] : Names) {
        if (kinds & kind) {
            text += (text.empty() ? "" : " or ") + std::string(name);
        }
    }
    return text;
}

/// The type alone: a value may be a secret.
std::string_view DescribeType(const Json& json, Kinds wanted) {
    if (json.is_number_integer()) {
        return (wanted & WholeNumber) ? "a whole number out of range" : "a whole number";
    }
    if (json.is_number()) {
        return "a fraction";
    }
    if (json.is_boolean()) {
        return "true or false";
    }
    return json.is_array() ? "an array" : json.is_object() ? "an object" : "a string";
}

} // namespace

DeviceProfile& DeviceProfile::Instance() {
    return Slot<DeviceProfile>();
}

std::vector<std::string> DeviceProfile::Check(std::string_view json) {
    std::vector<std::string> unread;
    const Json profile = ParseJson(json);
    if (!profile.is_object()) {
        throw JsonError("The device profile must be an object of services");
    }
    for (const auto& [service, settings] : profile.items()) {
        if (!settings.is_object()) {
            throw JsonError(Format("The device service {} must be an object of settings", service));
        }
        for (const auto& [setting, value] : settings.items()) {
            const std::optional<Kinds> kinds = KindsOf(service, setting);
            if (!kinds) {
                unread.push_back(Format("{}.{}", service, setting));
            } else if (!IsOf(value, *kinds)) {
                throw JsonError(Format("The device setting {}.{} must be {}, not {}", service, setting,
                                       Describe(*kinds), DescribeType(value, *kinds)));
            }
        }
    }
    return unread;
}

void DeviceProfile::Load(std::string_view json) {
    for (const std::string& setting : Check(json)) {
        Debug::LogWarning(Format("The device setting {} is ignored: no stand-in reads it", setting));
    }
    const auto services = FromJson<std::map<std::string, ValueMap>>(json);
    const std::lock_guard lock(_mutex);
    for (const auto& [service, settings] : services) {
        _services[service].Merge(settings);
    }
}

void DeviceProfile::Set(std::string_view service, std::string_view setting, Value value) {
    const std::lock_guard lock(_mutex);
    _services[std::string(service)].Set(setting, std::move(value));
}

Value DeviceProfile::Get(std::string_view service, std::string_view setting) const {
    const std::lock_guard lock(_mutex);
    const auto settings = _services.find(service);
    const Value* value = settings == _services.end() ? nullptr : settings->second.Find(setting);
    return value ? *value : Value();
}

} // namespace Kivo
