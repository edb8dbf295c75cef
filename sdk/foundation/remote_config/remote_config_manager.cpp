/*
 * Serves remote configuration values by key and tells listeners when they change. Init finds the
 * Firebase service, hands it the defaults and starts the first fetch; a fetch that is activated
 * passes typed configurations to the model, notifies listeners of changed texts and then replaces
 * the snapshot behind GetStaticValue. Updates pushed by the service come on another thread and are
 * moved to the main thread before they are activated. FetchAll and AddDefaultValues need a
 * successful Init, while the typed getters fall back on defaults without one.
 */
#include "sdk/foundation/remote_config/remote_config_manager.h"

#include <chrono>
#include <concepts>
#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/async/main_thread.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/json.h"
#include "platform/engine/data/text.h"
#include "platform/services/services.h"
#include "sdk/foundation/helpers/json_parser.h"
#include "sdk/foundation/logging/log.h"

namespace Kivo {
namespace {

bool IsTypedConfig(std::string_view text) {
    text = Text::Trim(text);
    // A look at the text, not a parse: {"enable":true} counts, while 5 or [1] does not.
    return text.starts_with('{') && text.ends_with('}') && text.find("\"enable\":") != std::string_view::npos;
}

template <class T, class Number>
bool FitsIn(Number number) {
    // lowest() is needed because min() of a floating type is its smallest positive value. The
    // negated form lets NaN through, since both comparisons are false for it; for 32 bits
    // 2147483647 fits and 2147483648 does not.
    return !(number < std::numeric_limits<T>::lowest() || number > std::numeric_limits<T>::max());
}

/// The reading as a `T`, which has a smaller range. A number outside it is refused as the reading refuses a
/// text that is no number at all, rather than cut to a value that the server never sent.
template <class T, auto reading>
T Narrowed(const RemoteConfigValue& value) {
    const auto number = (value.*reading)();
    // Read catches this exception, logs it with the key and goes on to the defaults.
    if (!FitsIn<T>(number)) {
        throw std::invalid_argument(std::is_integral_v<T>
                                        ? "The remote value is not a whole number of 32 bits"
                                        : "The remote value is not a number of 32 bits");
    }
    return static_cast<T>(number);
}

/// The value as a `T`, when it is one or a number of another type that a `T` holds.
template <class T>
std::optional<T> Widen(const Value& value) {
    // An exact match comes first, then the conversions allowed for T. A registered 32-bit 5 also
    // serves GetLong, GetDouble and GetFloat, but a registered 64-bit number does not serve
    // GetInt, which then returns its caller's default.
    if (const T* exact = value.GetIf<T>()) {
        return *exact;
    }
    if constexpr (std::same_as<T, std::int64_t> || std::floating_point<T>) {
        if (const auto* whole = value.GetIf<std::int32_t>()) {
            return static_cast<T>(*whole);
        }
    }
    if constexpr (std::same_as<T, double>) {
        if (const auto* single = value.GetIf<float>()) {
            return *single;
        }
    }
    if constexpr (std::same_as<T, float>) {
        // A default written as 0.5 is a double.
        if (const auto* real = value.GetIf<double>(); real && FitsIn<float>(*real)) {
            return static_cast<float>(*real);
        }
    }
    return std::nullopt;
}

/// Absent for a JSON object, as a typed configuration is, that GetConfig can read.
std::optional<std::string> WhyNotAnObject(std::string_view text) {
    if (Text::Trim(text).empty()) {
        return "it is empty";
    }
    std::optional<std::string> fault;
    try {
        ParseJson(text, [&fault](const Json& json) {
            // Valid JSON of another kind is refused too: for [1] the fault names the type "array".
            if (!json.is_object()) {
                fault = Format("it is of the type {0}", json.type_name());
            }
        });
    } catch (const JsonError& error) {
        fault = error.what();
    }
    // The parser stops at a NUL byte, so it takes "{}\0x" for an object; GetConfig reads none that does not
    // end in its closing brace.
    if (!fault && !JsonParser::IsValidJson(text)) {
        fault = "it goes on after the object, past a NUL byte";
    }
    return fault;
}

} // namespace

RemoteConfigManager& RemoteConfigManager::Instance() {
    return Slot<RemoteConfigManager>();
}

void RemoteConfigManager::Init(const ValueMap& defaults, double updateHours, bool isDebug) {
    RemoteConfigManager& self = Instance();
    // The flag is set only near the end, so an Init that found no service may be repeated, whereas
    // one after a success is ignored together with its defaults.
    if (self._initOnce) {
        return;
    }
    self._fetchIntervalHours = updateHours;
    self._isDebug = isDebug;
    self._firebaseRemote = Services::Find<IFirebaseRemoteConfig>();
    if (!self._firebaseRemote) {
        Log::E(Tag, "Can't find FirebaseRemoteConfig.DefaultInstance, init failed.");
        return;
    }
    // The minimum interval is zero here because FetchAllConfigs chooses the cache age for each
    // fetch.
    self._firebaseRemote->SetConfigSettings({
        .fetchTimeout = std::chrono::duration_cast<std::chrono::milliseconds>(DefaultFetchTimeout),
        .minimumFetchInterval = std::chrono::milliseconds::zero(),
    });
    self._firebaseRemote->OnConfigUpdate().Add({&self, &RemoteConfigManager::OnConfigUpdate});
    // Needs the service pointer, which AppendDefaultValues uses without a test.
    self.AppendDefaultValues(defaults);
    // Must precede FetchAll, whose CheckReady would otherwise refuse the first fetch.
    self._initOnce = true;
    FetchAll(/*immediately=*/true);
}

void RemoteConfigManager::FetchAll(bool immediately) {
    if (Instance().CheckReady()) {
        Tasks::Start(Instance().FetchAllConfigs(immediately));
    }
}

void RemoteConfigManager::AddDefaultValues(const ValueMap& dict) {
    if (Instance().CheckReady()) {
        Instance().AppendDefaultValues(dict);
    }
}

std::string RemoteConfigManager::GetString(std::string_view key, std::string_view defaultValue) {
    return Instance().GetStringValue(key, defaultValue);
}

std::int32_t RemoteConfigManager::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Instance().GetIntValue(key, defaultValue);
}

