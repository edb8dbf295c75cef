/*
 * Compares the event builders with a table of what should leave the app. Catalogue returns one row
 * per call, and the main test runs the rows in order against open sinks, reading the journal after
 * each. The agent's JSON shows exact values and key order; the other sinks are checked for their
 * keys. Further tests cover behaviour that needs several calls, such as limits, milestones and the
 * first rewarded ad.
 */
#include <limits>

#include "platform/engine/core/device.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/settings/kivo_settings.h"
#include "tests/sdk/analytics/fixture.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using A = Analytics;
using CatalogueTest = AnalyticsTest;
using Sinks = std::vector<std::string_view>;

// The order matters: it is the order in which the sinks are expected in the journal, and the lists
// are compared element by element.
const Sinks AllFour{Agent, Firebase, Adjust, Facebook};
const Sinks AgentFirebase{Agent, Firebase};
const Sinks AgentFirebaseFacebook{Agent, Firebase, Facebook};

// One builder call and what it should cause. An empty sinks list means that the event must not be
// sent at all; the parameters are then not looked at.
struct Row {
    std::function<void()> call;
    std::string name;
    /// As the publisher's agent gets them, which shows the order of the keys and the types of the values.
    std::string parameters;
    Sinks sinks = AllFour;
    // Checked at the agent only, the one sink whose recorded priority is compared.
    int priority = 10;
};

