/*
 * Checks how identity values are derived, stored, moved from older keys, masked in text and read
 * from the device. Most tests set or damage something, then compare the getter with the raw entry
 * in Preferences. Restart separates the two places a value can live: what was only remembered for
 * the run is gone afterwards, while what was stored comes back. The device profile decides how the
 * Android side answers, and the journal shows how often it was asked.
 */
#include <stdexcept>
#include <thread>

#include "desktop/standins/device_profile.h"
#include "desktop/standins/install.h"
#include "desktop/standins/journal.h"
#include "platform/engine/core/device.h"
#include "platform/engine/data/preferences.h"
#include "platform/services/android_bridge.h"
#include "sdk/foundation/identity/device_util.h"
#include "sdk/foundation/identity/id_helper.h"
#include "sdk/foundation/identity/savable_value.h"
#include "sdk/foundation/identity/secrets.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

class IdentityTest : public AppTest {
protected:
    void OnStarted() override {
        DeviceProfile::Instance().Set("device", "id", "the-device");
        InstallStandIns();
        Journal::Instance().Keep();
    }

    static Preferences& Store() { return Preferences::Instance(); }
};

// Describes one stored text by its keys and accessors, so that one loop can test many properties
// alike. olderKey is null where a property has no earlier key.
struct StoredProperty {
    const char* key;
    const char* olderKey;
    std::string (*get)();
    void (*set)(std::string_view);
};

// The order of the rows counts: the older-key test picks rows 1 to 3 by index, and these must have
// an olderKey.
constexpr StoredProperty GuardedProperties[] = {
    {"VXM_UID", nullptr, VXMConfig::VXM_UID, VXMConfig::SetVXM_UID},
    {"VXM_AUTH_TOKEN", "VXM_TOKEN", VXMConfig::VXM_AUTH_TOKEN, VXMConfig::SetVXM_AUTH_TOKEN},
    {"FIREBASE_AUTH_TOKEN", "VXM_FIREBASE_TOKEN", VXMConfig::FIREBASE_AUTH_TOKEN,
     VXMConfig::SetFIREBASE_AUTH_TOKEN},
    {"FIREBASE_PUSH_TOKEN", "VXM_PUSH_TOKEN", VXMConfig::FIREBASE_PUSH_TOKEN,
     VXMConfig::SetFIREBASE_PUSH_TOKEN},
    {"FIREBASE_ID", nullptr, VXMConfig::FIREBASE_ID, VXMConfig::SetFIREBASE_ID},
    {"ADJUST_DEVICE_ID", nullptr, VXMConfig::ADJUST_DEVICE_ID, VXMConfig::SetADJUST_DEVICE_ID},
    {"GOOGLE_ADID", nullptr, VXMConfig::GOOGLE_ADID, VXMConfig::SetGOOGLE_ADID},
};

TEST_F(IdentityTest, TextsSurviveARestartAndIgnoreEmptyValues) {
    for (const StoredProperty& property : GuardedProperties) {
        property.set(std::string("value of ") + property.key);
        // The second write has to be ignored, leaving the first value in place.
        property.set("");
    }
    Restart();
    for (const StoredProperty& property : GuardedProperties) {
        // The raw entry is compared first, which proves that the text itself was stored and not
        // just remembered by the getter.
        EXPECT_EQ(Store().GetString(property.key), std::string("value of ") + property.key);
        EXPECT_EQ(property.get(), Store().GetString(property.key));
    }
}

TEST_F(IdentityTest, AnOlderKeyWinsOnceAndNeverOverANewerWrite) {
    const StoredProperty created{"USER_CREATED_TIMESTAMP", "VXM_CREATED_TIMESTAMP",
                                 VXMConfig::USER_CREATED_TIMESTAMP, VXMConfig::SetUSER_CREATED_TIMESTAMP};
    for (const StoredProperty& property :
         {GuardedProperties[1], GuardedProperties[2], GuardedProperties[3], created}) {
        SCOPED_TRACE(property.key);
        Store().SetString(property.olderKey, "old");
        Store().SetString(property.key, "current");
        // While the older key exists its text wins even over a current one. The read moves it to
        // the new key and deletes the old entry, so this happens once.
        EXPECT_EQ(property.get(), "old");
        EXPECT_EQ(Store().GetString(property.key), "old");
        EXPECT_FALSE(Store().HasKey(property.olderKey));

        // Puts the older entry back to show that a write also does away with it. Otherwise the
        // first read after the restart would bring "old" back over "newest".
        Store().SetString(property.olderKey, "old");
        property.set("newest");
        Restart();
        EXPECT_EQ(property.get(), "newest");
    }
}

