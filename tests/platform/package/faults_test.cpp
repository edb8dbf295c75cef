/*
 * Breaks updates of a package in many ways and checks that the next start still opens a whole
 * version. A test typically publishes or downloads a version, harms a file, the device or the
 * server's answer, and then calls ExpectNextStartOpens, which restarts the app and loads every
 * asset without any request. That call leaves the restarted app open, so later steps of the test
 * go on from there. The counts that Update returns show how many files had to be downloaded, and
 * so which ones the cache had kept.
 */
#include <atomic>
#include <cerrno>
#include <csignal>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/engine/data/files.h"
#include "platform/engine/data/text.h"
#include "platform/package/format/checksums.h"
#include "platform/package/storage/package_cache.h"
#include "tests/platform/package/package_test.h"

namespace Kivo::Testing {
namespace {

namespace fs = std::filesystem;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAre;

using Ending = HttpServer::Response::Ending;

/// Makes writes fail past a size, as they do on a full disk.
class DiskLimit {
public:
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with EFBIG instead. The limit holds for the whole process, so the
    // download's threads meet it too.
    explicit DiskLimit(rlim_t bytes) : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_previous);
        // Only the soft limit is lowered. The hard one stays, as an unprivileged process could not
        // raise it again.
        const rlimit limit{bytes, _previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskLimit() {
        // The limit goes back first, so that no write can raise the signal once its old handler is
        // in place again.
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _handler);
    }

private:
    void (*_handler)(int);
    rlimit _previous{};
};

// Changes the content but not the length, so a check of the size alone does not notice it. The
// file must exist and must not be empty.
void FlipLastByte(const fs::path& file) {
    std::string bytes = *Files::Read(file);
    bytes.back() ^= 1;
    Files::Write(file, bytes);
}

/// Stores bundles in a form that the app cannot open, as a scramble key other than the app's would.
class ForeignEncryption final : public IBundleEncryption {
public:
    EncryptionResult Encrypt(const EncryptionInput& input) const override {
        return {.encrypted = true, .bytes = "?" + Files::Read(input.filePath).value()};
    }
};

/// Opens bundles as a package does without a service, except that the first opening fails as a busy or
/// failing device makes it fail.
class FaultyFirstOpening final : public IBundleDecryption {
public:
    explicit FaultyFirstOpening(std::function<void()> fail) : _fail(std::move(fail)) {}

    DecryptedBundle LoadBundle(const DecryptionInput& input) const override {
        // test_and_set returns the old value, so exactly one call finds the flag clear, even when
        // several threads open bundles. The flag is mutable because LoadBundle is const.
        if (!_failed.test_and_set()) {
            _fail();
        }
        return {.bundle = Bundle::LoadFromFile(input.loadPath, input.contentCrc)};
    }

private:
    std::function<void()> _fail;
    mutable std::atomic_flag _failed;
};

/// An app with v1 built in and open, and a server that has v2.
class FaultTest : public PackageTest {
protected:
    // The manifests below are member initialisers and so run in the constructor: v1 is already
    // installed when this opens the package.
    void SetUp() override {
        PackageTest::SetUp();
        Open();
    }

    // The text of "same.txt" is equal in all versions, so its bundle is already built in, and an
    // update from one version to the next downloads only the files of "a" and "b".
    static Content ContentOf(const std::string& version) {
        return {{"a.txt", "a of " + version}, {"b.txt", "b of " + version}, {"same.txt", "same"}};
    }

    /// Starts again without the server's help, and expects every asset to be of that version.
    void ExpectNextStartOpens(const std::string& version) {
        KillAndRestart();
        // Taken after the restart and compared at the end, so neither opening nor loading may have
        // asked the server for anything.
        const auto requests = Requested("");
        EXPECT_EQ(Open(), version);
        for (const auto& [location, text] : ContentOf(version)) {
            EXPECT_EQ(Load(location), text);
        }
        EXPECT_EQ(Requested(""), requests);
    }

