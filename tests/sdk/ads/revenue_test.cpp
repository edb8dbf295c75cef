#include <cmath>

#include "platform/engine/data/preferences.h"
#include "platform/engine/scene/scene.h"
#include "sdk/ads/model/ad_params.h"
#include "sdk/ads/model/ads_model_storage.h"
#include "tests/sdk/ads/ads_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RevenueTest : public AdsTest {
protected:
    static void Earn(double revenue) {
        Mediation().Interstitial.RevenuePaid.Invoke("inter", {.revenue = revenue});
    }
};

TEST_F(RevenueTest, ParametersGetDefaultsAndCreativeIdsAreCutByCharacters) {
    EXPECT_EQ(Describe(AdParams::Build().ToAdImpressionData()),
              " value=0 currency=USD ad_platform=MAX ad_source= ad_format= ad_unit_name= ad_placement= "
              "ad_creative_id=not_set");

    // This is 96 characters but 97 bytes in UTF-8, because the last letter takes two bytes. A cut
    // after 96 bytes would split it, so the limit has to count characters.
    const std::string longest = std::string(95, 'x') + "é";
    const AdInfo info{.adUnitId = "own", .creativeId = longest + "tail"};
    const AdParams params = AdParams::Build(&info, "", "", 0, 0, longest + "x", "Other", "EUR");
    EXPECT_EQ(Describe(params.ToAdPaidData()),
              Format(" value=0 currency=EUR ad_platform=Other ad_source= ad_unit_name=own ad_placement= "
                     "ad_creative_id={0} item_category=not_set review_creative_id={0}",
                     longest));
    // The review id is added at the end and just when one is given; the defaults above do not
    // contain it.
    EXPECT_EQ(std::prev(params.ToAdImpressionData().end())->first, "review_creative_id");
}

// Two payments of 0.004 make 0.008, short of the first milestone. The third, after a restart,
// makes 0.012, which sends the event and clears the first sum. The second sum keeps its 0.012, so
// 0.25 more gives 0.262 and reaches its own milestone.
TEST_F(RevenueTest, TheSumsCarryOverARestartAndStartAgainAtTheirMilestones) {
    Analytics::SetEnableTch02Event(true);
    StartAds();
    Earn(0.004);
    Earn(0.004);
    EXPECT_THAT(Events("tch_"), IsEmpty());

    Restart();
    Analytics::SetEnableTch02Event(true);
    StartAds();
    Earn(0.004);
    EXPECT_THAT(Events("tch_"), ElementsAre("tch_ad_rev_roas_001 ad_platform=MAX value=0.012 currency=USD"));
    EXPECT_EQ(Ads().TchAD001RevValue(), 0);

    Earn(0.25);
    EXPECT_THAT(Events("tch_ad_rev_roas_02"),
                ElementsAre("tch_ad_rev_roas_02 ad_platform=MAX value=0.262 currency=USD"));
    EXPECT_EQ(Ads().TchAD02RevValue(), 0);
}

TEST_F(RevenueTest, TheSecondSumGrowsOnlyWhileItIsOnAndKeepsItsFixedTarget) {
    StartAds();
    Earn(0.5);
    EXPECT_EQ(Ads().TchAD02RevValue(), 0);

    // Setting a target switches the second sum on but does not move its milestone: 0.2 is far
    // below 0.9 and still sends the event. The earlier 0.5 was not counted, since the sum was off
    // then.
    Analytics::SetTch02TargetValue(0.9);
    Earn(0.2);
    EXPECT_EQ(Events("tch_ad_rev_roas_02").size(), 1U);
}

// A payment of 6 is reported as abnormal and sends no milestone event.
TEST_F(RevenueTest, AnAbnormalRevenueResetsTheSumAndANonNumberLeavesItAlone) {
    StartAds();
    Earn(6);
    EXPECT_THAT(Events("tch_"),
                ElementsAre("tch_ad_rev_value_abnormal ad_platform=MAX currency=USD value=6"));

    Earn(0.004);
    // Adding a value that is not a number would spoil the sum for good, so it has to be ignored
    // and 0.004 remains.
    Earn(std::nan(""));
    EXPECT_EQ(Ads().TchAD001RevValue(), 0.004);
}