TEST_F(IdentityTest, AFreshInstallStoresNothingButItsFirstOpenTime) {
    EXPECT_EQ(VXMConfig::VXM_DEVICE_ID(), "the-device");
    EXPECT_EQ(VXMConfig::VXM_UUID(), "");
    EXPECT_EQ(VXMConfig::ADJUST_DEVICE_ID(), "not_set");
    // "not_set" is what the getter answers when nothing is stored. Handing it back to the setter
    // must not turn it into a stored value.
    VXMConfig::SetADJUST_DEVICE_ID("not_set");
    for (const char* key : {"SavedDeviceId", "VXM_UUID", "ADJUST_DEVICE_ID"}) {
        EXPECT_FALSE(Store().HasKey(key)) << key;
    }

    // The first read fixes the time in milliseconds. An hour and a restart later, the same number
    // must come back.
    EXPECT_EQ(VXMConfig::FIRST_OPEN_TIME(), "1797759005000");
    // A stored device id takes precedence over the one the device reports, once the app has
    // restarted.
    Store().SetString("SavedDeviceId", "saved-device");
    clock->Advance(1h);
    Restart();
    EXPECT_EQ(VXMConfig::FIRST_OPEN_TIME(), "1797759005000");
    EXPECT_EQ(VXMConfig::VXM_DEVICE_ID(), "saved-device");
}

TEST_F(IdentityTest, TheUuidIsDerivedFromTheUidAndThenStaysForTheRun) {
    VXMConfig::SetVXM_UID("u-AB");
    // Only the part after the last dash is spelled out: "AB" is 41 42 in hex, placed at the end
    // and filled up with zeros.
    EXPECT_EQ(VXMConfig::VXM_UUID(), "6b697600-0000-0000-0000-000000004142");
    EXPECT_EQ(Store().GetString("VXM_UUID"), VXMConfig::VXM_UUID());

    // The write goes to the store, but the running app keeps the value it already handed out. Only
    // the restart brings "other" to light.
    VXMConfig::SetVXM_UUID("other");
    EXPECT_NE(VXMConfig::VXM_UUID(), "other");
    Restart();
    EXPECT_EQ(VXMConfig::VXM_UUID(), "other");
}

