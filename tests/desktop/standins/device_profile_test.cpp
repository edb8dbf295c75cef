#include "desktop/standins/device_profile.h"

#include <stdexcept>

#include <gmock/gmock.h>

#include "desktop/standins/install.h"
#include "desktop/standins/stand_in.h"
#include "platform/engine/core/device.h"
#include "platform/engine/data/files.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using testing::HasSubstr;

// Each refusal beside the values that its stand-in reads, so that the check refuses only what it cannot.
TEST(DeviceProfile, TheCheckRefusesOnlyWhatTheStandInCannotRead) {
    // Some rows mark the edge of a range: -2147483648 is the lowest number of 32 bits and is read,
    // 2147483648 is one above the highest and is refused. Numbers and booleans may come as
    // strings, so "2.5" passes where "soon" does not.
    const struct {
        const char* json;
        const char* refusal; // empty when it is read
    } cases[] = {
        {R"({"auth": {"userId": 12345}})", ""},
        {R"({"auth": {"userId": true}})", ""},
        {R"({"device": {"region": ["DE"]}})", ""},
        {R"({"kivoAnalytics": {"auditSnapshot": {"queued": 1}}})", ""},
        {R"({"auth": {"signIn": "cancel", "userId": null}})", ""},
        {R"({"auth": {"signIn": "maybe"}})",
         R"(auth.signIn must be "ok", "fail", "cancel" or "silent", not another string)"},
        {R"({"auth": {"signIn": 1}})",
         "auth.signIn must be \"ok\", \"fail\", \"cancel\" or \"silent\", not a whole number"},
        {R"({"mediation": {"watchSeconds": "2.5", "click": "true"}})", ""},
        {R"({"mediation": {"watchSeconds": "soon"}})",
         "mediation.watchSeconds must be a number, not a string"},
        {R"({"mediation": {"click": 5}})", "mediation.click must be true or false, not a whole number"},
        {R"({"consent": {"status": -2147483648}})", ""},
        {R"({"consent": {"status": 2147483648}})",
         "must be a whole number of 32 bits, not a whole number out of range"},
        {R"({"consent": {"status": 1.5}})",
         "consent.status must be a whole number of 32 bits, not a fraction"},
        {R"({"android": {"SDK_INT": "30", "getString": "fail"}})", ""},
        {R"({"android": {"SDK_INT": "fail"}})", ""},
        {R"({"android": {"SDK_INT": "thirty"}})",
         R"(android.SDK_INT must be a whole number of 32 bits or "fail", not another string)"},
        {R"({"remoteConfig": {"values": "{\"coins\": 5}"}})", ""},
        {R"({"remoteConfig": {"values": [5]}})", "remoteConfig.values must be an object, not an array"},
        {R"({"device": ["DE"]})", "The device service device must be an object of settings"},
        {R"(["device"])", "The device profile must be an object of services"},
    };
    for (const auto& [json, refusal] : cases) {
        SCOPED_TRACE(json);
        if (*refusal == '\0') {
            EXPECT_THAT(DeviceProfile::Check(json), testing::IsEmpty());
        } else {
            // The refusal need only be part of the message, so a row may leave out the path of the
            // setting, but the exception must be a JsonError.
            EXPECT_THAT([&] { DeviceProfile::Check(json); },
                        testing::ThrowsMessage<JsonError>(HasSubstr(refusal)));
        }
    }
    // Unknown names do not throw. They come back as paths, for a setting of a known service as for
    // a service that is itself unknown.
    EXPECT_THAT(DeviceProfile::Check(R"({"device": {"colour": "red"}, "tv": {"on": true}})"),
                testing::ElementsAre("device.colour", "tv.on"));
}

class StandInTest : public AppTest {};

TEST_F(StandInTest, ReadsOnlyTheSettingsOfTheListAsTheListSays) {
    DeviceProfile::Instance().Load(R"({"auth": {"userId": 12345, "signIn": "cancel"}})");
    const StandIn auth("auth");
    EXPECT_EQ(auth.TextSetting("userId"), "12345");
    EXPECT_EQ(auth.ReplyTo("signIn"), Reply::Cancel);
    // 12345 would fit an int, so it is the kind of setting that is refused here, not its value.
    EXPECT_THROW(auth.IntSetting("userId", 0), std::logic_error);
    EXPECT_THROW(auth.TextSetting("nickname"), std::logic_error);
}

TEST_F(StandInTest, TheDeviceKeepsItsIdentifierWholeOrNotAtAll) {
    const std::filesystem::path kept = options.dataFolder / "standins/device_id";
    {
        // The 32 characters of an identifier do not fit in 16 bytes, so the write fails. The block
        // ends the limit before the later starts.
        const FileSizeLimit fullDisk(16);
        InstallStandIns();
    }
    EXPECT_TRUE(Logged("Cannot write " + kept.string()));
    // A piece left behind could pass for the identifier at the next start.
    EXPECT_EQ(Files::Read(kept), std::nullopt);

    Restart();
    InstallStandIns();
    const std::string identifier = Device::Facts().uniqueIdentifier;
    EXPECT_EQ(identifier.size(), 32U);
    Restart();
    InstallStandIns();
    // Equal after another restart, so it was read back and not made anew.
    EXPECT_EQ(Device::Facts().uniqueIdentifier, identifier);
}

} // namespace
} // namespace Kivo::Testing
