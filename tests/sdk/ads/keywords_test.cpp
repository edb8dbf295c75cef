/*
 * Checks which targeting keywords are sent to mediation, and for which users, over several runs of
 * one installation. A run restarts the app, sets the remote switch, installs the keyword manager
 * and then starts the ads. What the manager stores about the user outlives the restart and decides
 * what later runs send. Other tests check the lifetime scale, the stored install date and the
 * remembered waterfall names directly.
 */
#include "platform/engine/data/preferences.h"
#include "platform/services/firebase/remote_config.h"
#include "sdk/ads/keywords/keywords_manager.h"
#include "tests/sdk/ads/ads_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class KeywordsTest : public AdsTest {
protected:
    static void SetSwitch(const char* json) {
        Services::Get<IFirebaseRemoteConfig>().SetDefaults({{"keywords_config", json}});
    }

    /// The keywords that one run of the game sends.
    Texts RunGame(bool isIapUser, std::int32_t finishedLevels, const char* json = R"({"enable": true})") {
        Restart();
        SetSwitch(json);
        KeywordsManager::Install(isIapUser, finishedLevels);
        StartAds();
        return Calls("mediation", "setTargetingKeywords");
    }
};

TEST_F(KeywordsTest, AUserMarkedEarlyKeepsTheKeywordsAndThePayingFlag) {
    EXPECT_THAT(RunGame(true, 2), ElementsAre("setTargetingKeywords(lt:0,paid:true,app_version:1.0.0)"));
    EXPECT_EQ(Calls("mediation", "clearAllTargetingData").size(), 1U);

    clock->Advance(std::chrono::days(15));
    // Fifteen days fall into the bucket that starts at 14. The run passes false for the paying
    // flag, but the stored true from the first run wins.
    EXPECT_THAT(RunGame(false, 40), ElementsAre("setTargetingKeywords(lt:14,paid:true,app_version:1.0.0)"));
}

// A first run with no finished level sends keywords but does not mark the user. The later run then
// sees an older installation without a mark, sends nothing and does not store the paying flag.
TEST_F(KeywordsTest, AUserSeenOnlyWithoutLevelsIsSkippedLater) {
    EXPECT_THAT(RunGame(false, 0), ElementsAre("setTargetingKeywords(lt:0,paid:false,app_version:1.0.0)"));
    EXPECT_THAT(RunGame(true, 3), IsEmpty());
    EXPECT_TRUE(Logged("[KWM] User is not new installing. Skip user...."));
    EXPECT_FALSE(KeywordsManager::IsIapUser());
}

// With the switch off the user is still marked, but no keywords go out and the paying flag is not
// kept. An empty value counts as off, whereas text that is not JSON throws.
TEST_F(KeywordsTest, NeedsTheRemoteSwitch) {
    for (const char* json : {"", "{}", R"({"enable": false})"}) {
        EXPECT_THAT(RunGame(true, 1, json), IsEmpty()) << json;
    }
    EXPECT_TRUE(KeywordsManager::IsUserMarked());
    EXPECT_FALSE(KeywordsManager::IsIapUser());

    SetSwitch("on");
    EXPECT_THROW(KeywordsManager::Install(), JsonError);
}

TEST_F(KeywordsTest, BringsTheLifetimeDownToTheScale) {
    // Hours are cut to whole days and then lowered to the nearest step: 23 hours give 0, 59 days
    // give 30. An install date in the future counts as 0, and 180 is the top of the scale.
    const std::pair<int, std::int32_t> hoursToBucket[] = {
        {-72, 0},      {23, 0},         {24, 1},         {13 * 24, 6},    {14 * 24, 14},
        {59 * 24, 30}, {179 * 24, 120}, {180 * 24, 180}, {200 * 24, 180},
    };
    for (const auto& [hours, bucket] : hoursToBucket) {
        KeywordsManager::SetFirstInstallDate(Clock::UtcNow() - std::chrono::hours(hours));
        EXPECT_EQ(KeywordsManager::CurrentLT(), bucket) << hours;
    }
}

TEST_F(KeywordsTest, StoresTheInstallDateAsTicksFromLocalMidnight) {
    Preferences& preferences = Preferences::Instance();
    clock->SetUtcOffset(2h);
    clock->SetUtcNow(DateTime(1s));
    preferences.SetString("FirstInstallDate", "yesterday");
    EXPECT_EQ(KeywordsManager::FirstInstallDate(), DateTime(1s));
    // Unreadable text is replaced by the current time. At one second past zero UTC with an offset
    // of two hours, local time is 7201 seconds, or 72010000000 ticks of 100 nanoseconds.
    EXPECT_EQ(preferences.GetString("FirstInstallDate"), "72010000000");

    // The smallest 64-bit value must end at the top of the scale instead of overflowing when the
    // age is computed.
    preferences.SetString("FirstInstallDate", "-9223372036854775808");
    EXPECT_EQ(KeywordsManager::CurrentLT(), 180);
}

// The run comes first so that the manager is listening. A failed load carries a waterfall too, so
// it is remembered just like a successful one.
TEST_F(KeywordsTest, RemembersEachFormatsLastWaterfall) {
    RunGame(false, 0);
    Mediation().Banner.Loaded.Invoke("banner", {.waterfall = {"b"}});
    Mediation().Interstitial.LoadFailed.Invoke("inter", {.waterfall = {"i"}});
    Mediation().Rewarded.Loaded.Invoke("reward", {.waterfall = {"r"}});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_THAT((Texts{KeywordsManager::BadsWaterfallName(), KeywordsManager::IadsWaterfallName(),
                       KeywordsManager::RadsWaterfallName()}),
                ElementsAre("b", "i", "r"));
}

} // namespace
} // namespace Kivo::Testing