TEST_F(IdentityTest, TheNumericUidHas64BitsAndReadsZeroWhenDamaged) {
    // The amount is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // change the last digit.
    VXMConfig::SetVXM_UID_INT(-9'007'199'254'740'993);
    EXPECT_EQ(VXMConfig::VXM_UID_INT(), -9'007'199'254'740'993);
    for (const char* damaged : {"", "12x", "99999999999999999999", "\xff"}) {
        // Written past the setter. The getter has to parse the store anew on each read, and reject
        // trailing letters and numbers beyond 64 bits as a whole.
        Store().SetString("VXM_UID_INT", damaged);
        EXPECT_EQ(VXMConfig::VXM_UID_INT(), 0) << damaged;
    }
}

TEST_F(IdentityTest, AFailedAndroidIdQueryIsNotRepeatedInTheRun) {
    DeviceProfile::Instance().Load(R"({"android": {"getString": "fail", "android_id": "a1"}})");
    EXPECT_EQ(VXMConfig::ANDROID_ID(), "not_set");
    DeviceProfile::Instance().Set("android", "getString", "ok");
    // The query would work now, but the failed answer is kept for the run. That is also why a
    // single exception is logged for two reads.
    EXPECT_EQ(VXMConfig::ANDROID_ID(), "not_set");
    EXPECT_THAT(Lines(LogType::Exception), SizeIs(1));

    Restart();
    DeviceProfile::Instance().Set("android", "android_id", "a1");
    EXPECT_EQ(VXMConfig::ANDROID_ID(), "a1");
}

TEST_F(IdentityTest, SecretsAreMaskedOnAnyThreadWhileTheyChange) {
    VXMConfig::SetFIREBASE_AUTH_TOKEN("custom");
    VXMConfig::SetFIREBASE_PUSH_TOKEN("push");
    {
        // The text holds no access token, so its masked form must be the same whichever token the
        // other thread has just set.
        const std::jthread reader([] {
            for (int round = 0; round < 200; ++round) {
                EXPECT_EQ(MaskSecrets("a=the-device b=the-device c=custom,push"), "a=*** b=*** c=***,***");
            }
        });
        for (int round = 0; round < 200; ++round) {
            VXMConfig::SetVXM_AUTH_TOKEN("access" + std::to_string(round));
        }
    }
    // The reader has been joined by now, and access199 is the last token written. If the earlier
    // "access1" were still masked first, "[***99]" would be left.
    EXPECT_EQ(MaskSecrets("[access199]"), "[***]");
}

TEST_F(IdentityTest, GenUuidSpellsOutShortIdsAndHashesLongOnes) {
    // After three fixed bytes there is room for 13 more. Thirteen characters just fit, and
    // fourteen are hashed. Characters count, not UTF-8 bytes: é takes two bytes in the text but
    // becomes the single byte e9. "Ā" is above 255 and cannot be spelled as one byte, so the key
    // is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"abcdefghijklm", "6b697661-6263-6465-6667-68696a6b6c6d"},
        {"abcdefghijklmn", "97a54508-d92c-4a5d-46ba-d66f1253581f"},
        {"a-very-long-start-7", "6b697600-0000-0000-0000-000000000037"},
        {"trailing-", "6b697600-0000-0000-0000-000000000000"},
        {"ééééééééééééé", "6b6976e9-e9e9-e9e9-e9e9-e9e9e9e9e9e9"},
        {"aĀ", ""},
        {"\xff", ""},
        {"", ""},
    };
    for (const auto& [key, uuid] : cases) {
        EXPECT_EQ(IDHelper::GenUUID(key), uuid) << key;
    }
    // The part after the dash is too long here, and the hash covers the whole key; hashing only
    // that part would make the two equal.
    EXPECT_NE(IDHelper::GenUUID("x-abcdefghijklmn"), IDHelper::GenUUID("abcdefghijklmn"));
    EXPECT_THAT(Lines(), ElementsAre("<color=red>Invalid Key</color>"));
}

TEST_F(IdentityTest, DeviceIdsFallBackToRandomGuids) {
    const auto isGuid = MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}");
    EXPECT_NE(DeviceIDHelper::UUID(), DeviceIDHelper::UUID());
    EXPECT_EQ(DeviceIDHelper::IDFV(), "the-device");

    // The two getters judge this identifier differently: IDFV replaces it with a random guid,
    // while AndroidID passes it on and falls back only when there is none.
    Device::SetFacts({.uniqueIdentifier = "0-0000-0000-0000-0"});
    EXPECT_THAT(DeviceIDHelper::IDFV(), isGuid);
    EXPECT_EQ(DeviceIDHelper::AndroidID(), "0-0000-0000-0000-0");
    Device::SetFacts({});
    EXPECT_THAT(DeviceIDHelper::AndroidID(), isGuid);
}

TEST_F(IdentityTest, ThePlugInIsAskedUntilItGivesEveryFact) {
    // Each profile takes back the setting that made the one before it fail, so every round fails
    // for its own reason. The last answer has six parts where seven are needed, and then none of
    // them is used.
    for (const char* profile : {R"({"deviceInfo": {"missing": true}})",
                                R"({"deviceInfo": {"missing": false, "getDeviceInfo": "fail"}})",
                                R"({"deviceInfo": {"getDeviceInfo": "ok", "answer": ""}})",
                                R"({"deviceInfo": {"answer": "a$b$c$d$e$f"}})"}) {
        DeviceProfile::Instance().Load(profile);
        EXPECT_FALSE(DeviceUtil::GetDeviceInfo()) << profile;
        EXPECT_EQ(VXMConfig::VXM_BRAND(), "");
        EXPECT_EQ(VXMConfig::VXM_COUNTRY_CODE(), "US");
    }

    // The failed rounds left calls behind. Clearing them lets the count below show that a complete
    // answer is asked for once and then remembered.
    Journal::Instance().Clear();
    // Parts are taken by position: brand, language, model, one that is skipped, time zone, locale
    // and country. The country is put in capitals, and anything after it is ignored.
    DeviceProfile::Instance().Set("deviceInfo", "answer", "Acme$de$A1$unused$Europe/Vienna$de_AT$at$more");
    EXPECT_TRUE(DeviceUtil::GetDeviceInfo());
    EXPECT_TRUE(DeviceUtil::GetDeviceInfo());
    EXPECT_THAT(Journal::Instance().Calls("deviceInfo", "getDeviceInfo"), SizeIs(1));
    EXPECT_THAT(
        (std::vector{VXMConfig::VXM_BRAND(), VXMConfig::VXM_LANGUAGE(), VXMConfig::VXM_MODEL(),
                     VXMConfig::VXM_TIMEZONE(), VXMConfig::VXM_LOCALE(), VXMConfig::GetCountryCode()}),
        ElementsAre("Acme", "de", "A1", "Europe/Vienna", "de_AT", "AT"));
}

