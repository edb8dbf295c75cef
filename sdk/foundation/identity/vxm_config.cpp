/*
 * Serves the SDK's ids, tokens and device facts from one shared State and from the preferences.
 * StoredText members and the number entries outlast the process, while plain members, such as the
 * brand and the new-user flag, live in memory. State is reached through LockedState, whose mutex
 * is not recursive, so a method must release its lock before it calls another accessor that locks.
 * Some values derive from others: the UUID from the user id, the app id from KivoSettings, and the
 * device id, when none is stored, from the device.
 */
#include "sdk/foundation/identity/vxm_config.h"

#include <mutex>

#include "platform/engine/core/device.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/data/text.h"
#include "platform/services/android_bridge.h"
#include "sdk/foundation/identity/id_helper.h"
#include "sdk/foundation/identity/stored_text.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo {

namespace {

constexpr const char* NotSet = "not_set";
constexpr const char* NoSupport = "no_support_for_android";

constexpr std::string_view UidIntKey = "VXM_UID_INT";
constexpr std::string_view AuthTokenTimeKey = "VXM_AUTH_TOKEN_TIME";
constexpr std::string_view FirebaseTokenTimeKey = "VXM_FIREBASE_TOKEN_TIME";
constexpr std::string_view UploadSuccessKey = "IS_UPLOAD_DEVICE_SUCCESS";

struct State {
    // The device's own identifier goes into the cache but not into the preferences. While both
    // sources are empty, each call looks again.
    const std::string& DeviceId() {
        if (deviceId.Read().empty()) {
            deviceId.cache = Device::Facts().uniqueIdentifier;
        }
        return deviceId.cache;
    }

    std::mutex mutex;

    StoredText deviceId{.key = "SavedDeviceId"};
    StoredText uuid{.key = "VXM_UUID"};
    StoredText uid{.key = "VXM_UID"};
    StoredText authToken{.key = "VXM_AUTH_TOKEN", .olderKey = "VXM_TOKEN"};
    StoredText firebaseToken{.key = "FIREBASE_AUTH_TOKEN", .olderKey = "VXM_FIREBASE_TOKEN"};
    StoredText pushToken{.key = "FIREBASE_PUSH_TOKEN", .olderKey = "VXM_PUSH_TOKEN"};
    StoredText createdTimestamp{.key = "USER_CREATED_TIMESTAMP", .olderKey = "VXM_CREATED_TIMESTAMP"};
    StoredText firebaseId{.key = "FIREBASE_ID"};
    // A read gives "not_set" until an id is stored. That text is then the cached value, so
    // WriteIfNew ignores it if it is passed in.
    StoredText adjustId{.key = "ADJUST_DEVICE_ID", .fallback = NotSet};
    StoredText advertisingId{.key = "GOOGLE_ADID"};
    StoredText firstOpenTime{.key = "FIRST_OPEN_TIME"};

    std::string androidId;
    std::string brand;
    std::string language;
    std::string model;
    std::string timezone;
    std::string locale;
    // Gives the country a starting value from the device, which stands until SetVXM_COUNTRY_CODE
    // replaces it.
    std::string countryCode = Device::Facts().region;
    bool newUser = false;
};

/// Holds the lock while it lives: as a temporary, to the end of the statement. Nothing may be logged under
/// it, since a listener of the log may come back here.
class LockedState {
public:
    State* operator->() const { return &_state; }

private:
    // Has to be declared before _lock: members are initialised in this order, and the lock needs
    // the mutex inside _state.
    State& _state = Slot<State>();
    std::lock_guard<std::mutex> _lock{_state.mutex};
};

std::string QueryAndroidId() {
    try {
        IAndroidBridge& bridge = Services::Get<IAndroidBridge>();
        const AndroidValue resolver = bridge.CurrentActivity()->Call("getContentResolver");
        const auto secureSettings = bridge.FindClass("android.provider.Settings$Secure");
        return secureSettings->CallStatic("getString", {resolver, "android_id"}).As<std::string>();
    } catch (const std::exception& error) {
        Debug::LogException(error);
        // ANDROID_ID caches this text like a real id, so a failed query is not repeated while the
        // State lives.
        return NotSet;
    }
}

} // namespace

// The result is copied before the temporary releases the lock, so callers never hold a reference
// to guarded text. The other getters that return text from the State do the same.
std::string VXMConfig::VXM_DEVICE_ID() {
    return LockedState()->DeviceId();
}

