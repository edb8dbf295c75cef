/*
 * Lists which settings each service has and which kinds of value each may hold, and tests values
 * against that. Kinds is a set of bits, so one setting may allow several kinds. KindsOf looks a
 * setting up, Reads tests a value, and Describe words the kinds for an error message. ReadText and
 * Read turn a stored value into a typed one, with an empty optional when that is impossible, and
 * Reads is built on them.
 */
#include "desktop/standins/device_settings.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/engine/data/format.h"

namespace Kivo::DeviceSettings {
namespace {

using Settings = std::map<std::string_view, Kinds, std::less<>>;

/// The stand-in of an Android class also reads a setting for each of its members, which fails the call when
/// it is "fail", and "missing". A member that is a call with a reply is among the settings.
Settings AndroidClass(Settings settings, std::initializer_list<std::string_view> members) {
    for (const std::string_view member : members) {
        // Text lets any value through the check. emplace leaves an existing entry alone, so a
        // member that is already among the settings keeps its narrower kind.
        settings.emplace(member, Text);
    }
    settings.emplace("missing", Flag);
    return settings;
}

/// By service; see each stand-in's header.
const std::map<std::string_view, Settings, std::less<>>& KnownSettings() {
    // Built on the first call and then shared; its views point to string literals, which last as
    // long as the program. "SDK_INT" has two kinds because the field's value and the failure of
    // reading it share one name. A service with an empty list is known but has no setting to read.
    static const std::map<std::string_view, Settings, std::less<>> known{
        {"device", {{"id", Text}, {"model", Text}, {"os", Text}, {"region", Text}, {"network", Text}}},
        {"android",
         AndroidClass({{"SDK_INT", WholeNumber | Failure}, {"android_id", Text}, {"properties", Object}},
                      {"getContentResolver", "getString", "get"})},
        {"deviceInfo", AndroidClass({{"answer", Text}, {"sdkInt", WholeNumber}},
                                    {"getDeviceInfo", "showToast", "getSystemVersionSdkInt"})},
        {"consent", AndroidClass({{"purposes", Text}, {"status", WholeNumber}, {"requestGDPR", Reply}},
                                 {"initSDK", "getDMAValue"})},
        {"kivoAnalytics",
         AndroidClass(
             {{"eventCountAll", WholeNumber},
              {"eventCountUploaded", WholeNumber},
              {"auditSnapshot", Text},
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

bool IsReply(const Value& value) {
    // Null has no text and so is no reply. Anything else must match one of the words exactly.
    const std::optional<std::string> text = ReadText(value);
    return text && std::ranges::find(ReplyWords, *text) != std::end(ReplyWords);
}

} // namespace

// Empty for an unknown service as well as for an unknown setting of a known one, so the caller
// cannot tell which it was.
std::optional<Kinds> KindsOf(std::string_view service, std::string_view setting) {
    const auto settings = KnownSettings().find(service);
    if (settings == KnownSettings().end()) {
        return std::nullopt;
    }
    const auto kinds = settings->second.find(setting);
    return kinds == settings->second.end() ? std::nullopt : std::optional(kinds->second);
}

bool Reads(Kinds kinds, const Value& value) {
    // One matching kind is enough. For WholeNumber with Failure, 33 passes by the first and "fail"
    // by the second, while "ok" passes by neither. Null passes always, since it is also what the
    // profile gives for a setting that is not set. The Read calls test whether a value came out
    // and not what it is, so a Flag of false passes.
    return value.IsNull() || (kinds & Text) || ((kinds & Reply) && IsReply(value)) ||
           ((kinds & Failure) && ReadText(value) == "fail") || ((kinds & Flag) && Read<bool>(value)) ||
           ((kinds & WholeNumber) && Read<std::int32_t>(value)) ||
           ((kinds & Number) && Read<double>(value)) || ((kinds & Object) && Read<ValueMap>(value));
}

std::string Describe(Kinds kinds) {
    // The order here is the order in the message: WholeNumber with Failure gives: a whole number
    // of 32 bits or "fail". A kind without an entry would be left out of the text, so a new one
    // needs a line here and a larger array size.
    constexpr std::array<std::pair<Kind, std::string_view>, 7> Names{{
        {WholeNumber, "a whole number of 32 bits"},
        {Number, "a number"},
        {Flag, "true or false"},
        {Object, "an object"},
        {Reply, R"("ok", "fail", "cancel" or "silent")"},
        {Failure, R"("fail")"},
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

std::optional<std::string> ReadText(const Value& value) {
    // Keeps null apart from a value whose text is empty.
    return value.IsNull() ? std::nullopt : std::optional(value.ToString());
}

template <class T>
std::optional<T> Read(const Value& value) {
    if (value.IsNull()) {
        return std::nullopt;
    }
    try {
        // Parses the value's text as JSON, so the string "5" reads as the number 5 just as a plain
        // 5 does. A bool is spelled out here to be sure of JSON's own words, and does not depend
        // on ToString.
        return FromJson<T>(value.GetIf<bool>() ? (*value.GetIf<bool>() ? "true" : "false")
                                               : value.ToString());
    } catch (const JsonError&) {
        // Text that does not parse as T counts as no value; other exceptions pass through.
        return std::nullopt;
    }
}

// The template's body is in this file alone, so other files can link only against the types
// instantiated here. Reading a further type from outside needs another line.
template std::optional<bool> Read(const Value&);
template std::optional<std::int32_t> Read(const Value&);
template std::optional<double> Read(const Value&);
template std::optional<ValueMap> Read(const Value&);

} // namespace Kivo::DeviceSettings