class AdsModelTest : public AdsTest {
protected:
    static std::string Stored() { return Preferences::Instance().GetString("AdsModel"); }
};

// Compares the text exactly, so key names, their order and the number format must all stay the
// same for models already stored on devices.
TEST_F(AdsModelTest, KeepsTheStoredForm) {
    const std::string form =
        R"({"radsRewardCount":7,"tchAd001Value":0.008,"tchAd02Value":0.125,"buyNoAds":true})";
    Preferences::Instance().SetString("AdsModel", form);
    EXPECT_EQ(AdsModel::Create()->ToJson(), form);
}

TEST_F(AdsModelTest, AnUnreadableModelGivesOneErrorLineAndAFreshOne) {
    // Covers broken JSON, an array in place of an object, and one field of the wrong type. In the
    // last case the readable count of 7 is dropped too, so a model is never half loaded.
    for (const char* text : {"{broken", "[]", R"({"radsRewardCount": 7, "buyNoAds": {}})"}) {
        ClearLog();
        Preferences::Instance().SetString("AdsModel", text);
        EXPECT_EQ(AdsModel::Create()->ToJson(), AdsModel().ToJson()) << text;
        EXPECT_EQ(Lines(LogType::Error).size(), 1U) << text;
    }
}

// An unchanged model is not written at all. The first change is written in the next frame because
// no write came before it; the second waits, being still unwritten at 1.9 seconds and stored by
// 2.1.
TEST_F(AdsModelTest, AChangeSoonAfterAWriteIsWrittenOnceTwoSecondsHavePassed) {
    const auto model = AdsModel::Create();
    Advance(3s);
    EXPECT_EQ(Stored(), "");
    model->SetTchAD001RevValue(0.5);
    Frames();
    const std::string first = Stored();
    EXPECT_THAT(first, HasSubstr("0.5"));

    Advance(1s);
    model->SetBuyNoAds(true);
    Advance(0.9s);
    EXPECT_EQ(Stored(), first);
    Advance(0.2s);
    EXPECT_EQ(Stored(), model->ToJson());
}

TEST_F(AdsModelTest, ALaterChangeDoesNotCancelAForcedSave) {
    const auto model = AdsModel::Create();
    // A forced save is carried out in the next frame. The change that follows asks for an ordinary
    // save, which must not replace the forced one, and the text written includes that change.
    Scene::Find("KivoSDK")->GetComponent<AdsModelStorage>()->Save(true);
    model->SetBuyNoAds(true);
    Frames();
    EXPECT_EQ(Stored(), model->ToJson());
}

// A kill gives the app no chance to save, so pausing and losing focus must each write at once. The
// flag is flipped every time, so that a value left from the previous step cannot pass the check.
TEST_F(AdsModelTest, APurchaseSurvivesAKillRightAfterPauseOrFocusLossAndAQuit) {
    Ads().SetIsBuyNoAds(true);
    App::Current().SetPaused(true);
    KillAndRestart();
    EXPECT_TRUE(Ads().IsBuyNoAds());

    Ads().SetIsBuyNoAds(false);
    App::Current().SetFocused(false);
    KillAndRestart();
    EXPECT_FALSE(Ads().IsBuyNoAds());

    // Soon after the last write, so that this one is still pending when the app quits.
    Ads().SetIsBuyNoAds(true);
    Restart();
    EXPECT_TRUE(Ads().IsBuyNoAds());
}

// Loading an empty scene must not destroy the object that does the saving. Three seconds are more
// than the two-second gap between writes.
TEST_F(AdsModelTest, IsStillSavedAfterASceneLoad) {
    const auto model = AdsModel::Create();
    Scene::Load(R"({"objects": []})");
    model->SetBuyNoAds(true);
    Advance(3s);
    EXPECT_EQ(Stored(), model->ToJson());
}

} // namespace
} // namespace Kivo::Testing