// The lock is held during every visit, so the callback must not log or call a VXMConfig method
// that locks. The views point into the State's caches and are meant for use within the call only.
// Since MaskSecrets comes through here, it must not be called while a LockedState is alive.
void VXMConfig::ForEachSecret(const std::function<void(std::string_view)>& visit) {
    const LockedState state;
    visit(state->DeviceId());
    visit(state->authToken.Read());
    visit(state->firebaseToken.Read());
    visit(state->pushToken.Read());
}

std::string VXMConfig::ANDROID_ID() {
    // Locks separately for the read and the write, because QueryAndroidId may log an exception and
    // has to run unlocked. Two threads may therefore both query, and the later result stays.
    std::string id = LockedState()->androidId;
    if (id.empty()) {
        id = QueryAndroidId();
        LockedState()->androidId = id;
    }
    return id;
}

std::string VXMConfig::FIRST_OPEN_TIME() {
    // One lock spans the check and the write, so two threads cannot both find the time missing and
    // record different ones.
    const LockedState state;
    if (state->firstOpenTime.Read().empty()) {
        state->firstOpenTime.Write(std::to_string(TimeUtil::GetCurrentTimeStamp()));
    }
    return state->firstOpenTime.cache;
}

std::string VXMConfig::IDFA() {
    return NoSupport;
}

std::string VXMConfig::IDFV() {
    return NoSupport;
}

std::string VXMConfig::VXM_UID() {
    return LockedState()->uid.Read();
}

// Empty text is ignored, so this setter cannot clear the id; the same goes for the tokens and the
// Firebase id.
void VXMConfig::SetVXM_UID(std::string_view value) {
    LockedState()->uid.WriteUnlessEmpty(value);
}

std::string VXMConfig::VXM_AUTH_TOKEN() {
    return LockedState()->authToken.Read();
}

void VXMConfig::SetVXM_AUTH_TOKEN(std::string_view value) {
    LockedState()->authToken.WriteUnlessEmpty(value);
}

std::string VXMConfig::FIREBASE_AUTH_TOKEN() {
    return LockedState()->firebaseToken.Read();
}

void VXMConfig::SetFIREBASE_AUTH_TOKEN(std::string_view value) {
    LockedState()->firebaseToken.WriteUnlessEmpty(value);
}

std::string VXMConfig::FIREBASE_PUSH_TOKEN() {
    return LockedState()->pushToken.Read();
}

void VXMConfig::SetFIREBASE_PUSH_TOKEN(std::string_view value) {
    LockedState()->pushToken.WriteUnlessEmpty(value);
}

std::string VXMConfig::FIREBASE_ID() {
    return LockedState()->firebaseId.Read();
}

void VXMConfig::SetFIREBASE_ID(std::string_view value) {
    LockedState()->firebaseId.WriteUnlessEmpty(value);
}

std::string VXMConfig::ADJUST_DEVICE_ID() {
    return LockedState()->adjustId.Read();
}

// Repeating the cached id causes no write to the preferences.
void VXMConfig::SetADJUST_DEVICE_ID(std::string_view value) {
    LockedState()->adjustId.WriteIfNew(value);
}

std::string VXMConfig::GOOGLE_ADID() {
    return LockedState()->advertisingId.Read();
}

void VXMConfig::SetGOOGLE_ADID(std::string_view value) {
    LockedState()->advertisingId.WriteIfNew(value);
}

std::string VXMConfig::USER_CREATED_TIMESTAMP() {
    return LockedState()->createdTimestamp.Read();
}

// Accepts empty text, unlike the setters above, and so can clear the stored time.
void VXMConfig::SetUSER_CREATED_TIMESTAMP(std::string_view value) {
    LockedState()->createdTimestamp.Write(value);
}

std::string VXMConfig::VXM_UUID() {
    // Each access takes the lock for its own statement, because VXM_UID locks as well and GenUUID
    // may log. A derived UUID is written back, so later calls read it; if GenUUID returns empty
    // text, the next call derives again.
    std::string uuid = LockedState()->uuid.Read();
    if (const std::string uid = VXM_UID(); uuid.empty() && !uid.empty()) {
        uuid = IDHelper::GenUUID(uid);
        LockedState()->uuid.Write(uuid);
    }
    return uuid;
}

void VXMConfig::SetVXM_UUID(std::string_view value) {
    Preferences::Instance().SetString(LockedState()->uuid.key, value);
}

