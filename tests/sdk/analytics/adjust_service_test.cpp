/*
 * Starts the Adjust service in a test world, moves its clock on and compares two records: the
 * calls that reached the Adjust plug-in and the values that came back through callbacks. Note
 * makes the callbacks, and heard keeps what they receive in order of arrival. The plug-in's
 * answers come from DeviceProfile, so a test sets them before the step that should see them.
 */
#include "sdk/analytics/adjust_service.h"

#include "tests/sdk/analytics/fixture.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AdjustServiceTest : public AnalyticsTest {
protected:
    // Captures the fixture by pointer, so the callback must not run after its test has ended.
    // Note("ready") called with "a-1" adds "ready:a-1".
    AdjustService::Callback Note(const std::string& what) {
        return [this, what](const std::string& value) { heard.push_back(what + ":" + value); };
    }

    Texts heard;
};

TEST_F(AdjustServiceTest, StartsAdjustAndCompletesAfterItsDelayInRealTime) {
    DeviceProfile::Instance().Load(
        R"({"adjust": {"adid": "", "googleAdId": "g-1", "deeplink": "game://gift"}})");
    // At scale zero a wait counted in game time would not end, so the callbacks below prove that
    // the delay ignores the scale.
    Clock::SetTimeScale(0);
    AdjustService& service = AdjustService::Instance();
    service.Start("token", "fb-1", "firebase-1", "device-1", Note("ready"), Note("link"), Note("ad id"));
    EXPECT_THAT(CallsTo(Adjust),
                ElementsAre("addSessionCallbackParameter(user_pseudo_id,firebase-1)",
                            "addSessionCallbackParameter(device_id,device-1)",
                            "start(token,True,True,suppress,5,fb-1,Adjust)", "getGoogleAdId()"));
    EXPECT_TRUE(Logged("[ADJUST] ----- Start AdjustService[1.6.1]  AdjustVer:4.38.0 -----"));

    Advance(5050ms, 50ms);
    EXPECT_THAT(heard, ElementsAre("link:game://gift", "ad id:g-1"));
    EXPECT_FALSE(service.IsReady());
    EXPECT_EQ(service.AdjustId(), "");

    // Up to here the id was empty, which held back just the ready callback; link and ad id had
    // already been heard.
    DeviceProfile::Instance().Set(Adjust, "adid", "a-1");
    Advance(60ms);
    EXPECT_EQ(heard.back(), "ready:a-1");
    EXPECT_TRUE(service.IsReady());
    EXPECT_EQ(service.AdjustId(), "a-1");
    EXPECT_EQ(service.GoogleAdId(), "g-1");
}

TEST_F(AdjustServiceTest, WithoutATokenNothingStarts) {
    AdjustService::Instance().Start("", "fb-1", "firebase-1", "device-1", Note("ready"));
    Advance(6s);
    EXPECT_THAT(Lines(LogType::Error), ElementsAre("[ADJUST] Adjust没有设置token，无法进行初始化"));
    EXPECT_THAT(CallsTo(Adjust), IsEmpty());
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(AdjustServiceTest, EmptyIdsAreLeftOutAndTheAdvertisingIdIsAskedForAgain) {
    DeviceProfile::Instance().Set(Adjust, "googleAdId", "");
    AdjustService& service = AdjustService::Instance();
    // The empty callbacks must be tolerated, and the final true turns "suppress" into "verbose" in
    // the start call.
    service.Start("token", "", "", "device-1", {}, {}, Note("ad id"), true);
    Advance(6s);
    EXPECT_THAT(CallsTo(Adjust), ElementsAre("addSessionCallbackParameter(device_id,device-1)",
                                             "start(token,True,True,verbose,5,,)", "getGoogleAdId()"));
    EXPECT_THAT(heard, IsEmpty());

    DeviceProfile::Instance().Load(R"({"adjust": {"googleAdId": "g-1", "answerFromWorker": true}})");
    EXPECT_TRUE(RunUntil([&] { return service.GoogleAdId() == "g-1"; }));
}

TEST_F(AdjustServiceTest, RevenueIsSentBeforeTheStartAndDefaultsToDollars) {
    // An empty currency becomes USD, a given one stays, and the other empty texts are passed on as
    // they are.
    AdjustService::Instance().TrackADRevenue(0.01, "", "network", "unit", "placement");
    AdjustService::Instance().TrackADRevenue(2, "EUR", "", "", "");
    EXPECT_THAT(CallsTo(Adjust),
                ElementsAre("trackAdRevenue(applovin_max_sdk,0.01,USD,network,unit,placement)",
                            "trackAdRevenue(applovin_max_sdk,2,EUR,,,)"));
}

} // namespace
} // namespace Kivo::Testing
