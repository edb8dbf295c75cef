#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "sdk/foundation/helpers/time_util.h"

namespace Kivo {

/// Who this install is: its ids and tokens, kept in the preferences, and the facts of the app and the device.
/// Nothing here flushes the preferences. Any thread.
class VXMConfig {
public:
    /// Seconds for which a Firebase custom token is good.
    static constexpr std::int32_t FIREBASE_TOKEN_VALID_TIME = TimeUtil::HOUR_TO_SECOND;

    /// Also the secret of the device login, so it must reach no log line: see MaskSecrets.
    static std::string VXM_DEVICE_ID();
    /// Shows the device id and the three tokens without copying them. `visit` runs under the store's lock, so
    /// it may neither log nor call VXMConfig.
    static void ForEachSecret(const std::function<void(std::string_view)>& visit);
    /// The system's Android id; "not_set" for the rest of the run when the system cannot be asked.
    static std::string ANDROID_ID();
    static std::string IDFA();
    static std::string IDFV();
    static void SetIDFA(std::string_view /*ignoredOnAndroid*/) {}
    static void SetIDFV(std::string_view /*ignoredOnAndroid*/) {}
    /// Epoch milliseconds, fixed by the first read of the install.
    static std::string FIRST_OPEN_TIME();

    // The setters of this group ignore empty text.
    static std::string VXM_UID();
    static void SetVXM_UID(std::string_view value);
    static std::string VXM_AUTH_TOKEN();
    static void SetVXM_AUTH_TOKEN(std::string_view value);
    static std::string FIREBASE_AUTH_TOKEN();
    static void SetFIREBASE_AUTH_TOKEN(std::string_view value);
    static std::string FIREBASE_PUSH_TOKEN();
    static void SetFIREBASE_PUSH_TOKEN(std::string_view value);
    static std::string FIREBASE_ID();
    static void SetFIREBASE_ID(std::string_view value);
    /// "not_set" until there is one.
    static std::string ADJUST_DEVICE_ID();
    static void SetADJUST_DEVICE_ID(std::string_view value);
    static std::string GOOGLE_ADID();
    static void SetGOOGLE_ADID(std::string_view value);

    /// Derived from the user id when none is stored; empty before the first login.
    static std::string VXM_UUID();
    /// A UUID that this run has already read stays in use until the next start.
    static void SetVXM_UUID(std::string_view value);
    /// 0 when the stored text is no number.
    static std::int64_t VXM_UID_INT();
    static void SetVXM_UID_INT(std::int64_t value);
    /// Decimal text, in the back end's unit.
    static std::string USER_CREATED_TIMESTAMP();
    static void SetUSER_CREATED_TIMESTAMP(std::string_view value);
    static bool IS_UPLOAD_DEVICE_SUCCESS();
    static void SetIS_UPLOAD_DEVICE_SUCCESS(bool value);

    // When each token was obtained, in epoch seconds.
    static std::int32_t VXM_AUTH_TOKEN_TIME();
    static void SetVXM_AUTH_TOKEN_TIME(std::int32_t value);
    static std::int32_t VXM_FIREBASE_TOKEN_TIME();
    static void SetVXM_FIREBASE_TOKEN_TIME(std::int32_t value);

    // From the settings asset, or its defaults when the app has none.
    static std::string VXM_X_APP_ID();
    /// Seconds for which an access token is good.
    static std::int32_t TOKEN_VALID_TIME();

    static std::string VXM_APP_PACKAGE_NAME();
    static std::string VXM_APP_VERSION();
    static std::string VXM_IOS_APP_GROUP();
    static std::string GetDeviceType() { return "android"; }

    // Not stored. DeviceUtil::GetDeviceInfo fills them; until then all are empty but the country code.
    static std::string VXM_BRAND();
    static void SetVXM_BRAND(std::string_view value);
    static std::string VXM_LANGUAGE();
    static void SetVXM_LANGUAGE(std::string_view value);
    static std::string VXM_MODEL();
    static void SetVXM_MODEL(std::string_view value);
    static std::string VXM_TIMEZONE();
    static void SetVXM_TIMEZONE(std::string_view value);
    static std::string VXM_LOCALE();
    static void SetVXM_LOCALE(std::string_view value);
    static std::string VXM_COUNTRY_CODE();
    static void SetVXM_COUNTRY_CODE(std::string_view value);
    /// The country code in upper case.
    static std::string GetCountryCode();

    /// Whether a device login of this run created the user. Not stored.
    static bool VXM_NEW_USER();
    static void SetVXM_NEW_USER(bool value);
};

} // namespace Kivo