// The rows share one running app, so their order counts: the row that expects nothing from
// Tch02ADRev has to stand before the one that switches this event on.
std::vector<Row> Catalogue() {
    std::vector<Row> rows{
        {[] { A::SetCurrentScreen("home", "Menu"); }, "screen_view",
         R"({"screen_name":"home","screen_class":"Menu"})"},
        {[] { A::LevelStart(3); }, "level_start", R"({"level":3,"item_category":"main"})"},
        {[] {
             // An extra value replaces the builder's own but keeps its place: "level_name" stays
             // second and reads "own", while the new key x goes to the end. The replay flag is
             // sent as text.
             A::LogLevelStart(3, "n", "t", "i", "s", true, {{"x", 1}, {"level_name", "own"}});
         },
         "level_start",
         R"({"level":3,"level_name":"own","item_category":"t","start_type":"s","replay":"true","item_id":"i","x":1})"},
        {[] { A::LogLevelStart(3, "n", "t", "", "s", false); }, "level_start",
         R"({"level":3,"level_name":"n","item_category":"t","start_type":"s","replay":"false"})"},
        {[] {
             // Only the exact word "success" gives the flag "true"; the next row's "Success" gives
             // "false". A step of 0 is sent when it is passed, whereas an omitted step or score
             // and an empty item id leave no key behind.
             A::LogLevelEnd(3, "success", "n", "t", "i", 9, 0, 7, {{"x", 1}});
         },
         "level_end",
         R"({"level":3,"level_name":"n","item_category":"t","success":"true","result":"success",)"
         R"("duration":9,"item_id":"i","step":0,"score":7,"x":1})"},
        {[] { A::LogLevelEnd(3, "Success", "n", "t", "", 0); }, "level_end",
         R"({"level":3,"level_name":"n","item_category":"t","success":"false","result":"Success","duration":0})"},
        {[] {
             // Here the level argument beats the extra value: 99 becomes 3 in the place the key
             // already had. In the next row the extras have no level, so it is added after x.
             A::TrackLevelEndSuccessEvent(LevelEndSuccessEventData(3, {{"level", 99}, {"x", 1}}));
         },
         "level_end_success_3", R"({"level":3,"x":1})", AllFour, 0},
        {[] {
             // 50 is the last number sent under the settings used here; the row after this one
             // expects nothing for 51.
             A::TrackLevelEndSuccessEvent(LevelEndSuccessEventData(50, {{"x", 1}}));
         },
         "level_end_success_50", R"({"x":1,"level":50})", AllFour, 0},
        {[] { A::TrackLevelEndSuccessEvent(LevelEndSuccessEventData(51)); }, "level_end_success_51", "", {}},
        {[] { A::LevelFirstEnd("t", "n", 3, "success", 0); }, "level_first_end",
         R"({"item_category":"t","level_name":"n","level":3,"success":1,"result":"success"})"},
        {[] {
             // In this event success is a number, 1 or 0, and not a text. A duration of 0 is left
             // out, as the row before shows, while LogLevelEnd sends it.
             A::LevelFirstEnd("t", "n", 3, "fail", 9, {{"x", 1}});
         },
         "level_first_end",
         R"({"item_category":"t","level_name":"n","level":3,"success":0,"result":"fail","duration":9,"x":1})"},
        {[] {
             A::LevelUp(3, "elf", {{"x", 1}});
         },
         "level_up", R"({"level":3,"character":"elf","x":1})"},
        {[] {
             A::UnlockAchievement("a", {{"x", 1}});
         },
         "unlock_achievement", R"({"achievement_id":"a","x":1})"},
        {[] {
             // The empty scene is still sent as a key with an empty value. This overload leaves
             // Adjust out.
             A::EarnVirtualCurrency("gem", 5, 20, "c", "i", "l", "", {{"x", 1}});
         },
         "earn_virtual_currency",
         R"({"virtual_currency_name":"gem","value":5,"balance":20,"level_name":"l","item_name":"i",)"
         R"("item_category":"c","scene":"","x":1})",
         AgentFirebaseFacebook},
        {[] {
             // A scene passed as an argument beats the one in the extras, so "s" is sent. In the
             // next row the argument is empty and the extra value "own" stays.
             A::SpendVirtualCurrency("gem", 5, 20, "c", "i", "l", "s", {{"scene", "own"}, {"x", 1}});
         },
         "spend_virtual_currency",
         R"({"virtual_currency_name":"gem","value":5,"balance":20,"level_name":"l","item_category":"c",)"
         R"("item_name":"i","scene":"s","x":1})",
         AgentFirebaseFacebook},
        {[] {
             A::SpendVirtualCurrency("gem", 5, 20, "c", "i", "l", "", {{"scene", "own"}});
         },
         "spend_virtual_currency",
         R"({"virtual_currency_name":"gem","value":5,"balance":20,"level_name":"l","item_category":"c",)"
         R"("item_name":"i","scene":"own"})",
         AgentFirebaseFacebook},
        {[] {
             // The position of the category picks the other overload, which writes its keys in
             // another order, has no scene and also reaches Adjust.
             A::EarnVirtualCurrency("gem", 5, "c", 20, "k", {{"x", 1}});
         },
         "earn_virtual_currency",
         R"({"virtual_currency_name":"gem","value":5,"item_category":"c","balance":20,"sku":"k","x":1})"},
        {[] {
             A::SpendVirtualCurrency("gem", 5, "c", 20, {{"x", 1}});
         },
         "spend_virtual_currency",
         R"({"virtual_currency_name":"gem","value":5,"item_category":"c","balance":20,"x":1})"},
        {[] {
             // The arguments are points before, change and points after: 9 - 2 = 7.
             A::HitPoints("c", 9, 2, 7, {{"x", 1}});
         },
         "hit_points", R"({"item_category":"c","hp_before":9,"hp":2,"hp_after":7,"x":1})"},
        {[] { A::TrackAdBadsHide(4, 1); }, "bads_hide", R"({"loaded_times":4,"fail_times":1})"},
        {[] { A::ADImpression(0.25, "EUR", "p", "s", "f", "u", "l", "c", "r"); }, "ad_impression",
         R"({"value":0.25,"currency":"EUR","ad_platform":"p","ad_source":"s","ad_format":"f",)"
         R"("ad_unit_name":"u","ad_placement":"l","ad_creative_id":"c","review_creative_id":"r"})"},
        {[] { A::Tch001ADRev(5.0); }, "tch_ad_rev_roas_001",
         R"({"ad_platform":"MAX","value":5.0,"currency":"USD"})", AgentFirebaseFacebook},
        {[] { A::Tch001ADRev(5.01); }, "tch_ad_rev_value_abnormal",
         R"({"ad_platform":"MAX","currency":"USD","value":5.01})", AgentFirebase},
        {[] { A::Tch02ADRev(0.25); }, "tch_ad_rev_roas_02", "", {}},
        {[] {
             // The row before makes the same call without this switch and expects no event.
             A::SetEnableTch02Event(true);
             A::Tch02ADRev(0.25);
         },
         "tch_ad_rev_roas_02", R"({"ad_platform":"MAX","value":0.25,"currency":"USD"})",
         AgentFirebaseFacebook},
        {[] {
             A::IAPImp("shop", {{"x", 1}});
         },
         "iap_imp", R"({"item_category":"shop","x":1})"},
        {[] {
             A::IAPClose("shop", {{"x", 1}});
         },
         "iap_close", R"({"item_category":"shop","x":1})"},
        {[] {
             // The three ids are joined to "p:b:o" for both keys. With an empty last id, as in the
             // next row, the middle one is dropped too and only "p" is left.
             A::IAPClick("shop", "p", "b", "o", {{"x", 1}});
         },
         "iap_clk", R"({"item_category":"shop","item_name":"p:b:o","product_id":"p:b:o","x":1})"},
        {[] { A::IAPClick("shop", "p", "b", ""); }, "iap_clk",
         R"({"item_category":"shop","item_name":"p","product_id":"p"})"},
        {[] {
             // The current network replaces the caller's "own" in its place, and the country is
             // added at the end. A null map, in the last row, sends nothing.
             A::LogDevAudit({{"network", "own"}, {"x", 1}});
         },
         "dev_audit", R"({"network":"ReachableViaCarrierDataNetwork","x":1,"country":"se"})", AgentFirebase},
        {[] { A::LogDevAudit(nullptr); }, "dev_audit", "", {}},
    };

    // These builders pass their map on unchanged, so a function and its event name are enough to
    // describe a row.
    const std::pair<void (*)(const EventData&), std::string> adEvents[]{
        {A::TrackAdBadsLoad, "bads_load"},
        {A::TrackAdBadsLoaded, "bads_loaded"},
        {A::TrackAdBadsFailed, "bads_failed"},
        {A::TrackAdBadsImp, "bads_imp"},
        {A::TrackAdBadsClick, "bads_clk"},
        {A::TrackAdIadsLoad, "iads_load"},
        {A::TrackAdIadsLoaded, "iads_loaded"},
        {A::TrackAdIadsFailed, "iads_failed"},
        {A::TrackAdIadsImp, "iads_imp"},
        {A::TrackAdIadsClick, "iads_clk"},
        {A::TrackAdIadsClose, "iads_close"},
        {A::TrackAdIadsPaid, "iads_paid"},
        {A::TrackAdRadsLoad, "rads_load"},
        {A::TrackAdRadsLoaded, "rads_loaded"},
        {A::TrackAdRadsFailed, "rads_failed"},
        {A::TrackAdRadsImp, "rads_imp"},
        {A::TrackAdRadsClick, "rads_clk"},
        {A::TrackAdRadsClose, "rads_close"},
        {A::TrackAdRadsPaid, "rads_paid"},
        {A::TrackAdRadsRewarded, "rads_rewarded"},
        {A::TrackAdRadsFirstRewarded, "first_rads_rewarded"},
    };
    for (const auto& [track, name] : adEvents) {
        // bind_front stores its own copy of the map, so the call stays valid after the loop and
        // the temporary are gone.
        rows.push_back({std::bind_front(track, EventData{{"x", 1}}), name, R"({"x":1})"});
    }
    return rows;
}

