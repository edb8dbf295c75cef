#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/core/slot.h"
#include "platform/engine/data/text.h"
#include "platform/services/firebase/remote_config.h"
#include "platform/services/services.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "sdk/foundation/helpers/platform_util.h"
#include "sdk/foundation/logging/log.h"
#include "sdk/foundation/runtime/frame_task_host.h"

namespace Kivo {

namespace {

constexpr Seconds CacheAge = std::chrono::hours(12);
constexpr Seconds FetchRetryDelay{10};

struct State {
    ValueMap _defaults;
    bool _isFetchSuccess = false;
    Event<ValueMap&> onSetDefaultParams;
    Event<> onFetchRemoteSuccess;
};

IFirebaseRemoteConfig& RemoteConfig() {
    return Services::Get<IFirebaseRemoteConfig>();
}

Task Fetch() {
    const Future<> fetch = co_await RemoteConfig().Fetch(PlatformUtil::IsDebug() ? Seconds(0) : CacheAge);
    if (!fetch.Succeeded() || RemoteConfig().GetLastFetchStatus() != LastFetchStatus::Success) {
        Log::E(FirebaseUtil::LOG_TAG, "Firebase RemoteConfig Fetch Failure");
        FrameTaskHost::Instance()->StartDelayed(FetchRetryDelay, [] { Tasks::Start(Fetch()); });
        co_return;
    }
    Slot<State>()._isFetchSuccess = true;
    RemoteConfig().Activate();
    InvokeLogged("FirebaseUtil::OnFetchRemoteSuccess", FirebaseUtil::OnFetchRemoteSuccess());
}

template <class T>
T TypedValue(std::string_view key, T (RemoteConfigValue::*reading)() const) {
    const RemoteConfigValue value = RemoteConfig().GetValue(key);
    try {
        return value.StringValue().empty() ? T{} : (value.*reading)();
    } catch (const std::invalid_argument& error) {
        Log::W(FirebaseUtil::LOG_TAG, "{0}: {1}", key, error.what());
        return T{};
    }
}

/// Empty when none is registered.
std::string DefaultText(std::string_view key) {
    const Value* value = Slot<State>()._defaults.Find(key);
    return value ? value->ToString() : "";
}

template <class Number>
Number NumberOrDefault(std::string_view key) {
    std::optional<Number> number;
    RunLogged([&] { number = Text::Parse<Number>(FirebaseUtil::GetRemoteStringValue(key)); });
    return number && std::isfinite(*number) ? *number : Text::Parse<Number>(DefaultText(key)).value_or(0);
}

} // namespace

void FirebaseUtil::InitRemoteConfig() {
    ValueMap& defaults = Slot<State>()._defaults;
    InvokeLogged("FirebaseUtil::OnSetDefaultParams", OnSetDefaultParams(), defaults);
    RemoteConfig().SetDefaults(defaults);
    Tasks::Start(Fetch());
}

void FirebaseUtil::AppendDefaultValue(std::string_view key, Value value) {
    ValueMap& defaults = Slot<State>()._defaults;
    defaults.Set(key, std::move(value));
    RemoteConfig().SetDefaults(defaults);
}

bool FirebaseUtil::IsFetchSuccess() {
    return Slot<State>()._isFetchSuccess;
}

Event<ValueMap&>& FirebaseUtil::OnSetDefaultParams() {
    return Slot<State>().onSetDefaultParams;
}

Event<>& FirebaseUtil::OnFetchRemoteSuccess() {
    return Slot<State>().onFetchRemoteSuccess;
}

bool FirebaseUtil::HasRemoteKey(std::string_view key) {
    const std::vector<std::string> keys = RemoteConfig().Keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool FirebaseUtil::GetRemoteBooleanValue(std::string_view key) {
    return TypedValue(key, &RemoteConfigValue::BooleanValue);
}

std::int64_t FirebaseUtil::GetRemoteLongValue(std::string_view key) {
    return TypedValue(key, &RemoteConfigValue::LongValue);
}

std::string FirebaseUtil::GetRemoteStringValue(std::string_view key) {
    return RemoteConfig().GetValue(key).StringValue();
}

double FirebaseUtil::GetRemoteDoubleValue(std::string_view key) {
    return TypedValue(key, &RemoteConfigValue::DoubleValue);
}

std::int32_t FirebaseUtil::GetRemoteIntValue(std::string_view key) {
    return NumberOrDefault<std::int32_t>(key);
}

float FirebaseUtil::GetRemoteFloatValue(std::string_view key) {
    return NumberOrDefault<float>(key);
}

std::string FirebaseUtil::RemoteTextOrDefault(std::string_view key) {
    const std::string text = GetRemoteStringValue(key);
    return text.empty() ? DefaultText(key) : text;
}

} // namespace Kivo