    /// Starts a download that finishes "a" and hangs in the middle of "b".
    void DownloadUntilStalled(const Manifest& manifest) {
        SetFault(FileOf(manifest, "b"), [](Response& response) { response.ending = Ending::Stall; });
        // With one file at a time, "a" is complete before "b" is begun.
        const auto downloader = Prepare({.parallelFiles = 1});
        // Shared with the callback, which may outlive this function together with the hanging
        // download.
        const auto received = std::make_shared<std::int64_t>(0);
        downloader->SetProgressCallback(
            [received](int, int, std::int64_t, std::int64_t bytes) { *received = bytes; });
        downloader->BeginDownload();
        // More bytes than "a" has can only mean that a part of "b" has arrived.
        ASSERT_TRUE(RunUntil([&] { return *received > manifest.Locate("a").bundle.size; }));
        // Only later requests are answered normally; the one that hangs stays as it is.
        SetFault(FileOf(manifest, "b"), nullptr);
    }

    const Manifest v1 = Install("v1", ContentOf("v1"));
    const Manifest v2 = Publish("v2", ContentOf("v2"));
};

TEST_F(FaultTest, KilledAfterTheManifestUpdateItOpensTheOldVersion) {
    Prepare();
    // The new manifest is active in the running app, but its files are missing, so it must not
    // become the version that a start opens.
    EXPECT_EQ(package->Version(), "v2");
    ExpectNextStartOpens("v1");
}

TEST_F(FaultTest, KilledInTheDownloadItOpensTheOldVersionAndKeepsFinishedFiles) {
    Update();
    const Manifest v3 = Publish("v3", ContentOf("v3"));
    DownloadUntilStalled(v3);
    // Not even a clean-up at this moment may take the old version's files.
    Finish(package->ClearUnusedCacheFiles());

    ExpectNextStartOpens("v2");
    EXPECT_THAT(StoredFiles(),
                UnorderedElementsAre("saved.manifest", FileOf(v2, "a"), FileOf(v2, "b"), FileOf(v3, "a")));
    // The finished "a" of v3 survived the restart, so only "b" is left. The single request for "a"
    // below counts both attempts at the update.
    EXPECT_EQ(Update(), 1);
    EXPECT_THAT(Requested(FileOf(v3, "a")), SizeIs(1));
    ExpectNextStartOpens("v3");
    EXPECT_THAT(StoredFiles(), UnorderedElementsAre("saved.manifest", FileOf(v3, "a"), FileOf(v3, "b")));
}

TEST_F(FaultTest, TheFilesOfAnAbandonedUpdateGoBeforeTheNextDownload) {
    Update();
    DownloadUntilStalled(Publish("v3", ContentOf("v3")));
    Publish("v4", ContentOf("v4"));

    ExpectNextStartOpens("v2");
    Prepare();
    // Neither the saved v2 nor the coming v4 uses the finished "a" of v3, so it goes as soon as
    // the next update is prepared.
    EXPECT_THAT(StoredFiles(), UnorderedElementsAre("saved.manifest", FileOf(v2, "a"), FileOf(v2, "b")));
}

TEST_F(FaultTest, KilledWhileSavingItFinishesWithoutADownload) {
    Update();
    // The state of a save that has written its temporary file but has not yet renamed it. The
    // bundles are complete, so the update afterwards fetches nothing and only has to save again.
    fs::rename(PackageFolder() / "saved.manifest", PackageFolder() / "saved.manifest.tmp");

    ExpectNextStartOpens("v1");
    EXPECT_FALSE(StoredFiles().contains("saved.manifest.tmp"));
    EXPECT_EQ(Update(), 0);
    ExpectNextStartOpens("v2");
}

TEST_F(FaultTest, KilledBeforeTheCleanUpItOpensTheNewVersion) {
    const auto downloader = Prepare();
    downloader->BeginDownload();
    // Finishing the download is enough to save v2; no clean-up has run.
    Finish(downloader);
    ExpectNextStartOpens("v2");
}

TEST_F(FaultTest, AFileTornByAPowerCutDoesNotCountAsFinished) {
    DownloadUntilStalled(v2);
    // Zeros of the full length, so the size looks right and only the content tells that the file
    // is not whole. Both files are then fetched, "a" again and "b" for the first time.
    Files::Write(CachePath(v2, "a"), std::string(static_cast<std::size_t>(v2.Locate("a").bundle.size), '\0'));

    ExpectNextStartOpens("v1");
    EXPECT_EQ(Update(), 2);
    ExpectNextStartOpens("v2");
}

TEST_F(FaultTest, AReinstallIsNotShadowedByTheSavedVersion) {
    Content content = ContentOf("v2");
    // Makes the saved v2 differ from the built-in files in all three bundles, so none of it could
    // come from the installation.
    content["same.txt"] = "downloaded";
    Publish("v2", content);
    Update();

    Install("v3", ContentOf("v3"));
    ExpectNextStartOpens("v3");
    EXPECT_EQ(Update(), 0);
    EXPECT_THAT(StoredFiles(), IsEmpty());
}

TEST_F(FaultTest, ASavedVersionThatIsDamagedOrIncompleteIsGivenUp) {
    const struct {
        const char* name;
        std::function<void()> damage;
        int filesToFetch;
    } cases[] = {
        {"lost file", [&] { fs::remove(CachePath(v2, "a")); }, 1},
        {"short file", [&] { fs::resize_file(CachePath(v2, "a"), 5); }, 1},
        {"changed manifest", [&] { FlipLastByte(PackageFolder() / "saved.manifest"); }, 0},
        {"empty manifest", [&] { Files::Write(PackageFolder() / "saved.manifest", ""); }, 0},
    };
    Update();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.damage();
        ExpectNextStartOpens("v1");
        EXPECT_EQ(Update(), test.filesToFetch);
        // Also restores what the next case starts from: v2 saved and whole.
        ExpectNextStartOpens("v2");
    }
}