// Keeps the map's own order, so comparing two results also compares the order of the keys.
Texts Keys(const ValueMap& map) {
    Texts keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

TEST_F(CatalogueTest, EveryBuilderSendsItsEventToItsSinks) {
    const std::vector<Row> rows = Catalogue();
    for (const Row& row : rows) {
        // Every name gets an Adjust token before the sinks open. A row without Adjust in its list
        // therefore shows the builder's choice and not a missing token.
        AddAdjustTokens({row.name});
    }
    OpenAllSinks();
    // The country and the network are what the "dev_audit" row expects to find filled in.
    VXMConfig::SetVXM_COUNTRY_CODE("se");
    Device::SetReachability(NetworkReachability::CarrierData);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name + " " + row.parameters);
        Journal::Instance().Clear();
        row.call();

        Texts reached;
        for (const JournalEntry& entry : Journal::Instance().Calls("", "logEvent")) {
            // A call may send more than its own event: the first rewarded ad also sends
            // "first_rads_rewarded", which has a row of its own.
            if (entry.Argument("name") != row.name) {
                continue;
            }
            reached.push_back(entry.service);
            EXPECT_EQ(Keys(entry.parameters), Keys(FromJson<ValueMap>(row.parameters))) << entry.service;
            if (entry.service == Agent) {
                // Compared as text, so a changed order, a number turned into a string or 5.0
                // written as 5 would fail.
                EXPECT_EQ(entry.Argument("json"), row.parameters);
                EXPECT_EQ(entry.Argument("priority"), std::to_string(row.priority));
            }
        }
        // A missing sink, an extra one, a repeated event or a different order fails here.
        EXPECT_THAT(reached, testing::ElementsAreArray(row.sinks));
    }
}

TEST_F(CatalogueTest, TheSettingsLimitTheNumberedSuccessEvents) {
    // The limit is inclusive: with 2 set, level 2 is sent and level 3 is not.
    KivoSettings::Instance()->AnalyticsSetting.levelEndSuccessNum = 2;
    OpenAllSinks();
    A::TrackLevelEndSuccessEvent(LevelEndSuccessEventData(2));
    A::TrackLevelEndSuccessEvent(LevelEndSuccessEventData(3));
    EXPECT_THAT(EventsAt(Agent), ElementsAre("level_end_success_2"));
}