TEST_F(IdentityTest, ToastAndSystemVersionNeedThePlugInObject) {
    DeviceUtil::ShowToast("too early");
    EXPECT_EQ(DeviceUtil::GetAndroidOSVersionInt(), 0);

    // This call obtains the plug-in object. Without it, the toast above was dropped and the
    // version read as 0.
    DeviceUtil::GetDeviceInfo();
    DeviceUtil::ShowToast("hello");
    const auto toasts = Journal::Instance().Calls("deviceInfo", "showToast");
    ASSERT_THAT(toasts, SizeIs(1));
    EXPECT_EQ(toasts[0].Argument("content"), "hello");
    EXPECT_EQ(DeviceUtil::GetAndroidOSVersionInt(), 34);

    // The restart comes first so that nothing gathered above can answer in place of the absent
    // bridge, whose absence must not log an exception.
    Restart();
    Services::Provide<IAndroidBridge>(nullptr);
    EXPECT_FALSE(DeviceUtil::GetDeviceInfo());
    EXPECT_THAT(Lines(LogType::Exception), IsEmpty());
}

template <class T>
void ExpectStoredAs(const T& value, const Value& stored) {
    SCOPED_TRACE(stored.ToString());
    SavableValue<T>("key").SetValue(value);
    const Preferences& store = Preferences::Instance();
    // The type of the expected value picks the read: text entries with GetString, numbers and
    // flags with GetInt.
    EXPECT_EQ(stored.GetIf<std::string>() ? Value(store.GetString("key")) : Value(store.GetInt("key")),
              stored);
    EXPECT_TRUE(SavableValue<T>("key").Value() == value);
}

TEST_F(IdentityTest, SavableValuesKeepTheirStoredForms) {
    ExpectStoredAs(std::int32_t{-7}, -7);
    ExpectStoredAs(true, 1);
    ExpectStoredAs(1.5F, "1.5");
    ExpectStoredAs(std::string("text"), "text");
    ExpectStoredAs(Vector2(1, -0.1F), "1_-0.1");
    ExpectStoredAs(Vector3(1, 2, 3), "1_2_3");
    ExpectStoredAs(Vector4(1, 2, 3, 4.25F), "1_2_3_4.25");
    ExpectStoredAs(std::vector<std::string>{"a", "", "b"}, "a,,b");
    ExpectStoredAs(std::vector<std::string>{}, "");
}

TEST_F(IdentityTest, SavableValuesLoadDefaultsAndDamagedText) {
    SavableValue<float> value;
    EXPECT_EQ(value.LoadFloat(2.5F), 2.5F);
    EXPECT_TRUE(value.LoadVector2({3, 4}) == Vector2(3, 4));
    EXPECT_THAT(value.LoadArray({"default"}), ElementsAre("default"));

    // "T" is the key of a SavableValue made without one. Defaults apply only while the key is
    // missing: damaged text reads as 0, and in a vector each unreadable or absent part does, so
    // "7_x" gives (7, 0, 0).
    Store().SetString("T", "7_x");
    EXPECT_EQ(value.LoadFloat(2.5F), 0);
    EXPECT_TRUE(value.LoadVector3({1, 1, 1}) == Vector3(7, 0, 0));
    value.ClearValue("T");
    EXPECT_FALSE(value.HasKey());
}

TEST_F(IdentityTest, SavableValueSavesEveryWriteButAnnouncesOnlyChanges) {
    SavableValue<std::int32_t> coins("coins");
    std::vector<std::int32_t> changes;
    // The throwing handler is added first, to show that its exception is logged and the next
    // handler still runs.
    coins.OnValueChanged += [](std::int32_t) { throw std::runtime_error("game bug"); };
    coins.OnValueChanged += [&](std::int32_t value) { changes.push_back(value); };
    // 0 equals the initial value, so nobody is told, yet the key is created.
    coins.SetValue(0);
    EXPECT_TRUE(coins.HasKey());
    coins.SetValue(5);
    coins.SetValue(5);
    EXPECT_THAT(changes, ElementsAre(5));
    EXPECT_THAT(Lines(LogType::Exception),
                ElementsAre(R"(OnValueChanged of "coins": std::runtime_error: game bug)"));
    EXPECT_EQ(SavableValue<std::int32_t>("coins").Value(), 5);

    // A type without a stored form keeps its value in the object alone and leaves no key behind.
    SavableValue<double> unsupported("unsupported");
    unsupported.SetValue(2);
    EXPECT_EQ(unsupported.Value(), 2);
    EXPECT_FALSE(unsupported.HasKey());
}

} // namespace
} // namespace Kivo::Testing