TEST_F(FaultTest, ADamagedOrLostCacheFileIsFetchedAgainWhenItIsLoaded) {
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"damaged", [&] { FlipLastByte(CachePath(v2, "a")); }},
        {"lost since the start", [&] { fs::remove(CachePath(v2, "a")); }},
    };
    Update();
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        KillAndRestart();
        ASSERT_EQ(Open(), "v2");
        // Done after Open, so the checks at the start have passed and only loading can notice the
        // damage.
        damage();
        EXPECT_EQ(Load("a"), "a of v2");
        ExpectNextStartOpens("v2");
    }
    // Only the changed file is reported as damaged. A lost one is fetched without this warning.
    EXPECT_THAT(LinesWith("Discarded the damaged cache file", LogType::Warning),
                ElementsAre("Discarded the damaged cache file of the bundle a.txt"));
    // Once by the update and once for each of the two cases.
    EXPECT_THAT(Requested(FileOf(v2, "a")), SizeIs(3));
}

TEST_F(FaultTest, WithoutTheServerADamagedCacheFileIsDiscardedAndFetchedByTheNextUpdate) {
    Update();
    FlipLastByte(CachePath(v2, "a"));
    // Matches each bundle, so the replacement cannot be fetched and the load has to fail. The
    // damaged file is gone by then, which is why the next start falls back to v1.
    SetFault(".bundle", [](Response& response) { response.status = 503; });
    EXPECT_THAT(Load("a"), StartsWith("failed"));

    SetFault(".bundle", nullptr);
    ExpectNextStartOpens("v1");
    EXPECT_EQ(Update(), 1);
    ExpectNextStartOpens("v2");
}

TEST_F(FaultTest, ASavedVersionThatCannotBeLoadedIsGivenUpAndItsFilesStay) {
    Update();
    const ForeignEncryption foreign;
    const Manifest v3 = Publish("v3", ContentOf("v3"), &foreign);
    // Includes "same": its encrypted bytes differ from the built-in bundle, so this version has to
    // download it as well.
    const std::set<std::string> v3Files{FileOf(v3, "a"), FileOf(v3, "b"), FileOf(v3, "same")};

    // Only active, it takes nothing from the saved version.
    ASSERT_TRUE(Finish(package->UpdateManifest("v3", false, Timeout))->Succeeded());
    const auto downloader = package->CreateDownloader(Settings);
    downloader->BeginDownload();
    ASSERT_TRUE(Finish(downloader)->Succeeded());
    const auto fetched = Requested(".bundle");
    EXPECT_THAT(Load("a"), StartsWith("failed"));
    ExpectNextStartOpens("v2");

    // Saved, it is given up; the next update finds its files and needs no download.
    EXPECT_EQ(Update(), 0);
    EXPECT_THAT(Load("b"), StartsWith("failed"));
    EXPECT_TRUE(
        Logged("The saved version v3 of DefaultPackage cannot be loaded and is given up", LogType::Warning));
    // It falls back to v1 and not to v2, since saving v3 replaced v2. The three bundles stay while
    // saved.manifest goes.
    ExpectNextStartOpens("v1");
    EXPECT_EQ(StoredFiles(), v3Files);
    EXPECT_EQ(Update(), 0);
    EXPECT_EQ(Requested(".bundle"), fetched);
}