TEST_F(CatalogueTest, AScreenViewFirstTellsTheAgentItsScreen) {
    OpenAllSinks();
    A::SetCurrentScreen("home", "Menu");
    // The screen has to be set before the event is logged, so the order of these two calls is part
    // of the check.
    EXPECT_THAT(CallsTo(Agent), ElementsAre("setScreen(home)", testing::StartsWith("logEvent(screen_view")));
}

TEST_F(CatalogueTest, FacebookSumsVirtualCurrency) {
    OpenAllSinks();
    A::EarnVirtualCurrency("gem", 5, 20, "reward", "chest", "", "");
    A::SpendVirtualCurrency("gem", 3, 17, "boost", "hammer", "", "");

    // Spending is logged twice at Facebook, once under the event's name and once under Facebook's
    // own, both with the amount 3. Earning is logged once.
    EXPECT_THAT(CallsTo(Facebook),
                ElementsAre("logEvent(earn_virtual_currency,5)", "logEvent(spend_virtual_currency,3)",
                            "logEvent(fb_mobile_spent_credits,3)"));
    EXPECT_EQ(ParametersAt(Facebook).back(),
              (ValueMap{{"fb_content_id", "hammer"}, {"fb_content_type", "boost"}}));
}

TEST_F(CatalogueTest, FacebooksPurchaseSignalMovesToTheSecondMilestone) {
    OpenAllSinks();
    // Zero, negative and not-a-number targets must leave the signal at the first milestone, which
    // the purchase of 0.5 then confirms.
    for (const double ignored : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        A::SetTch02TargetValue(ignored);
    }
    A::Tch001ADRev(0.5);
    // 5.01 is above the highest accepted value of 5.0 and goes out as the abnormal event, so it
    // must not count as a purchase. Not-a-number must not either.
    A::Tch001ADRev(5.01);
    A::Tch001ADRev(std::numeric_limits<double>::quiet_NaN());
    // From this valid target on, the second milestone gives the signal: 0.75 at the first logs no
    // purchase and 0.25 at the second does.
    A::SetTch02TargetValue(0.2);
    A::Tch001ADRev(0.75);
    A::Tch02ADRev(0.25);

    EXPECT_THAT(CallsTo(Facebook, "logPurchase"),
                ElementsAre("logPurchase(0.5,USD)", "logPurchase(0.25,USD)"));
    EXPECT_EQ(Journal::Instance().Calls(Facebook, "logPurchase").at(0).parameters,
              (ValueMap{{"fb_currency", "USD"}, {"fb_content_type", "ads"}, {"ad_platform", "MAX"}}));

    EXPECT_THAT(CallsTo(Agent, "setTch02Value"), IsEmpty());
    // Setting 0.2 earlier caused no call to the agent. 0.3 does, and 0.3005 differs by just
    // 0.0005, which is too little for another one.
    A::SetTch02TargetValue(0.3);
    A::SetTch02TargetValue(0.3005);
    EXPECT_THAT(CallsTo(Agent, "setTch02Value"), ElementsAre("setTch02Value(0.3)"));
}

TEST_F(CatalogueTest, OnlyAnInstallationsFirstRewardedAdIsReportedTwice) {
    OpenAllSinks();
    A::TrackAdRadsRewarded({{"x", 1}});
    A::TrackAdRadsRewarded({{"x", 2}});
    EXPECT_THAT(EventsAt(Agent), ElementsAre("rads_rewarded", "first_rads_rewarded", "rads_rewarded"));

    // The mark that the first ad was seen has to outlive the run: after the restart a rewarded ad
    // sends only its normal event.
    Restart();
    OpenAllSinks();
    A::TrackAdRadsRewarded({{"x", 3}});
    EXPECT_THAT(EventsAt(Agent), ElementsAre("rads_rewarded"));
}

TEST(CurrencyCategoryTest, UnknownValuesAreOthers) {
    Texts names;
    // Runs past both ends of the named categories: 0 to 5 have their own names, and -1, 6 and 7
    // give "others".
    for (int value = -1; value <= 7; ++value) {
        names.emplace_back(A::GetCategoryString(static_cast<A::CurrencyCategory>(value)));
    }
    EXPECT_THAT(names, ElementsAre("others", "reward", "iap_buy", "igc", "props", "bonus", "behavior",
                                   "others", "others"));
}

} // namespace
} // namespace Kivo::Testing
