#include "platform/engine/data/format.h"
#include "tests/sdk/facade/sdk_test.h"

namespace Kivo::Testing {
namespace {

using SDK = KivoSDK;

class EventsTest : public SdkTest {
protected:
    /// What the action makes the publisher's agent receive: each event's name and its parameters, or only
    /// the values of `keys`.
    static std::vector<std::string> Sent(const std::function<void()>& action,
                                         const std::vector<std::string>& keys = {}) {
        // The journal is shared and still holds what start-up and earlier cases recorded, so it
        // has to be emptied before the action and not after it.
        Journal::Instance().Clear();
        action();
        std::vector<std::string> events;
        for (const JournalEntry& entry : Calls("kivoAnalytics", "logEvent")) {
            std::string& text = events.emplace_back(entry.Argument("name"));
            // With the key "level", a level_end event for level 5 becomes "level_end 5". A missing
            // parameter shows as "-", while an empty one adds only its space, so the two stay
            // distinguishable.
            for (const std::string& key : keys) {
                const Value* value = entry.parameters.Find(key);
                text += " " + (value ? value->ToString() : "-");
            }
            // The JSON follows the name without a space, and an event without parameters leaves
            // the bare name, as in "tutorial_begin". Comparing the whole JSON also pins the order
            // of the keys.
            text += keys.empty() ? entry.Argument("json") : "";
        }
        return events;
    }

    struct Case {
        // A plain function pointer accepts only lambdas without captures, so the actions have to
        // work with literals and static calls.
        void (*action)();
        std::vector<std::string> events;
    };