TEST_F(FaultTest, AFailureOfTheDeviceKeepsTheSavedVersion) {
    // Returns a function that throws, so each entry below describes its fault without throwing it
    // yet.
    const auto failWith = [](int error) {
        return [error] { throw std::system_error(error, std::generic_category(), "Cannot open the bundle"); };
    };
    const std::pair<const char*, std::function<void()>> faults[] = {
        {"too many open files", failWith(EMFILE)},
        {"read error", failWith(EIO)},
        {"no memory", [] { throw std::bad_alloc(); }},
    };
    Update();
    const std::set<std::string> stored = StoredFiles();
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        PackageParameters parameters = Parameters();
        // A new object in each round, as its flag lets only the first opening fail.
        parameters.decryption = std::make_shared<FaultyFirstOpening>(fault);
        ASSERT_EQ(Finish(package->Initialize(std::move(parameters)))->PackageVersion(), "v2");
        EXPECT_THAT(Load("a"), StartsWith("failed"));
        // The same file opens at the second try. An error of the device says nothing about the
        // content, so the file must be neither discarded nor fetched again.
        EXPECT_EQ(Load("a"), "a of v2");
        EXPECT_THAT(LinesWith("given up"), IsEmpty());
        EXPECT_EQ(StoredFiles(), stored);
        ExpectNextStartOpens("v2");
    }
    // The two files of the first update and nothing for any of the three faults.
    EXPECT_THAT(Requested(".bundle"), SizeIs(2));
}

TEST_F(FaultTest, AFailureOfTheDeviceToReadTheSavedVersionKeepsIt) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP()
        << "The sanitizers' own checks need descriptors, and report errors of their own without them";
#endif
    Update();
    PackageCache cache(PackageFolder(), std::make_shared<const Manifest>(v1));
    {
        // Every descriptor below the lowest free one is taken, so the next opening fails with EMFILE.
        const int free = ::open("/dev/null", O_RDONLY);
        ::close(free);
        rlimit previous{};
        getrlimit(RLIMIT_NOFILE, &previous);
        // The limit is one more than the highest descriptor allowed: if 7 is the lowest free one,
        // a limit of 7 permits 0 to 6, and these are all in use.
        const rlimit full{static_cast<rlim_t>(free), previous.rlim_max};
        setrlimit(RLIMIT_NOFILE, &full);
        EXPECT_THROW(cache.Open(key.Public()), std::system_error);
        // Raised again before the checks below, which need descriptors themselves. EXPECT_THROW
        // does not leave the function, so this line is reached even if the expectation fails.
        setrlimit(RLIMIT_NOFILE, &previous);
    }
    EXPECT_THAT(LinesWith("given up"), IsEmpty());
    ExpectNextStartOpens("v2");
}

TEST_F(FaultTest, BytesForgedToMatchTheCrcAreNotHandedOut) {
    // Adding the CRC's own polynomial to a message leaves its CRC as it is.
    const std::string_view polynomial = "\x41\x06\x71\xDB\x01";
    const fs::path file = options.resourcesFolder / "packages/DefaultPackage" / FileOf(v1, "a");
    std::string forged = *Files::Read(file);
    // Changes the last five bytes, so the file needs at least that many. The index at the start of
    // the bundle stays readable.
    for (std::size_t index = 0; index < polynomial.size(); ++index) {
        forged[forged.size() - polynomial.size() + index] ^= polynomial[index];
    }
    // Shows that the CRC really cannot tell the two files apart, so the failure below comes from
    // the SHA-256.
    ASSERT_EQ(Crc32(forged), v1.Locate("a").bundle.contentCrc);
    Files::Write(file, forged);

    EXPECT_THAT(Load("a"), HasSubstr("does not match the manifest's SHA-256"));
}