// Kept as decimal text; a missing or unreadable entry gives 0. This and the other number entries
// use neither the State's lock nor a cache.
std::int64_t VXMConfig::VXM_UID_INT() {
    return Text::Parse<std::int64_t>(Preferences::Instance().GetString(UidIntKey, "0")).value_or(0);
}

void VXMConfig::SetVXM_UID_INT(std::int64_t value) {
    Preferences::Instance().SetString(UidIntKey, std::to_string(value));
}

bool VXMConfig::IS_UPLOAD_DEVICE_SUCCESS() {
    return Preferences::Instance().GetInt(UploadSuccessKey) == 1;
}

void VXMConfig::SetIS_UPLOAD_DEVICE_SUCCESS(bool value) {
    Preferences::Instance().SetInt(UploadSuccessKey, value ? 1 : 0);
}

std::int32_t VXMConfig::VXM_AUTH_TOKEN_TIME() {
    return Preferences::Instance().GetInt(AuthTokenTimeKey);
}

void VXMConfig::SetVXM_AUTH_TOKEN_TIME(std::int32_t value) {
    Preferences::Instance().SetInt(AuthTokenTimeKey, value);
}

std::int32_t VXMConfig::VXM_FIREBASE_TOKEN_TIME() {
    return Preferences::Instance().GetInt(FirebaseTokenTimeKey);
}

void VXMConfig::SetVXM_FIREBASE_TOKEN_TIME(std::int32_t value) {
    Preferences::Instance().SetInt(FirebaseTokenTimeKey, value);
}

std::string VXMConfig::VXM_X_APP_ID() {
    const KivoSettings* settings = KivoSettings::Instance();
    return settings ? settings->VXMSetting.appID : "";
}

// Without settings, a default-constructed VXMSetting supplies the value, so the default is not
// repeated here.
std::int32_t VXMConfig::TOKEN_VALID_TIME() {
    const KivoSettings* settings = KivoSettings::Instance();
    return settings ? settings->VXMSetting.tokenValidTime : VXMSetting().tokenValidTime;
}

std::string VXMConfig::VXM_APP_PACKAGE_NAME() {
    return App::Options().identifier;
}

std::string VXMConfig::VXM_APP_VERSION() {
    return App::Options().version;
}

// The identifier "com.example.app" gives "group.com.example.app".
std::string VXMConfig::VXM_IOS_APP_GROUP() {
    return "group." + VXM_APP_PACKAGE_NAME();
}

// Empty until the setter runs, which DeviceUtil does after a complete answer from its plug-in.
// Language, model, time zone and locale work alike, and all of them have to be filled again in
// each process.
std::string VXMConfig::VXM_BRAND() {
    return LockedState()->brand;
}

void VXMConfig::SetVXM_BRAND(std::string_view value) {
    LockedState()->brand = value;
}

std::string VXMConfig::VXM_LANGUAGE() {
    return LockedState()->language;
}

void VXMConfig::SetVXM_LANGUAGE(std::string_view value) {
    LockedState()->language = value;
}

std::string VXMConfig::VXM_MODEL() {
    return LockedState()->model;
}

void VXMConfig::SetVXM_MODEL(std::string_view value) {
    LockedState()->model = value;
}

std::string VXMConfig::VXM_TIMEZONE() {
    return LockedState()->timezone;
}

void VXMConfig::SetVXM_TIMEZONE(std::string_view value) {
    LockedState()->timezone = value;
}

std::string VXMConfig::VXM_LOCALE() {
    return LockedState()->locale;
}

void VXMConfig::SetVXM_LOCALE(std::string_view value) {
    LockedState()->locale = value;
}

std::string VXMConfig::VXM_COUNTRY_CODE() {
    return LockedState()->countryCode;
}

void VXMConfig::SetVXM_COUNTRY_CODE(std::string_view value) {
    LockedState()->countryCode = value;
}

// Changes the case on the way out only: a code set as "us" is "US" here and still "us" from
// VXM_COUNTRY_CODE.
std::string VXMConfig::GetCountryCode() {
    return Text::ToUpper(VXM_COUNTRY_CODE());
}

// False in a new process until SetVXM_NEW_USER says otherwise, since the flag is not stored.
bool VXMConfig::VXM_NEW_USER() {
    return LockedState()->newUser;
}

void VXMConfig::SetVXM_NEW_USER(bool value) {
    LockedState()->newUser = value;
}

} // namespace Kivo
