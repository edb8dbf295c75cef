/*
 * Interrupts updates by killing the game or filling its disk, and checks that one complete version
 * still opens and that the update can be finished later. The game to be interrupted runs as a
 * child process on the same data folder that this process opens afterwards, so the child has to be
 * gone first. The server stays up throughout: a fault slows its answers or turns them into errors.
 * Every version changes every level, so a mixture of two versions shows in the contents.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include <sched.h>
#include <sys/mount.h>

#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "platform/engine/scene/scene.h"
#include "platform/package/packages.h"
#include "tests/launcher/launcher_test.h"
#include "tests/support/fault_rounds.h"

namespace Kivo::Testing {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::Not;
using testing::SizeIs;

constexpr int Levels = 24;

class UpdateFaultTest : public LauncherTest {
protected:
    static std::string LevelName(int level) { return Format("level_{}.bin", level); }
    static std::string LevelContent(const std::string& version) {
        // The version in front tells which publish an asset came from, and the padding gives the
        // download some length.
        return version + std::string(100'000, '.');
    }

    void PublishLevels(const std::string& version, bool builtIn = false) {
        for (int level = 0; level < Levels; ++level) {
            WriteContent(LevelName(level), LevelContent(version));
        }
        Publish(version, builtIn);
    }

    /// Boots without the server, checks that the gameplay runs and that every asset belongs to the version
    /// that opens, and returns that.
    std::string OpenWithoutServer() {
        AnswerWith("", {.status = 503});
        // The update is still switched on, so the launcher has to get past a failing server and
        // open what it has.
        Boot();
        EXPECT_TRUE(RunUntil([] { return static_cast<bool>(Scene::Find("game")); }));
        std::string version = Packages::DefaultPackage().Version();
        EXPECT_TRUE(RunUntilLogged("game a says " + version + "."));
        for (int level = 0; level < Levels; ++level) {
            const AssetHandle asset = Packages::DefaultPackage().LoadAsset(LevelName(level));
            EXPECT_TRUE(RunUntil([&] { return asset.IsDone(); }));
            // Comparing each level with the package's own version catches a package that claims
            // one version but holds files of another.
            EXPECT_TRUE(asset.Succeeded() && asset.Text() == LevelContent(version))
                << LevelName(level) << asset.Error();
        }
        // The app stops before the server answers normally again, so it cannot start an update of
        // its own.
        Stop();
        SetFault(nullptr);
        return version;
    }

    /// Boots with the server, and checks that it ends up with the version and fetches only what it lacks.
    void FinishUpdate(const std::string& version) {
        const std::vector<std::string> kept = CachedFiles();
        // The result is dropped on purpose: it clears the requests of earlier runs, so the next
        // call returns only what this boot fetched.
        TakeFetchedBundles();
        Process game = BootProcess("game a says " + version + ".");
        ASSERT_EQ(game.Wait(), 0) << game.Output();
        for (const std::string& file : TakeFetchedBundles()) {
            EXPECT_THAT(kept, Not(Contains(file)));
        }
        // The count is exact, so bundles left over from an older version fail the check too.
        EXPECT_THAT(CachedFiles(), SizeIs(Levels + 1));
    }
};

TEST_F(UpdateFaultTest, AfterAKillAtAnyMomentOneCompleteVersionOpens) {
    PublishLevels("v0", true);
    std::mt19937 random(std::random_device{}());
    std::map<std::string, int> outcomes;
    int kills = 0;
    // It shrinks to the length of an update on this machine, and a kill that came after the end does not
    // count.
    Seconds window{1};

    // Each round starts with version round - 1 installed, either by FinishUpdate or by a child
    // that ended its update before the kill. A failure ends the loop, since that would no longer
    // hold.
    for (int round = 1; kills < FaultRounds() && !HasFailure(); ++round) {
        const std::string older = Format("v{}", round - 1);
        const std::string newer = Format("v{}", round);
        PublishLevels(newer);
        // A slow network, so that most kills fall inside the download.
        SetFault([](const std::string&, HttpServer::Response&) { std::this_thread::sleep_for(8ms); });
        Process game = BootProcess("start scene");
        // The delay counts from this log line, so the time that the process takes to start does
        // not use up the window.
        ASSERT_TRUE(game.WaitFor("Init resource package version")) << game.Output();
        // The default distribution gives a factor from 0 up to but not including 1. If the window
        // is 1 s and a kill after 0.6 s comes too late, later delays stay below 0.6 s.
        const Seconds delay = window * std::uniform_real_distribution()(random);
        std::this_thread::sleep_for(delay);
        game.Signal(SIGKILL);
        // Waiting makes sure that the child no longer writes to the data folder before this
        // process opens it.
        game.Wait();
        const auto hadLogged = [&](std::string_view text) {
            return game.Output().find(text) != std::string::npos;
        };
        if (hadLogged("start scene")) {
            window = delay;
            continue;
        }
        SCOPED_TRACE(game.Output());
        ++kills;

        const std::string opened = OpenWithoutServer();
        // Either version is right, depending on how far the update got.
        EXPECT_THAT(opened, AnyOf(older, newer));
        ++outcomes[opened == newer               ? "new version"
                   : hadLogged("BeginDownload:") ? "old version, killed in the download"
                                                 : "old version, killed before it"];
        FinishUpdate(newer);
    }
    // The summary checks nothing; it shows how the kills were spread over the stages of an update.
    for (const auto& [outcome, count] : outcomes) {
        std::printf("%s: %d\n", outcome.c_str(), count);
    }
}

TEST_F(UpdateFaultTest, APreferenceGivenToARunKilledInItsFirstUpdateIsKept) {
    PublishLevels("v0", true);
    PublishLevels("v1");
    SetFault([](const std::string&, HttpServer::Response&) { std::this_thread::sleep_for(8ms); });
    Process killed = BootProcess("start scene");
    // The kill comes once the download has begun, so a preference saved only at the end of an
    // update would be lost.
    ASSERT_TRUE(killed.WaitFor("BeginDownload:")) << killed.Output();
    killed.Signal(SIGKILL);
    killed.Wait();
    SetFault(nullptr);

    // This run gets no --pref. The packed version says v0, so it can say v1 only if the killed run
    // had already saved the preference.
    Process next = BootProcess("game a says v1.", false);
    EXPECT_EQ(next.Wait(), 0) << next.Output();
}

/// Whether "/" is a mount point in this process's view; in a chroot it usually is not.
bool RootIsMountPoint() {
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    while (std::getline(mounts, line)) {
        // The fifth field is the mount point.
        if (const auto fields = Text::Split(line, ' '); fields.size() > 4 && fields[4] == "/") {
            return true;
        }
    }
    return false;
}

/// A tmpfs of 1 MiB on the folder, in a mount namespace of the test's own. Needs root.
class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path folder) : _folder(std::move(folder)) {
        std::filesystem::create_directories(_folder);
        // A failed mount does not throw; the reason is kept, so that the test can skip itself and
        // say why.
        _error = Mount();
    }
    ~SmallDisk() {
        if (IsMounted()) {
            // MNT_DETACH takes the folder away even while files in it are open, where a plain
            // unmount would fail as busy.
            umount2(_folder.c_str(), MNT_DETACH);
        }
    }

    bool IsMounted() const { return _error.empty(); }
    /// Which call failed, and why.
    const std::string& Error() const { return _error; }
    // A remount changes the limit and keeps the files, so the interrupted update can go on from
    // what it had stored.
    bool Grow() const { return mount("kivo", _folder.c_str(), "tmpfs", MS_REMOUNT, "size=16m") == 0; }

private:
    static std::string Failed(std::string_view call, int error) {
        std::string reason = Format("{} failed: {}", call, std::strerror(error));
        if (error == EPERM) {
            reason += " (it needs root)";
        }
        return reason;
    }

    std::string Mount() const {
        // Child processes started later inherit this namespace, so the game sees the same small
        // disk. The destructor does not leave it; it only unmounts the folder.
        if (unshare(CLONE_NEWNS) != 0) {
            return Failed("unshare(CLONE_NEWNS)", errno);
        }
        // Else the tmpfs would show in the mount namespace that the test came from.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            // errno is saved first, because building the message and reading the mount table may
            // change it.
            const int error = errno;
            std::string reason = Failed("the private remount of \"/\"", error);
            if (error == EINVAL && !RootIsMountPoint()) {
                reason += "; \"/\" is not a mount point, as in a chroot";
            }
            return reason;
        }
        if (mount("kivo", _folder.c_str(), "tmpfs", 0, "size=1m") != 0) {
            return Failed(Format("mounting a tmpfs on {}", _folder.string()), errno);
        }
        return {};
    }

    std::filesystem::path _folder;
    std::string _error;
};

TEST_F(UpdateFaultTest, AFullDiskStopsTheUpdateAndKeepsTheOldVersion) {
    // The disk is mounted before the game first runs, as it would hide files already in the
    // folder.
    const SmallDisk disk(options.dataFolder);
    if (!disk.IsMounted()) {
        GTEST_SKIP() << "No small disk to fill: " << disk.Error();
    }
    PublishLevels("v0", true);
    // 24 levels of 100'000 bytes make 2.4 MB, more than twice what the disk holds, so the download
    // has to fail partway.
    PublishLevels("v1");

    Process game = BootProcess("Failed to download file : ");
    ASSERT_EQ(game.Wait(), 0) << game.Output();
    EXPECT_THAT(game.Output(), testing::HasSubstr("No space left on device"));
    // The old version has to open while the disk is still full; only then is there more room.
    EXPECT_EQ(OpenWithoutServer(), "v0");

    ASSERT_TRUE(disk.Grow());
    FinishUpdate("v1");
}

} // namespace
} // namespace Kivo::Testing