TEST_F(FaultTest, AVersionTextCannotNameAPath) {
    for (const char* text :
         {"../../v2", "..", "/etc/passwd", "v2/..", "v2\\x", "v2?x", "v2%2F", "v2\nv3", " "}) {
        Files::Write(published / "DefaultPackage.version", text);
        EXPECT_THAT(Finish(package->RequestVersion(true, Timeout))->Error(), HasSubstr("not a version"))
            << text;
        EXPECT_FALSE(Finish(package->UpdateManifest(text, true, Timeout))->Succeeded()) << text;
    }
    // The text is refused before it becomes part of an address, so no manifest was requested for
    // any of them.
    EXPECT_THAT(Requested(".manifest"), IsEmpty());
}

TEST_F(FaultTest, OnlyTheSignedManifestOfThatPackageAndVersionIsActivated) {
    const SigningKey otherKey = SigningKey::Generate();
    const std::pair<std::string, std::string> cases[] = {
        {Manifest::Create("DefaultPackage", "v2", v2.Bundles(), &otherKey).File(), "no valid signature"},
        {Manifest::Create("DefaultPackage", "v2", v2.Bundles(), nullptr).File(), "no valid signature"},
        {Text::ReplaceAll(v2.File(), v2.Bundles()[0].sha256, v1.Bundles()[0].sha256), "no valid signature"},
        {Manifest::Create("Other", "v2", v2.Bundles(), &key).File(), "is for Other v2"},
        {v1.File(), "is for DefaultPackage v1"},
    };
    for (const auto& [file, error] : cases) {
        Files::Write(published / "DefaultPackage_v2.manifest", file);
        EXPECT_THAT(Finish(package->UpdateManifest("v2", true, Timeout))->Error(), HasSubstr(error));
        EXPECT_EQ(package->Version(), "v1");
    }
}

TEST_F(FaultTest, WithoutAPublicKeyNothingIsDownloaded) {
    fs::remove(options.resourcesFolder / "PackagePublicKey.txt");
    EXPECT_EQ(Open(), "v1");
    EXPECT_THAT(Finish(package->UpdateManifest("v2", true, Timeout))->Error(), HasSubstr("PackagePublicKey"));
    EXPECT_THAT(Requested(""), IsEmpty());
}

TEST_F(FaultTest, AFullDiskFailsTheDownloadAndLosesNothing) {
    // Ten bytes are too few for a bundle. With 200 the bundles fit, and the write that fails is
    // that of the larger manifest.
    const std::pair<rlim_t, std::string> cases[] = {{10, FileOf(v2, "a")},
                                                    {200, "DefaultPackage_v2.manifest"}};
    for (const auto& [limit, failingFile] : cases) {
        const auto downloader = Prepare({.furtherAttempts = 3});
        std::vector<std::string> failed;
        downloader->SetErrorCallback(
            [&](const std::string& file, const std::string&) { failed.push_back(file); });
        {
            const DiskLimit fullDisk(limit);
            downloader->BeginDownload();
            // The workers must be done while the limit still holds; otherwise a late write could
            // succeed after the block.
            WaitForWorkers();
        }
        EXPECT_THAT(Finish(downloader)->Error(), HasSubstr("Cannot write"));
        // One report in spite of three further attempts: a failed write is not tried again.
        EXPECT_THAT(failed, ElementsAre(failingFile));
        ExpectNextStartOpens("v1");
    }
    // The second round stored both bundles before the manifest failed, so nothing is left to
    // download.
    EXPECT_EQ(Update(), 0);
    ExpectNextStartOpens("v2");
}

struct ServerFault {
    const char* name;
    // A plain function pointer, to which the lambdas below convert because they capture nothing.
    void (*apply)(HttpServer::Response&);
};

const ServerFault ServerFaults[] = {
    {"NotFound", [](auto& response) { response.status = 404; }},
    {"ServerError", [](auto& response) { response.status = 500; }},
    {"CutShort", [](auto& response) { response.ending = Ending::CutShort; }},
    {"Stall", [](auto& response) { response.ending = Ending::Stall; }},
    {"Endless", [](auto& response) { response.ending = Ending::Endless; }},
    {"HugeLength", [](auto& response) { response.ending = Ending::HugeLength; }},
    {"WrongBytes", [](auto& response) { response.body[1] = '\x80'; }},
    {"Empty", [](auto& response) { response.body.clear(); }},
    {"HtmlPage", [](auto& response) { response.body = "<html>\n<body>Sign in</body></html>"; }},
};

