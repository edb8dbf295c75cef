/*
 * Takes a package through publishing, updating, restarting and loading, and judges the outcome by
 * the server's request list, the cached files and the text that assets yield. Most tests install a
 * built-in version, publish another, then call Open and Update; whatever still holds after Restart
 * and a second Open must have come from storage. Faults set on the server cut transfers short or
 * stall them. Later groups cover the play modes, the way a location finds an asset, and scene
 * loading.
 */
#include "platform/engine/data/files.h"
#include "platform/engine/scene/scene.h"
#include "tests/platform/package/package_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;
using testing::UnorderedElementsAre;

using UpdateTest = PackageTest;

// Files in one folder share a bundle, so motd.txt travels with title.txt. From v1 to v2 the texts
// bundle and map.bin change, which makes two fetches, while art.bin is still read from the
// installed version.
TEST_F(UpdateTest, FetchesOnlyChangedBundlesAndKeepsOnlyTheCurrentOnes) {
    Install("v1",
            {{"texts/title.txt", "one"}, {"texts/motd.txt", "hi"}, {"art.bin", "art"}, {"map.bin", "1"}});
    Publish("v2",
            {{"texts/title.txt", "two"}, {"texts/motd.txt", "hi"}, {"art.bin", "art"}, {"map.bin", "2"}});
    EXPECT_EQ(Open(), "v1");
    EXPECT_EQ(Update(), 2);
    EXPECT_EQ(Load("title") + Load("motd.txt") + Load("art"), "twohiart");

    const Manifest v3 = Publish(
        "v3", {{"texts/title.txt", "two"}, {"texts/motd.txt", "hi"}, {"art.bin", "art"}, {"map.bin", "3"}});
    Restart();
    EXPECT_EQ(Open(), "v2");
    EXPECT_EQ(Update(), 1);
    EXPECT_EQ(Load("map"), "3");
    // Two requests for v2 and one for v3: the restart must not cause a bundle that is already
    // stored to be fetched again.
    EXPECT_THAT(Requested(".bundle"), SizeIs(3));
    // The texts bundle fetched for v2 stays because v3 still uses it, whereas the v2 map is gone.
    // The art bundle is absent as it never differed from the built-in one.
    EXPECT_THAT(StoredFiles(),
                UnorderedElementsAre("saved.manifest", FileOf(v3, "title"), FileOf(v3, "map")));
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(UpdateTest, FollowsARollbackAndARepublishedVersion) {
    Install("v1", {{"a.txt", "one"}});
    Open();
    // The second round reuses the name v2 with other content, so an update that compared names
    // alone would keep "two". The third goes back to the version that was installed at first.
    for (const auto& [version, text] : {std::pair("v2", "two"), {"v2", "mended"}, {"v1", "one"}}) {
        Publish(version, {{"a.txt", text}});
        Update();
        Restart();
        EXPECT_EQ(Open(), version);
        EXPECT_EQ(Load("a"), text);
    }
}

TEST_F(UpdateTest, AVersionThatIsNotToBeSavedLeavesTheSavedOneWhole) {
    Install("v1", {{"a.txt", "one"}});
    Publish("v2", {{"a.txt", "two"}});
    Open();
    Update();

    Publish("v3", {{"a.txt", "three"}});
    // With false as the second argument v3 serves the current run but does not become the saved
    // version, which is why v2 opens after the restart.
    ASSERT_TRUE(Finish(package->UpdateManifest("v3", false, Timeout))->Succeeded());
    const auto downloader = package->CreateDownloader(Settings);
    downloader->BeginDownload();
    ASSERT_TRUE(Finish(downloader)->Succeeded());
    // Clearing happens while v3 is in use and v2 is the saved one, so the cleaner must not take
    // the saved version away with the files it drops.
    Finish(package->ClearUnusedCacheFiles());
    EXPECT_EQ(Load("a"), "three");

    Restart();
    EXPECT_EQ(Open(), "v2");
}

TEST_F(UpdateTest, AStartWithNothingToFetchTakesOneFramePerStepAndReadsNoBundle) {
    Install("v1", {{"a.txt", "one"}});
    const Manifest v2 = Publish("v2", {{"a.txt", "two"}, {"unused.txt", "x"}});
    Open();
    Update();
    // Whoever read this file would find it damaged.
    const std::string junk(static_cast<std::size_t>(v2.Locate("unused").bundle.size), '?');
    // The junk is as long as the real bundle, so comparing sizes shows nothing and only reading
    // the content would. Nothing loads this asset, so the file must still be there, unchanged, at
    // the end.
    Files::Write(CachePath(v2, "unused"), junk);
    Restart();

    // Background work is allowed to end first; after that a single call of Frames has to be enough
    // for the operation to succeed.
    const auto succeedsInOneFrame = [this](const auto& operation) {
        WaitForWorkers();
        Frames();
        return operation->Succeeded();
    };
    EXPECT_TRUE(succeedsInOneFrame(package->Initialize(Parameters())));
    EXPECT_TRUE(succeedsInOneFrame(package->RequestVersion(true, Timeout)));
    EXPECT_TRUE(succeedsInOneFrame(package->UpdateManifest("v2", true, Timeout)));
    EXPECT_EQ(package->CreateDownloader(Settings)->TotalDownloadCount(), 0);
    // The handle is wrapped in a pointer because the lambda reaches its argument through the
    // arrow, as it does for the other operations.
    EXPECT_TRUE(succeedsInOneFrame(std::make_unique<AssetHandle>(package->LoadAsset("a"))));
    EXPECT_TRUE(succeedsInOneFrame(package->ClearUnusedCacheFiles()));
    EXPECT_EQ(Files::Read(CachePath(v2, "unused")), junk);
}

TEST_F(UpdateTest, TheVersionRequestCarriesATimeStampWhenAsked) {
    Install("v1", {{"a.txt", "one"}});
    Open();
    Finish(package->RequestVersion(true, Timeout));
    Finish(package->RequestVersion(false, Timeout));
    EXPECT_THAT(Requested(".version"), ElementsAre(MatchesRegex("/main/DefaultPackage.version\\?t=[0-9]{13}"),
                                                   "/main/DefaultPackage.version"));
}

TEST_F(UpdateTest, ProgressRunsFromNothingToEverythingWithoutGoingBack) {
    Install("v1", {{"a.txt", "one"}});
    const Manifest v2 = Publish("v2", {{"a.txt", std::string(400'000, 'a')}, {"b.txt", "b"}, {"c.txt", "c"}});
    // The counter lives inside the lambda: attempts 1 to 3 are cut short and the fourth passes
    // whole. That gives the four requests checked at the end, which alternate between the main and
    // the fallback address.
    SetFault(FileOf(v2, "a"), [attempts = 0](Response& response) mutable {
        if (++attempts <= 3) {
            response.ending = Response::Ending::CutShort;
        }
    });
    Open();
    const auto downloader = Prepare();
    const std::int64_t total = downloader->TotalDownloadBytes();
    std::vector<std::pair<int, std::int64_t>> reports;
    downloader->SetProgressCallback([](auto...) { ADD_FAILURE() << "This callback was replaced"; });
    downloader->SetProgressCallback(
        [&](int totalCount, int count, std::int64_t totalBytes, std::int64_t bytes) {
            EXPECT_EQ(std::pair(totalCount, totalBytes), std::pair(3, total));
            // Count and bytes may stand still but not fall, even when a cut-off attempt is started
            // again from another address.
            EXPECT_TRUE(reports.empty() || (count >= reports.back().first && bytes >= reports.back().second));
            reports.emplace_back(count, bytes);
        });
    downloader->BeginDownload();
    // A second start must have no effect; another round of transfers would show up as extra
    // requests for the bundle of a.txt.
    downloader->BeginDownload();

    ASSERT_TRUE(Finish(downloader)->Succeeded());
    EXPECT_EQ(reports.front(), std::pair(0, std::int64_t{0}));
    EXPECT_EQ(reports.back(), std::pair(3, total));
    EXPECT_THAT(Requested(FileOf(v2, "a")), ElementsAre(HasSubstr("/main/"), HasSubstr("/fallback/"),
                                                        HasSubstr("/main/"), HasSubstr("/fallback/")));
}

TEST_F(UpdateTest, TransfersNeedNoFramesAndKeepToTheirNumber) {
    Install("v1", {{"a.txt", "one"}});
    Content content;
    for (int file = 0; file < 12; ++file) {
        content[std::to_string(file)] = "text";
    }
    Publish("v2", content);
    Open();

    SetFault(".bundle", [](Response& response) { response.ending = Response::Ending::Stall; });
    const auto stalled = Prepare({.parallelFiles = 3});
    stalled->BeginDownload();
    // With every answer stalled, three requests fill the limit. The count must still be three
    // after the abort, so neither the limit nor the abort lets a fourth one start.
    ASSERT_TRUE(RunUntil([&] { return Requested(".bundle").size() >= 3; }));
    stalled->Abort();
    WaitForWorkers();
    EXPECT_EQ(stalled->Status(), OperationStatus::Failed);
    EXPECT_THAT(Requested(".bundle"), SizeIs(3));

    SetFault(".bundle", nullptr);
    const auto downloader = package->CreateDownloader({.parallelFiles = 3});
    downloader->BeginDownload();
    // No frame runs while the workers finish the transfers, so each must follow the last without
    // help from the main loop. The one Frames call afterwards only brings the result across.
    WaitForWorkers();
    Frames();
    EXPECT_TRUE(downloader->Succeeded());
}

TEST_F(UpdateTest, SizesAddUpBeyondFourGibibytes) {
    Install("v1", {{"a.txt", "one"}});
    constexpr std::int64_t gibibyte = std::int64_t{1} << 30;
    // The sum is 3 GiB + 5 GiB + 1 = 8,589,934,593 bytes. Cut to 32 bits it would become 1, so a
    // narrow type anywhere along the way shows at once.
    const std::vector<BundleRecord> bundles = {{.size = 3 * gibibyte, .sha256 = std::string(64, 'a')},
                                               {.size = 5 * gibibyte + 1, .sha256 = std::string(64, 'b')}};
    Files::Write(published / "DefaultPackage_v2.manifest",
                 Manifest::Create("DefaultPackage", "v2", bundles, &key).File());
    Open();
    ASSERT_TRUE(Finish(package->UpdateManifest("v2", true, Timeout))->Succeeded());

    const auto downloader = package->CreateDownloader(Settings);
    std::int64_t reported = 0;
    downloader->SetProgressCallback(
        [&](int, int, std::int64_t totalBytes, std::int64_t) { reported = totalBytes; });
    downloader->BeginDownload();
    // The outcome is not checked: the test writes a manifest but no bundles, and only the totals
    // matter.
    Finish(downloader);
    EXPECT_EQ(downloader->TotalDownloadBytes(), 8 * gibibyte + 1);
    EXPECT_EQ(reported, 8 * gibibyte + 1);
}

using PlayModeTest = PackageTest;

TEST_F(PlayModeTest, OfflineUsesTheBuiltinVersionAndTouchesNeitherServerNorCache) {
    Install("v1", {{"a.txt", "one"}});
    Publish("v2", {{"a.txt", "two"}});
    Open();
    Update();
    const auto requests = Requested("");

    Restart();
    EXPECT_EQ(Open(PlayMode::OfflinePlayMode), "v1");
    EXPECT_EQ(Update(), 0);
    EXPECT_EQ(Load("a"), "one");
    EXPECT_EQ(Requested(""), requests);
    // Going back to host mode finds v2 still saved, so the offline run did not overwrite it.
    EXPECT_EQ(Open(PlayMode::HostPlayMode), "v2");
}

TEST_F(PlayModeTest, OnlyAPackageWithAServerCanStartWithoutAVersion) {
    EXPECT_THAT(Load("a"), HasSubstr("not initialised"));
    EXPECT_THAT(Finish(package->Initialize(Parameters(PlayMode::OfflinePlayMode)))->Error(),
                HasSubstr("no manifest"));
    // The failed Initialize above leaves the package uninitialised, so a version request is
    // refused as well.
    EXPECT_THAT(Finish(package->RequestVersion(true, Timeout))->Error(), HasSubstr("not initialised"));
    EXPECT_THAT(Finish(package->Initialize({.playMode = PlayMode::HostPlayMode}))->Error(),
                HasSubstr("needs"));

    WriteResource("PackagePublicKey.txt", key.Public().ToString());
    Publish("v1", {{"a.txt", "one"}});
    EXPECT_EQ(Open(), "");
    // Host mode may start with nothing installed, but loading fails until Update has brought the
    // first version.
    EXPECT_THAT(Load("a"), HasSubstr("no version"));
    EXPECT_EQ(Update(), 1);
    EXPECT_EQ(Load("a"), "one");
}

TEST_F(PlayModeTest, WebFetchesABundleWhenItIsFirstLoadedAndKeepsNoVersion) {
    Install("v1", {{"a.txt", "one"}});
    Publish("v2", {{"texts/a.txt", "two"}, {"texts/b.txt", "too"}, {"unused.txt", "x"}});
    Open(PlayMode::WebPlayMode);
    EXPECT_EQ(Update(), 0);
    // This load is left unfinished while b is loaded from the same bundle; both must share one
    // request, hence the single one counted below.
    const AssetHandle first = package->LoadAsset("a");
    EXPECT_EQ(Load("b"), "too");
    ASSERT_TRUE(RunUntil([&] { return first.IsDone(); }));
    EXPECT_EQ(first.Text(), "two");
    EXPECT_THAT(Requested(".bundle"), SizeIs(1));
    EXPECT_EQ(Open(PlayMode::WebPlayMode), "v1");
}

TEST_F(PlayModeTest, TheSimulationReadsTheContentFolderBesideTheResources) {
    WriteResource("../content/texts/a.txt", "fresh");
    const auto manifest = Packages::SimulateBuild("BuiltinBuildPipeline", package->Name());
    Finish(package->Initialize({.playMode = PlayMode::EditorSimulateMode, .simulateManifestPath = manifest}));
    EXPECT_EQ(Update(), 0);
    EXPECT_EQ(Load("a"), "fresh");
}

using LoadTest = PackageTest;

TEST_F(LoadTest, ALocationIsAFileNameWithOrWithoutItsExtension) {
    const std::string binary("\0\xFF\n", 3);
    // An exact file name wins over one whose extension is left out, so "map" finds x/map and not
    // x/map.png. Folders play no part, which makes "logo" ambiguous between two of them. Only the
    // last extension may be omitted: Kivo.Engine finds Kivo.Engine.meta.
    Install("v1", {{"x/deep/Kivo.Engine.meta", binary},
                   {"x/map", "bare"},
                   {"x/map.png", "png"},
                   {"x/logo.png", "1"},
                   {"logo.svg", "2"},
                   {"empty.txt", ""}});
    Open(PlayMode::OfflinePlayMode);
    EXPECT_EQ(Load("Kivo.Engine"), binary);
    EXPECT_EQ(Load("map"), "bare");
    EXPECT_EQ(Load("logo.svg"), "2");
    EXPECT_EQ(Load("empty"), "");
    EXPECT_THAT(Load("logo"), HasSubstr("several assets"));
    EXPECT_THAT(Load("Map"), HasSubstr("no asset"));
    EXPECT_TRUE(Logged("Cannot load the asset Map", LogType::Error));
    // Load hands back the error as text, but asking a failed handle for its text throws.
    EXPECT_THROW(package->LoadAsset("missing").Text(), std::runtime_error);
}

TEST_F(LoadTest, ASceneReplacesTheCurrentOneUnlessItIsMalformed) {
    Install("v1", {{"Level.json", R"({"objects": [{"name": "hero"}]})"}, {"Broken.json", "{"}});
    Open(PlayMode::OfflinePlayMode);
    Scene::Instantiate(R"({"name": "boot"})");

    EXPECT_FALSE(Finish(package->LoadScene("Broken"))->Succeeded());
    EXPECT_TRUE(Logged("Cannot load the scene Broken", LogType::Error));
    // The broken scene must be rejected before the current one is taken down.
    EXPECT_TRUE(Scene::Find("boot"));

    EXPECT_TRUE(Finish(package->LoadScene("Level"))->Succeeded());
    EXPECT_TRUE(Scene::Find("hero"));
    EXPECT_FALSE(Scene::Find("boot"));
}

} // namespace
} // namespace Kivo::Testing