std::int64_t RemoteConfigManager::GetLong(std::string_view key, std::int64_t defaultValue) {
    return Instance().GetLongValue(key, defaultValue);
}

double RemoteConfigManager::GetDouble(std::string_view key, double defaultValue) {
    return Instance().GetDoubleValue(key, defaultValue);
}

float RemoteConfigManager::GetFloat(std::string_view key, float defaultValue) {
    return Instance().GetFloatValue(key, defaultValue);
}

bool RemoteConfigManager::GetBool(std::string_view key, bool defaultValue) {
    return Instance().GetBoolValue(key, defaultValue);
}

std::optional<std::string> RemoteConfigManager::GetStaticValue(std::string_view key) {
    // Holds the texts of the last completed fetch and is empty before it. A pushed update does not
    // change it, so GetString can already give a newer value.
    const RemoteTexts& snapshot = Instance()._staticValues;
    const auto found = snapshot.find(key);
    return found == snapshot.end() ? std::nullopt : std::optional(found->second);
}

std::optional<RemoteConfigValues> RemoteConfigManager::GetAllValues() {
    const IFirebaseRemoteConfig* remote = Instance()._firebaseRemote;
    return remote ? std::optional(remote->AllValues()) : std::nullopt;
}

void RemoteConfigManager::RegisterConfig(const std::string& key, const std::string& defaultJson) {
    // A faulty default is only reported; it is registered all the same.
    if (const std::optional<std::string> fault = WhyNotAnObject(defaultJson)) {
        Log::E(Tag, "The default of the typed configuration {0} is not a JSON object: {1}", key, *fault);
    }
    Instance().Model().SetDefaultConfig(key, defaultJson);
}

