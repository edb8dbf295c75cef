#include <stdexcept>

#include "desktop/standins/device_profile.h"
#include "desktop/standins/firebase/remote_config_stand_in.h"
#include "desktop/standins/journal.h"
#include "platform/engine/core/device.h"
#include "platform/engine/data/preferences.h"
#include "platform/services/services.h"
#include "sdk/foundation/remote_config/remote_config_manager.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using Manager = RemoteConfigManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A typed configuration with one member of its own; the enable member in the JSON texts below
// comes from the base. Reading and writing must use the same key, or a saved text would not be
// read back.
struct DailyBonus : RemoteConfigBase<DailyBonus> {
    void ReadMembers(const Json& json) override { ReadMember(json, "coins", coins); }
    void WriteMembers(Json& json) const override { WriteMember(json, "coins", coins); }
    std::int32_t coins = 0;
};

class RemoteConfigTest : public AppTest {
protected:
    void OnStarted() override {
        Device::SetReachability(NetworkReachability::LocalNetwork);
        const auto standIn = std::make_shared<RemoteConfigStandIn>();
        remote = standIn.get();
        Services::Provide<IFirebaseRemoteConfig>(standIn);
        Journal::Instance().Keep();
        // Keeps information and warnings out of Lines(), whose exact lists below would otherwise
        // have to name them.
        Log::SetLogLevel(LogLevel::Error);
        Manager::OnFetchCompleted() += [this](bool success) { completions.push_back(success); };
    }

    static void Set(std::string_view setting, Value value) {
        DeviceProfile::Instance().Set("remoteConfig", setting, std::move(value));
    }
    static void Publish(const ValueMap& values) { Set("values", values.ToJson()); }

    void InitWith(const ValueMap& published, const ValueMap& defaults = {}) {
        Publish(published);
        // Publishing comes first because Init starts a fetch itself, which also counts as a
        // completion.
        Manager::Init(defaults);
        Settle();
    }

    void Fetch(bool immediately = true) {
        Manager::FetchAll(immediately);
        Settle();
    }

    Manager::ValueListener Watch(const std::string& key) {
        Manager::ValueListener listener = [this](const std::string& changed, const std::string& text) {
            EXPECT_TRUE(MainThread::IsCurrent());
            changes.push_back(changed + "=" + text);
        };
        Manager::RegisterOnValueChanged(key, listener);
        return listener;
    }

    static std::string SavedModel() {
        return Preferences::Instance().GetString("comr.kivo.remote.model.save");
    }

    RemoteConfigStandIn* remote = nullptr;
    std::vector<bool> completions;
    std::vector<std::string> changes;
};

TEST_F(RemoteConfigTest, WithoutFirebaseItStaysUnreadyAndGivesTheCallersDefaults) {
    Services::Provide<IFirebaseRemoteConfig>(nullptr);
    Manager::Init({{"lives", 3}});
    Manager::FetchAll();
    Manager::AddDefaultValues({{"name", "registered"}});

    // The 3 passed to the failed Init was not kept as a default, so the caller's 7 is returned.
    EXPECT_EQ(Manager::GetInt("lives", 7), 7);
    EXPECT_EQ(Manager::GetString("name", "caller"), "caller");
    EXPECT_FALSE(Manager::GetAllValues());
    EXPECT_THAT(Lines(),
                ElementsAre("[[Remote]]::Can't find FirebaseRemoteConfig.DefaultInstance, init failed.",
                            "[[Remote]]::Mgr not ready, call Init first.",
                            "[[Remote]]::Mgr not ready, call Init first."));
}