    static void Check(const std::vector<std::string>& keys, const std::vector<Case>& cases) {
        // The cases share one running SDK and run in table order, so a case sees the state its
        // predecessors left behind. The win counter in the test of won levels depends on this.
        for (const Case& each : cases) {
            EXPECT_EQ(Sent(each.action, keys), each.events);
        }
    }
};

TEST_F(EventsTest, GuardedOperationsAreRefusedBeforeInit) {
    // StartSdk is not called in this test, so each operation may only leave a log line. The
    // shortcuts are refused under the name of the call they end in: LogLevelReplay as
    // LogLevelStart, LogLevelFail as LogLevelEnd, and LogHpPoints as LogHpChanged.
    SDK::LogLevelReplay(1);
    SDK::LogLevelFail(2);
    SDK::LogLevelUp(3, "hero");
    SDK::LogAchievement("gold");
    SDK::LogHpPoints("map", 4, 0, 4);
    SDK::SetScreen("shop");
    const auto refusal = [](std::string_view call, std::string_view name) {
        return Format("[Kivo] :: {0} :: Please call <KivoSDK.Start()> first, before you call <{1}>.", call,
                      name);
    };
    // ElementsAre also fixes the number of lines: a call that logged twice, or got past its guard
    // silently, would fail here.
    EXPECT_THAT(
        Lines(),
        ElementsAre(refusal("LogLevelStart 1", "LogLevelStart"), refusal("LogLevelEnd 2", "LogLevelEnd"),
                    refusal("LogLevelUp 3", "LogLevelUp"), refusal("LogAchievement gold", "LogAchievement"),
                    refusal("LogHpPoints 4", "LogHpChanged"),
                    "[Kivo] :: SetScreen shop can not be set before SDK init!"));
    EXPECT_EQ(SDK::GetKivoExperimentGroupId(), "not_set");
}

TEST_F(EventsTest, OnlyLogEventUsesTheRegisteredPriorities) {
    StartSdk();
    // The second registration replaces the first for "b", so "a" goes out with 5 and "b" with 15,
    // while the unregistered "c" gets 10.
    SDK::SetEventPriority(EventPriority::High, {"a", "b"});
    SDK::SetEventPriority(EventPriority::Low, "b");
    Journal::Instance().Clear();
    for (const char* name : {"a", "b", "c", "level_end"}) {
        SDK::LogEvent(name);
    }
    // A priority passed with the call beats the registered one: 7 and not 5. LogLevelEnd goes out
    // with 10, although the same event name sent through LogEvent went out with 0.
    SDK::LogEvent("a", {}, 7);
    SDK::LogLevelEnd(1);
    EXPECT_THAT(Arguments("kivoAnalytics", "logEvent", "priority"),
                ElementsAre("5", "15", "10", "0", "7", "10"));
}

TEST_F(EventsTest, WonLevelsAreRecordedOnlyOnRequest) {
    StartSdk();
    // This win comes without SetAutoRecordFinishedLevels, so it must not raise the play count.
    SDK::LogLevelEnd(9);
    EXPECT_EQ(SDK::BPlay(), 0);

    Restart();
    StartSdk(Options().SetAutoRecordFinishedLevels(true));
    Play(1s);
    // The number in level_end_success counts recorded wins and is not the level: winning levels 5,
    // 8 and 3 gives 1, 2 and 3. The failed level 7 sends level_end alone.
    Check({"level"},
          {{[] { SDK::LogLevelEnd(5, "success", "Main"); }, {"level_end 5", "level_end_success_1 1"}},
           {[] { SDK::LogLevelEnd(8, "success", "bonus"); }, {"level_end 8", "level_end_success_2 2"}},
           {[] { SDK::LogLevelEnd(3); }, {"level_end 3", "level_end_success_3 3"}},
           {[] { SDK::LogLevelFail(7); }, {"level_end 7"}}});
    // Level 8 was won under "bonus" and does not raise the best level. Level 5 does, although its
    // category is written "Main", and the later win of level 3 does not lower it.
    EXPECT_EQ(SDK::BLevel(), 5);

    // One more win at the largest int must leave the counter where it is, since adding to it would
    // overflow.
    SDK::SetBPlay(INT32_MAX);
    SDK::LogLevelEnd(6);
    EXPECT_EQ(SDK::BPlay(), INT32_MAX);
}

TEST_F(EventsTest, LevelOperationsPutEachArgumentUnderItsKey) {
    StartSdk();
    // The first case shows the defaults: category "main", an empty level name (hence the two
    // spaces), no item_id at all, and start type "play".
    Check({"item_category", "level_name", "item_id", "start_type"},
          {{[] { SDK::LogLevelStart(1); }, {"level_start main  - play"}},
           {[] { SDK::LogLevelContinue(1, "daily", "cave", "i"); }, {"level_start daily cave i continue"}},
           {[] { SDK::LogLevelReplay(1, "daily", "cave", "i"); }, {"level_start daily cave i replay"}}});
    // Only LogLevelFail is given duration, step and score here. The exit and timeout variants then
    // send a duration of 0 and leave step and score out, which the table shows as "-".
    Check(
        {"item_category", "level_name", "item_id", "result", "duration", "step", "score"},
        {{[] { SDK::LogLevelFail(1, "daily", "cave", "i", 2, 3, 4); }, {"level_end daily cave i fail 2 3 4"}},
         {[] { SDK::LogLevelFailExit(1, "daily", "cave", "i"); }, {"level_end daily cave i exit 0 - -"}},
         {[] { SDK::LogLevelFailTimeout(1, "daily", "cave", "i"); },
          {"level_end daily cave i timeout 0 - -"}}});
}

TEST_F(EventsTest, CurrencyOperationsFixTheirCategoryAndItem) {
    StartSdk();
    const auto earn = [](const std::string& values) { return "earn_virtual_currency " + values; };
    const auto spend = [](const std::string& values) { return "spend_virtual_currency " + values; };
    // The columns are currency, value, balance, category, item and scene; the level name "l" is
    // passed but not compared. Calls without a scene show their own default, which is "store" for
    // some and "in_game" for others. In the last case the extra argument "swap" takes the place of
    // the category "prop".
    Check(
        {"virtual_currency_name", "value", "balance", "item_category", "item_name", "scene"},
        {
            {[] { SDK::LogEarnVirtualCurrencyByFirstOpen("coin", 2, 3, "l", "s"); },
             {earn("coin 2 3 reward first_open s")}},
            {[] { SDK::LogEarnVirtualCurrencyBySellItem("coin", 2, 3, "hat", "l", "s"); },
             {earn("coin 2 3 igc hat s")}},
            {[] {
                 // An amount of 0 sends no event for the coin itself, only one for each prop with
                 // value 1 and balance 0. In the IAP case the amount is 2, so the coin's event
                 // comes first and the prop's after it.
                 SDK::LogEarnVirtualCurrencyBySign("coin", 0, 3, "l", "s", {"a", "b"});
             },
             {earn("a 1 0 reward sign s"), earn("b 1 0 reward sign s")}},
            {[] { SDK::LogEarnVirtualCurrencyByIAP("coin", 2, 3, "l", "s", {"a"}); },
             {earn("coin 2 3 iap_buy sku s"), earn("a 1 0 iap_buy sku s")}},
            {[] { SDK::LogEarnVirtualCurrencyByAds("coin", 2, 3); }, {earn("coin 2 3 reward ads store")}},
            {[] { SDK::LogEarnVirtualCurrencyByPaidAds("coin", 2, 3); },
             {earn("coin 2 3 bonus ads in_game")}},
            {[] { SDK::LogEarnVirtualCurrencyByLevelComplete("coin", 2, 3); },
             {earn("coin 2 3 reward level store")}},
            {[] { SDK::LogEarnVirtualCurrencyByLottery("coin", 2, 3); },
             {earn("coin 2 3 igb lottery store")}},
            {[] { SDK::LogEarnVirtualCurrencyByIGC("coin", "gem", 2, 3); },
             {earn("coin 2 3 igc gem in_game")}},
            {[] { SDK::LogEarnPropByProp("a", "b"); }, {earn("a 1 0 igb b in_game")}},
            {[] { SDK::LogSpendVirtualCurrencyAsBoost("coin", 2, 3, "a", "l", "s"); },
             {spend("coin 2 3 boost a s")}},
            {[] { SDK::LogSpendVirtualCurrencyWithProp("coin", "a", 2, 3, "l", "s"); },
             {spend("coin 2 3 prop a s")}},
            {[] {
                 // Each prop gets its own event with the full value 2 and balance 3; the amount is
                 // not divided among them.
                 SDK::LogSpendVirtualCurrencyWithProps("coin", {"a", "b"}, 2, 3, "l", "s");
             },
             {spend("coin 2 3 props a s"), spend("coin 2 3 props b s")}},
            {[] {
                 SDK::LogSpendVirtualCurrencyWithBundles("coin", {"a", "b"}, 2, 3, "l", "s");
             },
             {spend("coin 2 3 bundle a s"), spend("coin 2 3 bundle b s")}},
            {[] { SDK::LogSpendPropWithProp("a", "b", 2, 3, "l", "s"); }, {spend("a 2 3 prop b s")}},
            {[] { SDK::LogSpendPropWithProp("a", "b", 2, 3, "l", "s", "swap"); }, {spend("a 2 3 swap b s")}},
        });
}

TEST_F(EventsTest, TheFacadesOwnEventsKeepTheirKeysInOrder) {
    StartSdk();
    Check(
        {},
        {
            {[] {
                 // Extra parameters are merged by key: "hp" overwrites the computed 1 with 9 and
                 // keeps its place, while the new key "x" goes to the end.
                 SDK::LogHpPoints("map", 1, 2, 3, {{"x", 0}, {"hp", 9}});
             },
             {R"(hp_points{"item_category":"map","hp":9,"hp_before":2,"hp_after":3,"x":0})"}},
            {[] { SDK::LogAttReguideImp("t", 2, 3); },
             {R"(att_reguide_imp{"type":"t","show_times":2,"install_days":3})"}},
            {[] { SDK::LogAttReguideClick("t", "a", 2, 3); },
             {R"(att_reguide_clk{"type":"t","show_times":2,"install_days":3,"action":"a"})"}},
            {[] { SDK::LogAttReguideResult("t", "a", "r"); },
             {R"(att_reguide_result{"type":"t","show_times":1,"install_days":0,"action":"a","item_category":"r"})"}},
            {[] {
                 SDK::LogTutorialNextClick(3, {{"x", 0}});
             },
             {R"(tutorial_3_next_clk{"x":0})"}},
            {[] {
                 // One action may record several events, and Sent returns them in the order of the
                 // calls. The step number becomes part of the event name.
                 SDK::LogTutorialBegin();
                 SDK::LogTutorialImp(3);
                 SDK::LogTutorialComplete();
                 SDK::LogTutorialClose();
             },
             {"tutorial_begin", "tutorial_3_imp", "tutorial_complete", "tutorial_close"}},
            {[] { SDK::LogNotiPermResult(1, 2, 3, "r", "p", "y", "s"); },
             {R"(noti_perm_result{"request_times":1,"show_times":2,"denied_times":3,"prompt_trigger":"p",)"
              R"("result":"r","item_category":"y","item_name":"s"})"}},
            {[] { SDK::LogNotiPermRationaleImp("p"); }, {R"(noti_perm_rationale_imp{"item_category":"p"})"}},
            {[] { SDK::LogNotiPermImp(1, 2, 3, "p"); },
             {R"(noti_perm_imp{"item_category":"default","request_times":1,"show_times":2,"denied_times":3,"prompt_trigger":"p"})"}},
            {[] {
                 // As with hp above, the caller's own "result" wins over the argument "r" without
                 // moving the key.
                 SDK::LogNotiPermRationaleResult("r", "p", "s", {{"result", "x"}});
             },
             {R"(noti_perm_rationale_result{"result":"x","item_category":"p","item_name":"s"})"}},
            {[] { SDK::LogDevAudit("c", "e", "US"); },
             {R"(dev_audit{"item_category":"error_event","item_name":"c","err":"e","country":"US","network":""})"}},
        });
}

TEST_F(EventsTest, ALowerBestLevelIsReportedButNotKept) {
    StartSdk();
    // The lower value still goes to Firebase as the user property, but the stored best level keeps
    // the maximum of 5.
    SDK::SetUserBLevel(5);
    SDK::SetUserBLevel(3);
    EXPECT_EQ(UserProperty("b_level"), "3");
    EXPECT_EQ(SDK::BLevel(), 5);
}

TEST_F(EventsTest, NumericUserPropertiesGoOutAsTextUnderTheirNames) {
    // The table holds plain function pointers, so each setter must be static and take exactly one
    // int.
    const std::pair<void (*)(int), std::string_view> setters[]{
        {SDK::SetUserCoin, "coin"},
        {SDK::SetUserNonIapCoin, "noniap_coin"},
        {SDK::SetUserIapCoin, "iap_coin"},
        {SDK::SetUserExp, "exp"},
        {SDK::SetUserHp, "hp"},
        {SDK::SetUserGrade, "grade"},
        {SDK::SetUserBPlay, "b_play"},
    };
    StartSdk();
    for (const auto& [set, name] : setters) {
        Journal::Instance().Clear();
        set(1200);
        EXPECT_EQ(UserProperty(name), "1200") << name;
    }
    // SetUserBPlay also writes the play count into the model, which is checked once after the
    // loop.
    EXPECT_EQ(SDK::BPlay(), 1200);
}

TEST_F(EventsTest, CrashReportsAreDroppedUntilFirebaseIsReady) {
    // Makes all four kinds of report, with a prefix that tells in the journal when they were made.
    // The first two end up as "log", the other two as "logException".
    const auto report = [](const std::string& when) {
        SDK::CrashLog(when + " log");
        SDK::Report(when + " report");
        SDK::CrashException(std::runtime_error(when + " exception"));
        SDK::ReportException(when + " text");
    };
    // Init returns before Firebase is ready, so the early reports fall into that gap. They are
    // dropped and not queued: after Play only the late ones appear.
    SDK::Init();
    report("early");
    Play();
    report("late");
    EXPECT_THAT(Arguments("crashlytics", "log", "message"), ElementsAre("late log", "late report"));
    EXPECT_THAT(Arguments("crashlytics", "logException", "message"),
                ElementsAre("late exception", "late text"));
}

} // namespace
} // namespace Kivo::Testing