class ServerFaultTest : public FaultTest, public testing::WithParamInterface<ServerFault> {
protected:
    /// As Finish, but lets time-outs pass once a stalling server has been asked for the file.
    template <class Operation>
    std::shared_ptr<Operation> Outlast(std::shared_ptr<Operation> operation, const std::string& file) {
        // Compared as a string, since two char pointers would be compared by address.
        const bool stalls = GetParam().name == std::string("Stall");
        EXPECT_TRUE(RunUntil([&] {
            // Waits for the request first, so that the time-out strikes during the stall and not
            // before the server was reached. The clock moves on at each poll, so that further
            // attempts run out as well.
            if (stalls && !Requested(file).empty()) {
                clock->Advance(Timeout);
            }
            return operation->IsDone();
        }));
        return operation;
    }
};

TEST_P(ServerFaultTest, FailsTheStepThatMeetsItAndLeavesTheOldVersion) {
    SetFault(".version", GetParam().apply);
    EXPECT_FALSE(Outlast(package->RequestVersion(true, Timeout), ".version")->Succeeded());
    EXPECT_TRUE(Logged("Cannot get the version of DefaultPackage", LogType::Warning));
    // Each fault is removed before the next step, so that step gets a good answer up to the file
    // it is about.
    SetFault(".version", nullptr);

    SetFault(".manifest", GetParam().apply);
    EXPECT_NE(Outlast(package->UpdateManifest("v2", true, Timeout), ".manifest")->Error(), "");
    EXPECT_EQ(package->Version(), "v1");
    SetFault(".manifest", nullptr);

    const std::string file = FileOf(v2, "a");
    SetFault(file, GetParam().apply);
    // One file at a time, so the failure of "a" ends the download before "b" is stored, and the
    // cache stays empty.
    const auto downloader = Prepare({.parallelFiles = 1, .furtherAttempts = 3, .timeout = Timeout});
    std::vector<std::string> failed;
    downloader->SetErrorCallback(
        [&](const std::string& name, const std::string&) { failed.push_back(name); });
    downloader->BeginDownload();
    EXPECT_FALSE(Outlast(downloader, file)->Succeeded());
    EXPECT_THAT(failed, ElementsAre(file));
    EXPECT_TRUE(Logged("Cannot download " + file, LogType::Warning));
    EXPECT_THAT(StoredFiles(), IsEmpty());
    ExpectNextStartOpens("v1");
}

// The name becomes the end of the test's name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(, ServerFaultTest, testing::ValuesIn(ServerFaults),
                         [](const auto& test) { return test.param.name; });

TEST_F(FaultTest, AFailingFileGetsItsFurtherAttemptsAndNoMore) {
    SetFault(FileOf(v2, "a"), [](Response& response) { response.status = 500; });
    const auto downloader = Prepare({.parallelFiles = 1, .furtherAttempts = 3});
    downloader->BeginDownload();
    EXPECT_THAT(Finish(downloader)->Error(), HasSubstr("500"));
    // The first attempt and three more, all for "a". The download then ends without asking for
    // "b".
    EXPECT_THAT(Requested(".bundle"), testing::AllOf(SizeIs(4), testing::Each(HasSubstr(FileOf(v2, "a")))));
}

TEST_F(FaultTest, NoAnswerIsReadBeyondItsLimit) {
    // Before the faults are set, because preparing the download needs a good version and manifest
    // itself.
    const auto downloader = Prepare();
    // One byte over the size in the manifest is enough. The errors below name the length, which
    // shows that the limit ended the reading and not a later check of the content.
    SetFault(".bundle", [](Response& response) { response.body += ' '; });
    SetFault(".version", [](Response& response) { response.body.append(1000, ' '); });
    SetFault(".manifest", [](Response& response) { response.body.append(Manifest::MaxFileSize, ' '); });

    downloader->BeginDownload();
    EXPECT_THAT(Finish(downloader)->Error(), HasSubstr("longer than"));
    EXPECT_THAT(Finish(package->RequestVersion(true, Timeout))->Error(), HasSubstr("longer than"));
    EXPECT_THAT(Finish(package->UpdateManifest("v2", true, Timeout))->Error(), HasSubstr("longer than"));
}

} // namespace
} // namespace Kivo::Testing