TEST_F(RemoteConfigTest, ReadsFetchedValuesOverAccumulatedDefaults) {
    InitWith({{"lives", 5}, {"big", "4294967298"}, {"rate", 0.25}, {"hard", true}, {"motd", ""}},
             {{"lives", 3}, {"motd", "hello"}, {"first", "1st"}});
    Manager::AddDefaultValues({{"second", true}});

    EXPECT_EQ(Manager::GetInt("lives"), 5);
    // The number is 2^32 + 2 and would come back as 2 if it were cut to 32 bits.
    EXPECT_EQ(Manager::GetLong("big"), 4294967298);
    EXPECT_EQ(Manager::GetFloat("rate"), 0.25F);
    EXPECT_TRUE(Manager::GetBool("hard"));
    // A published empty text is a value and beats both defaults. Once the manager is ready, an
    // unknown key gives an empty text too, not the caller's default.
    EXPECT_EQ(Manager::GetString("motd", "caller"), "");
    EXPECT_EQ(Manager::GetString("unknown", "caller"), "");
    EXPECT_EQ(Manager::GetString("first"), "1st");
    EXPECT_TRUE(Manager::GetBool("second"));
    // Five published keys plus first and second; lives and motd are in both sets and count once.
    EXPECT_EQ(Manager::GetAllValues()->size(), 7U);
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(RemoteConfigTest, AnUnreadableValueIsLoggedByItsKeyAndGivesADefault) {
    // The fallbacks are the registered default, then the caller's. whole gives the registered 3,
    // not 7; huge has no registered default and gives 7; flag has one that is no boolean either,
    // so the caller's true is returned, with a log line for the remote value alone.
    InitWith({{"whole", "abc"},
              {"real", "nan"},
              {"huge", "99999999999999999999"},
              {"flag", "maybe"},
              {"big", "99999999999"},
              {"vast", "1e300"}},
             {{"whole", 3}, {"real", 0.5F}, {"flag", "a text"}, {"big", 4}, {"vast", 0.25}});

    EXPECT_EQ(Manager::GetInt("whole", 7), 3);
    EXPECT_EQ(Manager::GetLong("whole", 7), 3);
    EXPECT_EQ(Manager::GetDouble("real", 7), 0.5);
    EXPECT_EQ(Manager::GetLong("huge", 7), 7);
    EXPECT_TRUE(Manager::GetBool("flag", true));
    // Numbers beyond 32 bits, which the wider readings take as they are.
    EXPECT_EQ(Manager::GetInt("big", 7), 4);
    EXPECT_EQ(Manager::GetFloat("vast", 7), 0.25F);
    EXPECT_EQ(Manager::GetLong("big"), 99999999999);
    EXPECT_EQ(Manager::GetDouble("vast"), 1e300);
    EXPECT_THAT(Lines(LogType::Exception),
                ElementsAre(HasSubstr("The remote value is not a whole number: whole"),
                            HasSubstr("The remote value is not a whole number: whole"),
                            HasSubstr("The remote value is not a number: real"),
                            HasSubstr("The remote value is not a whole number: huge"),
                            HasSubstr("The remote value is not a boolean: flag"),
                            HasSubstr("The remote value is not a whole number of 32 bits: big"),
                            HasSubstr("The remote value is not a number of 32 bits: vast")));
}

TEST_F(RemoteConfigTest, LaterFetchesKeepTheCacheAgeOfTheFirstInit) {
    InitWith({{"lives", 1}});
    // Leaves the age set by the first Init, two hours by default: at 119 minutes a fetch still
    // succeeds from the cache, at 120 it gets the new value. This call does not fetch either,
    // since the three completions belong to the first Init and the two Fetch calls.
    Manager::Init({}, 0, true);
    Publish({{"lives", 2}});
    clock->Advance(119min);
    Fetch(false);
    EXPECT_EQ(Manager::GetInt("lives"), 1);

    clock->Advance(1min);
    Fetch(false);
    EXPECT_EQ(Manager::GetInt("lives"), 2);
    EXPECT_THAT(completions, ElementsAre(true, true, true));
    EXPECT_EQ(
        Journal::Instance().Calls("remoteConfig", "setConfigSettings").at(0).arguments,
        (ValueMap{{"fetchTimeoutMs", std::int64_t{15000}}, {"minimumFetchIntervalMs", std::int64_t{0}}}));
}

TEST_F(RemoteConfigTest, DebugFetchesIgnoreTheCache) {
    // With true as the third argument, a fetch straight after Init brings the new value although
    // no time has passed and Fetch(false) does not ask for an immediate one.
    Manager::Init({}, 2, true);
    Settle();
    Publish({{"lives", 2}});
    Fetch(false);
    EXPECT_EQ(Manager::GetInt("lives"), 2);
}

TEST_F(RemoteConfigTest, ActivatedValuesSurviveAKillAndAnOfflineStart) {
    InitWith({{"lives", 5}});
    KillAndRestart();
    Device::SetReachability(NetworkReachability::NotReachable);
    // Offline, the fetch made by Init fails and gives the false below; the 5 comes from what was
    // activated before the kill.
    InitWith({{"lives", 6}});

    EXPECT_EQ(Manager::GetInt("lives"), 5);
    EXPECT_THAT(completions, ElementsAre(true, false));
}

TEST_F(RemoteConfigTest, AFailedStepCompletesOnceAndChangesNothing) {
    InitWith({{"lives", 1}});
    Publish({{"lives", 2}});
    for (const char* step : {"fetch", "activate"}) {
        for (const char* reply : {"fail", "cancel"}) {
            Set(step, reply);
            Fetch();
        }
        // Restored before the next step is tried, because activation is reached only when the
        // fetch succeeds again.
        Set(step, "ok");
    }

    EXPECT_THAT(completions, ElementsAre(true, false, false, false, false));
    EXPECT_EQ(Manager::GetStaticValue("lives"), "1");
    EXPECT_THAT(Lines(), ElementsAre("[[Remote]]:: --- Fetch AllConfigs fails: Faulted",
                                     "[[Remote]]:: --- Fetch AllConfigs fails: Canceled",
                                     "[[Remote]]:: --- Active AllConfigs fails: Faulted",
                                     "[[Remote]]:: --- Active AllConfigs fails: Canceled"));
}

TEST_F(RemoteConfigTest, ListenersFromBeforeInitHearTheFirstFetchAndThenOnlyChanges) {
    Watch("a");
    Watch("b");
    const auto onC = Watch("c");
    InitWith({{"a", 1}, {"b", 1}, {"c", 1}, {"unwatched", 1}});
    EXPECT_THAT(changes, ElementsAre("a=1", "b=1", "c=1"));

    changes.clear();
    Manager::UnRegisterOnValueChanged("c", onC);
    // a keeps its value and c has lost its listener, so b alone is announced. unwatched is no
    // longer published and therefore disappears from the new snapshot.
    Publish({{"a", 1}, {"b", 2}, {"c", 2}});
    Fetch();
    EXPECT_THAT(changes, ElementsAre("b=2"));
    EXPECT_FALSE(Manager::GetStaticValue("unwatched"));
}

TEST_F(RemoteConfigTest, AThrowingListenerDoesNotKeepTheFetchFromCompleting) {
    Manager::RegisterOnValueChanged("a",
                                    [](const auto&, const auto&) { throw std::runtime_error("broken"); });
    Watch("b");
    InitWith({{"a", 1}, {"b", 1}});

    EXPECT_THAT(changes, ElementsAre("b=1"));
    EXPECT_THAT(completions, ElementsAre(true));
    EXPECT_THAT(Lines(LogType::Exception),
                ElementsAre(R"(RegisterOnValueChanged("a"): std::runtime_error: broken)"));
}

TEST_F(RemoteConfigTest, ARealTimeUpdateReachesListenersButNotTheSnapshot) {
    InitWith({{"a", 1}, {"b", 1}});
    Watch("a");
    Watch("b");
    Publish({{"a", 1}, {"b", 2}});
    // The update is compared with the snapshot but leaves it at b=1, so the later Fetch finds the
    // same difference and announces b=2 a second time. Neither the update nor the error counts as
    // a completion.
    remote->PushUpdate();
    remote->PushError(RemoteConfigError::Unavailable);
    Settle();

    EXPECT_THAT(changes, ElementsAre("b=2"));
    EXPECT_EQ(Manager::GetStaticValue("b"), "1");
    EXPECT_THAT(completions, ElementsAre(true));
    EXPECT_THAT(Lines(), ElementsAre("[Remote] --- RemoteConfigError: Unavailable"));

    Fetch();
    EXPECT_THAT(changes, ElementsAre("b=2", "b=2"));
}

TEST_F(RemoteConfigTest, FetchedTypedConfigsAreSavedAndWinOverDefaultsAtTheNextStart) {
    InitWith({{"bonus", R"({"enable":false,"coins":3})"},
              {"spaced", R"({"enable" : true})"},
              {"list", R"([{"enable":true}])"}});
    // Only bonus is saved: spaced has a blank before the colon and list is an array, so neither is
    // taken for a typed configuration. last_modified is the test clock, 09:30:05 UTC on 20
    // December 2026, in milliseconds since 1970.
    EXPECT_EQ(SavedModel(),
              R"({"configs":{"bonus":"{\"enable\":false,\"coins\":3}"},"last_modified":1797759005000})");

    Restart();
    // This default has coins 0, yet the saved 3 is returned, and without an Init in this run. A
    // false enable does not make the configuration absent.
    Manager::RegisterConfig("bonus", DailyBonus().ToJson());
    const auto bonus = Manager::GetConfig<DailyBonus>("bonus");
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->ToJson(), R"({"enable":false,"coins":3})");

    EXPECT_FALSE(Manager::GetConfig<DailyBonus>("spaced"));
    EXPECT_THAT(Lines(), ElementsAre("[[Remote]]:: --- Remote Key spaced has never been registered."));
}

