/*
 * Boots the launcher against a local server and follows it from the version request through
 * manifest, download and code loading to the first scene. A test publishes versions, makes the
 * server misbehave, boots, and then judges by the log, the bundles asked for and the files in the
 * cache. The game logs its gameplay variant and its title, as in "game b says 3.", which tells
 * what code and what content really run. Server faults, configuration and cache last across the
 * boots of one test, so the order of steps matters.
 */
#include "launcher/bundles/bundle_encryption.h"
#include "launcher/patch/patch_messages.h"
#include "platform/engine/data/format.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/type_registry.h"
#include "platform/package/builder/package_builder.h"
#include "tests/launcher/launcher_test.h"
#include "tests/support/elf_fixture.h"

namespace Kivo::Testing {
namespace {

using testing::_;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAreArray;
using Ending = HttpServer::Response::Ending;

class BootTest : public LauncherTest {
protected:
    // Ten minutes pass in steps of one, so a retry or timeout that went on without the user would
    // show itself. The patch window must still be there for the user to act on.
    void ExpectToWait() {
        Settle();
        Advance(10min, 1min);
        EXPECT_FALSE(Logged("start scene"));
        EXPECT_TRUE(Scene::Find("PatchWindow"));
    }

    /// The patch waits, or the first scene failed to load.
    void ExpectNoGame() {
        // This does not look for "start scene", which is logged before a scene fails to load. It
        // looks for the game's object and for its " says " line instead.
        Settle();
        Advance(10min, 1min);
        EXPECT_FALSE(Scene::Find("game"));
        EXPECT_THAT(LinesWith(" says "), IsEmpty());
    }
};

TEST_F(BootTest, OfflineTheBuiltInGameStartsWithoutTheServer) {
    // Version 2 is on the server only so that a launcher that asked for it would be found out; the
    // game must still say 1.
    Publish("2");
    Boot(0);

    ASSERT_TRUE(RunUntilLogged("game a says 1."));
    EXPECT_THAT(Lines(),
                ElementsAre("检测到真机运行,已切换运行模式至：OfflinePlayMode",
                            "Init resource package version : 1", EndsWith("/DefaultPackage/CacheFiles:False"),
                            "update Manifest:1", "CreateDownloader:0", "Not found any download files !",
                            "Load AOT:Kivo.Engine.meta. ret:OK", "Load Dll:Gameplay.so", "start scene", _));
    EXPECT_THAT(server.Requests(), IsEmpty());
    EXPECT_FALSE(Scene::Find("PatchWindow"));
    // The type has to come from the loaded library and not from code linked into the test.
    EXPECT_EQ(TypeRegistry::Instance().FindType("Greeter")->assembly->Name(), "Gameplay");
}

TEST_F(BootTest, AnUpdateChangesCodeAndTextsAndFetchesOnlyWhatChanged) {
    UseGameplay("b");
    Publish("2");
    Boot();
    ASSERT_TRUE(RunUntilLogged("game b says 2."));
    // Both the code and the title differ from the built-in version, which makes two bundles.
    // Version 3 changes only the title and makes one.
    EXPECT_THAT(TakeFetchedBundles(), SizeIs(2));
    EXPECT_TRUE(Logged("Found update patch files, Total count 2 Total szie "));
    EXPECT_TRUE(Logged("2/2 "));

    Publish("3");
    Boot();
    ASSERT_TRUE(RunUntilLogged("game b says 3."));
    EXPECT_THAT(TakeFetchedBundles(), SizeIs(1));
    // The cache keeps the code bundle of version 2, which version 3 still lists, and the new
    // title; the old title is gone.
    EXPECT_THAT(CachedFiles(), SizeIs(2));

    Boot();
    ASSERT_TRUE(RunUntilLogged("game b says 3."));
    EXPECT_TRUE(Logged("Init resource package version : 3"));
    EXPECT_THAT(TakeFetchedBundles(), IsEmpty());
}

TEST_F(BootTest, WithoutAVersionTheGamePlaysTheVersionOnTheDevice) {
    const auto bootUntilGameSays = [this](const std::string& version) {
        Boot();
        return RunUntil([&] {
            // The clock moves with each pass, or the answers that stall or have no end would never
            // run into their timeouts.
            clock->Advance(100ms);
            return Logged("game a says " + version + ".");
        });
    };
    // Each answer fails in its own way: by status, by a body that is no version, by a path in
    // place of a version, or by a transfer that stops, stalls or does not end. All must lead to
    // the same result as having no network.
    const HttpServer::Response answers[] = {{.status = 404},
                                            {.status = 500},
                                            {.body = "<html>Log in to the hotel's network</html>"},
                                            {.body = "../../etc"},
                                            {.body = "22", .ending = Ending::CutShort},
                                            {.body = "22", .ending = Ending::Stall},
                                            {.body = "22", .ending = Ending::Endless},
                                            HttpServer::Redirect(302, "/portal", 170, Ending::Endless),
                                            {.ending = Ending::HugeLength}};
    for (const HttpServer::Response& answer : answers) {
        AnswerWith(".version", answer);
        ASSERT_TRUE(bootUntilGameSays("1")) << answer.body;
        EXPECT_THAT(LinesWith("no network"), ElementsAre("no network"));
        const auto lines = Lines();
        const auto noNetwork = std::find(lines.begin(), lines.end(), "no network");
        // This is fatal because std::prev below needs a line before the one that was found.
        ASSERT_NE(noNetwork, lines.begin());
        EXPECT_THAT(
            std::vector(std::prev(noNetwork), lines.end()),
            ElementsAre(EndsWith("/DefaultPackage/CacheFiles:False"), "no network",
                        "Load AOT:Kivo.Engine.meta. ret:OK", "Load Dll:Gameplay.so", "start scene", _));
        EXPECT_FALSE(Logged("update Manifest:"));
        EXPECT_FALSE(Logged("Failed!"));
    }

    // After an update, a start without the server plays the update and leaves the cache as it was.
    SetFault(nullptr);
    Publish("2");
    ASSERT_TRUE(bootUntilGameSays("2"));
    const auto cached = CachedFiles();
    // These are the plain 500 and the login page, now given for every file and not just for the
    // version.
    for (const HttpServer::Response& answer : {answers[1], answers[2]}) {
        AnswerWith("", answer);
        // Taking the list also empties it, so the check below counts only what this boot asks for.
        TakeFetchedBundles();
        ASSERT_TRUE(bootUntilGameSays("2")) << answer.body;
        EXPECT_THAT(TakeFetchedBundles(), IsEmpty());
        EXPECT_THAT(CachedFiles(), UnorderedElementsAreArray(cached));
    }
}

TEST_F(BootTest, AnUpdateArrivesThroughRedirectsWithPages) {
    // A web server's own page before the version file and a bundle of a few dozen bytes, longer pages, and
    // two hops.
    const std::vector<std::pair<int, std::size_t>> chains[] = {
        {{301, 170}}, {{302, 4 << 10}}, {{307, 20 << 10}}, {{308, 170}, {302, 20 << 10}}};
    int version = 1;
    for (const auto& hops : chains) {
        SCOPED_TRACE(hops.front().first);
        RedirectThrough(hops);
        Publish(std::to_string(++version));
        TakeFetchedBundles();
        Boot();
        ASSERT_TRUE(RunUntilLogged("game a says " + std::to_string(version) + "."));
        EXPECT_FALSE(Logged("no network"));
        // The changed title's bundle, at each hop.
        EXPECT_THAT(TakeFetchedBundles(), SizeIs(hops.size() + 1));
    }

    // A captive portal that moves every request to its login page.
    AnswerWith("", {.body = "<html>Log in to the hotel's network</html>"});
    Publish("6");
    Boot();
    // The four chains brought versions 2 to 5. Version 6 cannot be reached, so 5 plays on.
    ASSERT_TRUE(RunUntilLogged("game a says 5."));
    EXPECT_THAT(LinesWith("no network"), ElementsAre("no network"));
}

TEST_F(BootTest, WithoutAVersionTheFinishedFilesOfAnUnfinishedUpdateAreKept) {
    UseGameplay("b");
    Publish("2");
    // The first bundle asked for is downloaded, and the other fails every time. Failing first, it could end
    // the download before the other one is asked for.
    SetFault([first = std::string()](const std::string& file, HttpServer::Response& answer) mutable {
        if (!file.ends_with(".bundle")) {
            return;
        }
        if (first.empty()) {
            first = file;
        }
        if (file != first) {
            answer = {.status = 500};
        }
    });
    Boot();
    ASSERT_TRUE(RunUntilLogged("Failed to download file : "));
    Settle();
    const auto finished = CachedFiles();
    ASSERT_THAT(finished, SizeIs(1));

    // With every request refused, the launcher falls back to version 1. It must not take the
    // finished file for a leftover, although version 1 does not list it.
    AnswerWith("", {.status = 503});
    Boot();
    ASSERT_TRUE(RunUntilLogged("game a says 1."));
    EXPECT_THAT(CachedFiles(), UnorderedElementsAreArray(finished));

    SetFault(nullptr);
    TakeFetchedBundles();
    Boot();
    ASSERT_TRUE(RunUntilLogged("game b says 2."));
    // Of the two changed bundles one was kept, so only the one that failed is fetched.
    EXPECT_THAT(TakeFetchedBundles(), SizeIs(1));
}

TEST_F(BootTest, AVersionThatCannotBeLoadedIsNotOpenedAgain) {
    // kivo-pack refuses to publish some of these, so they come from a builder without its checks.
    const auto publishWith = [this](const std::string& file, const std::string& content,
                                    const std::string& version) {
        // The old content is put back at the end, so that the good version of the next round is
        // not built from the broken file.
        const std::string before = Files::Read(folder / "content" / file).value();
        WriteContent(file, content);
        WriteContent("title.txt", version);
        // The fixture's own key signs the package, so its manifest is accepted and the failure
        // comes only when the content is loaded.
        const SigningKey key = SigningKey::Load(folder / "key");
        const FileStreamEncryption encryption;
        PackageBuilder::Build({.version = version,
                               .contentFolder = folder / "content",
                               .outputFolder = folder / "server",
                               .encryption = &encryption,
                               .key = &key});
        WriteContent(file, before);
    };
    // Each publishes a version that this device cannot start, though its files are whole.
    const struct {
        const char* name;
        std::function<void(const std::string& version)> publish;
        const char* failure;
    } cases[] = {
        {"another scramble key", [this](const std::string& version) { PublishScrambledWith(91, version); },
         "The bundle does not match its content CRC"},
        {"gameplay that needs a library the device lacks",
         [this](const std::string& version) {
             UseGameplay("unloadable");
             Publish(version);
             // The variant is set back at once, or the next good version would be published with
             // gameplay that cannot load.
             UseGameplay("a");
         },
         "liblauncher_absent_library.so: cannot open shared object file"},
        {"gameplay cut short, as by a copy that stopped early, which would fault inside the loader",
         [&](const std::string& version) {
             const std::string gameplay = Files::Read(folder / "content/Gameplay.so").value();
             publishWith("Gameplay.so", ElfFixture(gameplay).CutShort(), version);
         },
         "Cannot load the assembly Gameplay: it is a malformed ELF file: it ends at byte "},
        {"an entry scene that is no scene",
         [&](const std::string& version) {
             publishWith("SampleScene.json", R"({"objects": "game"})", version);
         },
         "Cannot load the scene SampleScene: "},
    };
    int round = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The first round publishes "1.good" and then "1.bad" over it. The device does not see the
        // good one until the rollback below.
        const std::string good = Format("{}.good", ++round);
        const std::string bad = Format("{}.bad", round);
        SetFault(nullptr);
        Publish(good);
        test.publish(bad);
        Boot();
        ASSERT_TRUE(RunUntilLogged(test.failure));
        ExpectNoGame();
        EXPECT_THAT(LinesWith("is given up", LogType::Warning),
                    ElementsAre(Format(
                        "The saved version {} of DefaultPackage cannot be loaded and is given up", bad)));
        const auto cached = CachedFiles();

        AnswerWith("", {.status = 503});
        Boot();
        // The fallback is the built-in version. In the second round the device had played
        // "1.good", but saving "2.bad" took its place, and giving that up does not bring it back.
        ASSERT_TRUE(RunUntilLogged("game a says 1."));
        EXPECT_TRUE(Logged("Init resource package version : 1"));
        EXPECT_THAT(CachedFiles(), UnorderedElementsAreArray(cached));

        // The server brings that version again, from the files that stayed, and it fails as before.
        SetFault(nullptr);
        TakeFetchedBundles();
        Boot();
        ASSERT_TRUE(RunUntilLogged(test.failure));
        ExpectNoGame();
        // Giving up a version forgets only that it was saved. Its files stay in the cache, so the
        // second attempt downloads nothing.
        EXPECT_THAT(TakeFetchedBundles(), IsEmpty());

        // A rollback to a version that loads is saved as before.
        Files::Write(folder / "server/DefaultPackage.version", good);
        Boot();
        ASSERT_TRUE(RunUntilLogged("game a says " + good + "."));
        // With the server gone again, the good version can play only if the rollback saved it.
        AnswerWith("", {.status = 503});
        Boot();
        ASSERT_TRUE(RunUntilLogged("game a says " + good + "."));
        EXPECT_TRUE(Logged("Init resource package version : " + good));
    }
}

TEST_F(BootTest, WithoutAVersionOrCodeOnTheDeviceThePatchWaits) {
    // This removes the built-in package, so there is nothing to fall back on when the version
    // request fails.
    std::filesystem::remove_all(options.resourcesFolder / "packages");
    AnswerWith(".version", {.status = 503});
    Boot();
    ASSERT_TRUE(RunUntilLogged("no network"));
    ExpectToWait();
}

TEST_F(BootTest, AfterNoNetworkAndAFailedLoadTheUsersRetryUpdatesAndClearsTheCache) {
    // The manifest request asks for the version on the blackboard, which is still the configured one.
    const std::pair<std::string, std::function<void()>> retries[] = {
        {"3", [] { UserEventDefine::UserTryUpdatePackageVersion::SendEventMessage(); }},
        {"v1.0.0", [] { UserEventDefine::UserTryUpdatePatchManifest::SendEventMessage(); }}};
    for (const auto& [version, retry] : retries) {
        Publish("2." + version);
        Boot();
        ASSERT_TRUE(RunUntilLogged("game a says 2." + version + "."));
        const auto before = CachedFiles();

        // Loading fails on the missing library after the launcher has gone on without a network,
        // which leaves the patch waiting with the old version open.
        Configure(R"(, "hotUpdateDlls": ["Missing.so"])");
        AnswerWith("", {.status = 503});
        Boot();
        ASSERT_TRUE(RunUntilLogged("Error download dll:Missing.so"));
        ExpectToWait();

        // The configuration and the server are put right before the retry, which continues the
        // same boot instead of starting another.
        Configure();
        SetFault(nullptr);
        Publish(version);
        retry();
        ASSERT_TRUE(RunUntilLogged("game a says " + version + "."));
        EXPECT_TRUE(Logged("update Manifest:" + version));
        // The clean-up ran: what only the version before listed is gone.
        const auto after = CachedFiles();
        // An empty cache would pass the loop below without proving anything.
        EXPECT_THAT(after, Not(IsEmpty()));
        for (const std::string& file : before) {
            EXPECT_THAT(after, Not(Contains(file))) << version;
        }
    }
}

TEST_F(BootTest, AddressesHaveThePlatformsFolderAndTheConfiguredVersion) {
    const std::pair<RuntimePlatform, std::string> platforms[] = {
        {RuntimePlatform::Android, "/base/CDN/Android/v1.0.0/DefaultPackage.version"},
        {RuntimePlatform::IPhone, "/base/CDN/IPhone/v1.0.0/DefaultPackage.version"},
        {RuntimePlatform::WebGL, "/base/CDN/WebGL/v1.0.0/DefaultPackage.version"}};
    for (const auto& [platform, path] : platforms) {
        // Nothing is published, so each boot ends at "no network", and the last request shows the
        // address that was tried.
        options.platform = platform;
        Boot();
        ASSERT_TRUE(RunUntilLogged("no network"));
        ASSERT_THAT(server.Requests(), Not(IsEmpty()));
        EXPECT_EQ(server.Requests().back().path, path);
        // The path is compared without its query, and the target with it, to show that the time
        // parameter comes right after the file's name.
        EXPECT_THAT(server.Requests().back().target, StartsWith(path + "?t="));
    }

    options.platform = RuntimePlatform::Desktop;
    WriteResource("HotUpdateConfig.json", R"({"hostServerIP": ""})");
    Boot();
    ASSERT_TRUE(RunUntilLogged("no network"));
    // The desktop's folder is PC. The address is read from the warning here, because the request
    // does not reach the test server.
    EXPECT_THAT(Lines(LogType::Warning), Contains(HasSubstr(": /CDN/PC/v1.0.0/DefaultPackage.version?t=")));
}

TEST_F(BootTest, AMisspelledKeyIsNamedOnceAndTheRestIsRead) {
    Publish("2");
    // The key differs from hotUpdateDlls only in its case, so its empty list must not replace the
    // real one; otherwise no gameplay would be loaded.
    Configure(R"(, "hotUpdateDLLs": [])");
    Boot();
    ASSERT_TRUE(RunUntilLogged("game a says 2."));
    EXPECT_THAT(LinesWith("Unknown keys"),
                ElementsAre("Unknown keys in HotUpdateConfig.json, which are ignored "
                            "(check their spelling and case): hotUpdateDLLs"));
}

TEST_F(BootTest, AForgedManifestStopsThePatchUntilTheUserTriesAgain) {
    Publish("2");
    SetFault([](const std::string& file, HttpServer::Response& answer) {
        if (file.ends_with(".manifest")) {
            // One blank more is enough to break the signature, although the rest of the manifest
            // is untouched.
            answer.body += ' ';
        }
    });
    Boot();
    ASSERT_TRUE(RunUntilLogged("Failed! code#002"));
    ExpectToWait();
    // The manifest is checked before anything that it lists is downloaded.
    EXPECT_THAT(TakeFetchedBundles(), IsEmpty());

    SetFault(nullptr);
    // This event resumes at the manifest. The version found earlier is still known, so the patch
    // can go on to version 2.
    UserEventDefine::UserTryUpdatePatchManifest::SendEventMessage();
    ASSERT_TRUE(RunUntilLogged("game a says 2."));

    ClearLog();
    // The patch is over once the game runs, so a late event from its window must start nothing
    // again.
    UserEventDefine::UserTryInitialize::SendEventMessage();
    Settle();
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(BootTest, AFileThatFailsFourTimesStopsThePatchUntilTheUserTriesAgain) {
    Publish("2");
    AnswerWith(".bundle", {.body = "other bytes"});
    Boot();
    ASSERT_TRUE(RunUntilLogged("Failed to download file : "));
    ExpectToWait();
    const auto fetched = TakeFetchedBundles();
    // Only the title's bundle is new in version 2, so all four requests are for the same file: the
    // first try and three more. The user hears of it once, after the last.
    ASSERT_THAT(fetched, SizeIs(4));
    EXPECT_THAT(LinesWith("Failed to download file"), ElementsAre("Failed to download file : " + fetched[0]));

    SetFault(nullptr);
    UserEventDefine::UserTryDownloadWebFiles::SendEventMessage();
    EXPECT_TRUE(RunUntilLogged("game a says 2."));
}

TEST_F(BootTest, AnAssemblyThatCannotBeLoadedStopsThePatch) {
    WriteContent("Empty.so", "");
    WriteContent("Text.so", "not code");
    // The second argument makes this the built-in package as well, which Boot(0) needs because it
    // does not ask the server.
    Publish("2", true);
    // The cases are a library that is not in the package, an empty one, one that is no code, and
    // missing metadata. Gameplay.so in the first shows that one good library does not outweigh a
    // missing one.
    const std::pair<std::string, std::string> cases[] = {
        {R"(, "hotUpdateDlls": ["Gameplay.so", "Missing.so"])", "Error download dll:Missing.so"},
        {R"(, "hotUpdateDlls": ["Empty.so"])", "get dll error"},
        {R"(, "hotUpdateDlls": ["Text.so"])", "std::runtime_error"},
        {R"(, "patchedAOTAssemblyList": ["Missing.meta"])", "std::runtime_error"},
    };
    for (const auto& [config, line] : cases) {
        Configure(config);
        Boot(0);
        EXPECT_TRUE(RunUntilLogged(line)) << config;
        ExpectToWait();
    }
}

TEST_F(BootTest, BadOrEmptyMetadataDoesNotStopThePatch) {
    WriteContent("Empty.meta", "");
    WriteContent("Bad.meta", "{");
    Publish("2", true);
    Configure(R"(, "patchedAOTAssemblyList": ["Empty.meta", "Bad.meta"])");
    Boot(0);

    ASSERT_TRUE(RunUntilLogged("game a says 2."));
    // The empty file is passed over without a line, and the bad one is reported and then ignored.
    // Missing metadata, in the test above, does stop the patch.
    EXPECT_THAT(LinesWith("Load AOT"), ElementsAre("Load AOT:Bad.meta. ret:BadImage"));
}

TEST_F(BootTest, AFailedInitialisationWaitsUntilTheUserTriesAgain) {
    std::filesystem::remove_all(options.resourcesFolder / "packages");
    Boot(0);
    ASSERT_TRUE(RunUntilLogged("Failed to initialize package !"));
    ExpectToWait();

    // The package is put in place while the launcher waits, so the retry has to look for it afresh
    // and not repeat its earlier result.
    Publish("2", true);
    UserEventDefine::UserTryInitialize::SendEventMessage();
    EXPECT_TRUE(RunUntilLogged("game a says 2."));
}

} // namespace
} // namespace Kivo::Testing