void RemoteConfigManager::RegisterOnValueChanged(const std::string& key, ValueListener onValueChanged) {
    // The first listener of a key creates its event, and later ones join it. This works before
    // Init.
    Instance()._changeEvents[key].Add(std::move(onValueChanged));
}

void RemoteConfigManager::UnRegisterOnValueChanged(std::string_view key,
                                                   const ValueListener& onValueChanged) {
    auto& events = Instance()._changeEvents;
    // Looks the key up without creating an event, so removing from an unknown key does nothing.
    if (const auto found = events.find(key); found != events.end()) {
        found->second.Remove(onValueChanged);
    }
}

template <class T, class Reading>
T RemoteConfigManager::Read(std::string_view key, Reading reading, T defaultValue) const {
    // The order is the service's value, the registered default, the caller's default. If the
    // service refuses "abc" as a number, the error is logged and a registered 5 is returned;
    // without a registered value that fits the type, the caller's default is.
    if (_firebaseRemote) {
        try {
            return reading(_firebaseRemote->GetValue(key));
        } catch (const std::invalid_argument& error) {
            // Built anew to add the key to the message. This handler must stand before the general
            // one, which would catch the same exception without naming the key.
            Log::Exception(std::invalid_argument(Format("{0}: {1}", error.what(), key)));
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
    const Value* registered = _defaultValues.Find(key);
    return registered ? Widen<T>(*registered).value_or(defaultValue) : defaultValue;
}

std::string RemoteConfigManager::GetStringValue(std::string_view key, std::string_view defaultValue) const {
    // T is deduced from the default, so it has to be a string that owns its text; a view would
    // make Read return a view.
    return Read(key, std::mem_fn(&RemoteConfigValue::StringValue), std::string(defaultValue));
}

std::int32_t RemoteConfigManager::GetIntValue(std::string_view key, std::int32_t defaultValue) const {
    // Read as 64 bits and then checked: 3000000000 is returned by GetLong, but GetInt logs it and
    // falls back on a default.
    return Read(key, Narrowed<std::int32_t, &RemoteConfigValue::LongValue>, defaultValue);
}

std::int64_t RemoteConfigManager::GetLongValue(std::string_view key, std::int64_t defaultValue) const {
    return Read(key, std::mem_fn(&RemoteConfigValue::LongValue), defaultValue);
}

double RemoteConfigManager::GetDoubleValue(std::string_view key, double defaultValue) const {
    return Read(key, std::mem_fn(&RemoteConfigValue::DoubleValue), defaultValue);
}

float RemoteConfigManager::GetFloatValue(std::string_view key, float defaultValue) const {
    return Read(key, Narrowed<float, &RemoteConfigValue::DoubleValue>, defaultValue);
}

bool RemoteConfigManager::GetBoolValue(std::string_view key, bool defaultValue) const {
    return Read(key, std::mem_fn(&RemoteConfigValue::BooleanValue), defaultValue);
}

RemoteConfigModel& RemoteConfigManager::Model() {
    // Loaded at the first use, so RegisterConfig may come before Init.
    if (!_model) {
        _model = RemoteConfigModel::LoadOrCreate();
    }
    return *_model;
}

bool RemoteConfigManager::CheckReady() const {
    if (!_initOnce) {
        Log::E(Tag, "Mgr not ready, call Init first.");
    }
    return _initOnce;
}

void RemoteConfigManager::AppendDefaultValues(const ValueMap& defaults) {
    // The whole merged set goes to the service, not just the new entries, so defaults of earlier
    // calls are handed over again.
    _defaultValues.Merge(defaults);
    _firebaseRemote->SetDefaults(_defaultValues);
}

Task RemoteConfigManager::FetchAllConfigs(bool immediately) {
    // The condition covers both flags: debug or an immediate fetch gives 0, which accepts no
    // cached values. Otherwise the hours may be a fraction, so 0.5 means 30 minutes.
    const std::chrono::duration<double, std::chrono::hours::period> cacheExpiration(
        _isDebug || immediately ? 0 : _fetchIntervalHours);
    const auto fetch = co_await _firebaseRemote->Fetch(cacheExpiration);
    if (!fetch.Succeeded()) {
        // A failure leaves the model and the snapshot as they were; only the completion callback
        // hears of it, with false.
        FailFetch(" --- Fetch AllConfigs fails: ", fetch.Status());
        co_return;
    }
    const auto activation = co_await _firebaseRemote->Activate();
    if (!activation.Succeeded()) {
        FailFetch(" --- Active AllConfigs fails: ", activation.Status());
        co_return;
    }
    Log::I(Tag, "[REMOTE] --- ActiveAsync success!");
    // Runs before the completion callback, so whoever waits for that finds the model and the
    // snapshot up to date.
    OnFetchDataCompleted();
    InvokeLogged("RemoteConfigManager::OnFetchCompleted", _onFetchCompleted, true);
}

void RemoteConfigManager::FailFetch(std::string_view message, FutureStatus status) const {
    // Called only for a fetch or activation that did not succeed, so every status but Faulted is
    // named as canceled.
    Log::E(Tag, "{0}{1}", message, status == FutureStatus::Faulted ? "Faulted" : "Canceled");
    InvokeLogged("RemoteConfigManager::OnFetchCompleted", _onFetchCompleted, false);
}

void RemoteConfigManager::OnFetchDataCompleted() {
    RemoteTexts updates;
    RemoteTexts configs;
    for (const auto& [key, value] : _firebaseRemote->AllValues()) {
        // A typed configuration goes into both maps, so its raw text reaches the listeners of its
        // key as well.
        updates.emplace(key, value.StringValue());
        if (IsTypedConfig(value.StringValue())) {
            configs.emplace(key, value.StringValue());
        }
    }
    // The model is updated before the listeners are called, so a listener that asks it gets the
    // new configuration.
    if (!configs.empty()) {
        Model().UpdateConfigs(configs);
    }
    DispatchUpdateValues(std::move(updates));
}

void RemoteConfigManager::DispatchUpdateValues(RemoteTexts updates) {
    for (const auto& [key, text] : updates) {
        const auto previous = _staticValues.find(key);
        // "5" after "5" is silent and "6" after "5" notifies. The snapshot starts empty, so the
        // first fetch of a run notifies for each key that has a listener.
        if (previous == _staticValues.end() || previous->second != text) {
            NotifyValueChanged(key, text);
        }
    }
    // Replaced only after the loop, which still reads `updates`. While a listener runs,
    // GetStaticValue therefore gives the previous text and the argument the new one.
    _staticValues = std::move(updates);
}

// On a thread of Firebase.
void RemoteConfigManager::OnConfigUpdate(const RemoteConfigUpdate& update) {
    if (update.error != RemoteConfigError::None) {
        Debug::LogError(Format("{0} --- RemoteConfigError: {1}", Tag, update.error));
        return;
    }
    // The task runs after this call has returned, so it takes its own copy of the keys.
    MainThread::Post([this, keys = update.updatedKeys] { Tasks::Start(ActivateUpdate(keys)); });
}

// The keys are taken by value so that they live in the coroutine and are still there after the
// wait; a reference could dangle by then.
Task RemoteConfigManager::ActivateUpdate(std::vector<std::string> updatedKeys) {
    co_await _firebaseRemote->Activate();
    for (const std::string& key : updatedKeys) {
        // No comparison with the snapshot here: the service has already named the changed keys, so
        // each one is notified.
        NotifyValueChanged(key, _firebaseRemote->GetValue(key).StringValue());
    }
}

void RemoteConfigManager::NotifyValueChanged(const std::string& key, const std::string& text) const {
    if (const auto found = _changeEvents.find(key); found != _changeEvents.end()) {
        InvokeLogged(Format("RegisterOnValueChanged(\"{0}\")", key), found->second, key, text);
    }
}

} // namespace Kivo