TEST_F(RemoteConfigTest, ADefaultWithinTwoSecondsOfASaveWaitsForTheNextOne) {
    RemoteConfigModel model;
    const auto savedKeys = [] { return RemoteConfigModel::LoadOrCreate().configs.size(); };
    clock->Advance(3s);
    model.SetDefaultConfig("a", DailyBonus());
    // Exactly two seconds after the save of a still counts as within the limit, so b stays in
    // memory: model can read it, a freshly loaded one cannot. UpdateConfigs saves at once, even
    // with nothing to update, and takes b along.
    clock->Advance(2s);
    model.SetDefaultConfig("b", R"({"coins":2})");
    EXPECT_EQ(savedKeys(), 1U);
    EXPECT_EQ(model.Get<DailyBonus>("b").value().coins, 2);

    model.UpdateConfigs({});
    EXPECT_EQ(savedKeys(), 2U);
}

TEST_F(RemoteConfigTest, AnUnreadableModelOrConfigIsLoggedAndAbsent) {
    // The byte 0xff is not valid UTF-8, so this saved model is unreadable. It, deep and mistyped
    // make up the three exceptions counted below.
    Preferences::Instance().SetString(RemoteConfigModel::SaveKey, "{\"configs\":{\"old\":\xff}}");
    // Arrays nested 50,000 deep could exhaust the stack of a parser that recurses without a limit.
    // The text is kept in the saved model all the same, as HasKey shows.
    const std::string deep = R"({"enable":)" + std::string(50'000, '[') + std::string(50'000, ']') + "}";
    InitWith({{"deep", deep}, {"mistyped", R"({"enable":true,"coins":"many"})"}});

    EXPECT_FALSE(Manager::GetConfig<DailyBonus>("deep"));
    EXPECT_FALSE(Manager::GetConfig<DailyBonus>("mistyped"));
    EXPECT_EQ(Lines(LogType::Exception).size(), 3U);
    EXPECT_TRUE(RemoteConfigModel::LoadOrCreate().HasKey("deep"));

    // A default that no reading can take is named when it is registered, not when it is first read.
    Manager::RegisterConfig("bonus", DailyBonus().ToJson());
    Manager::RegisterConfig("unquoted", "{coins: 3}");
    Manager::RegisterConfig("listed", R"([{"enable":true}])");
    Manager::RegisterConfig("blank", "");
    // The length is given because the text has a NUL inside; without it the string would end after
    // {} and be a valid default.
    Manager::RegisterConfig("cut", std::string("{}\0x", 4));
    Manager::RegisterConfig("padded", " {} \n");
    EXPECT_FALSE(Manager::GetConfig<DailyBonus>("cut"));
    EXPECT_TRUE(Manager::GetConfig<DailyBonus>("padded"));
    EXPECT_THAT(
        Lines(LogType::Error),
        ElementsAre(
            HasSubstr("The default of the typed configuration unquoted is not a JSON object: Invalid JSON"),
            HasSubstr("The default of the typed configuration listed is not a JSON object: it is of the type "
                      "array"),
            HasSubstr("The default of the typed configuration blank is not a JSON object: it is empty"),
            HasSubstr("The default of the typed configuration cut is not a JSON object: it goes on after the "
                      "object, past a NUL byte")));
}

} // namespace
} // namespace Kivo::Testing
