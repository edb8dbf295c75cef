/*
 * Runs the program kivo-pack and checks what it leaves in two places: the server folder given with
 * --out and the app's resources folder given with --builtin. The fixture makes a signing key and
 * the start files, and its helpers build versions, take snapshots of folders and start the app
 * offline to see which title it loads. Where a build is refused or fails, the snapshots from
 * before and after are compared. Interrupted builds are imitated by laying out their folders by
 * hand, and a system call filter stands in for a file system that cannot swap folders.
 */
#include <bit>
#include <csignal>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include "launcher/bundles/builtin_query.h"
#include "launcher/bundles/bundle_encryption.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/package/builder/package_builder.h"
#include "platform/package/format/manifest.h"
#include "platform/package/packages.h"
#include "tests/support/app_test.h"
#include "tests/support/elf_fixture.h"
#include "tests/support/process.h"

namespace Kivo::Testing {
namespace {

namespace fs = std::filesystem;

using testing::HasSubstr;
using testing::Not;

/// Runs the call on a thread of its own, on which renameat2 refuses RENAME_EXCHANGE with EINVAL, as on a
/// file system that cannot swap two folders; the programs that it starts inherit that. False, without the
/// call, where the kernel does not filter a thread's calls (as under an emulator).
bool WithoutFolderSwaps(const std::function<void()>& call) {
#if defined(__x86_64__)
    // System call numbers differ between architectures, so the filter compares this value before
    // it looks at the number. A call made under another architecture is let through.
    constexpr std::uint32_t arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint32_t arch = AUDIT_ARCH_AARCH64;
#elif defined(__arm__)
    constexpr std::uint32_t arch = AUDIT_ARCH_ARM;
#else
    return false;
#endif
    // The low half of the flags.
    constexpr std::uint32_t flags = offsetof(seccomp_data, args) + 4 * sizeof(std::uint64_t) +
                                    (std::endian::native == std::endian::big ? 4 : 0);
    // A jump counts the instructions to skip. A matching architecture skips the first ALLOW;
    // another call than renameat2 skips three instructions and lands on the last ALLOW. The flags
    // are the fifth argument, hence the offset of four 64-bit arguments above. JSET tests the
    // RENAME_EXCHANGE bit: when set, the next instruction returns EINVAL, and when clear, that one
    // is skipped. Adding or removing an instruction means recounting the jumps.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flags),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, RENAME_EXCHANGE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{.len = std::size(filter), .filter = filter};
    bool filtered = false;
    // An installed filter cannot be taken off again, so it goes on a thread that ends with the
    // call. The join makes it valid to capture locals by reference and to read the result
    // afterwards.
    std::thread([&] {
        // Without privileges, the kernel accepts a filter only from a thread that has given up
        // gaining new ones, so this has to come first.
        filtered = prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                   prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
        if (filtered) {
            call();
        }
    }).join();
    return filtered;
}

// Gives each test its own key, content folder and start files. The tests share the folder layout:
// content goes in, out is the server's side, and options.resourcesFolder is the app's side.
class PackTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(Run({"keygen", "--key", keyFile}), 0) << output;
        WriteStartFiles();
    }

    /// What the launcher loads before the game starts, from the sample, in one bundle: the metadata image,
    /// the gameplay and the first scene. The resources name them by default.
    void WriteStartFiles() {
        // Resets the config and empties the start folder before copying, so that a test can call
        // this between cases: files that a case added, renamed or damaged do not reach the next
        // one.
        WriteResource("HotUpdateConfig.json", "{}");
        fs::remove_all(folder / "content/start");
        fs::create_directories(folder / "content/start");
        for (const char* file : {"Kivo.Engine.meta", "Gameplay.so", "SampleScene.json"}) {
            fs::copy_file(BuildPath("sample/content") / file, folder / "content/start" / file);
        }
    }

    // Waits for the program to end before taking its output, so the text is complete. Each run
    // replaces the output of the run before, so check it before the next call.
    int Run(const std::vector<std::string>& arguments) {
        Process process("bin/kivo-pack", arguments);
        const int status = process.Wait();
        output = process.Output();
        return status;
    }

    // Puts the common arguments in front of the extra ones, since the command has to come first.
    // The title is written to the content before the build, and stays there for later builds, even
    // when this one is refused.
    int Build(const std::string& version, const std::string& title, std::vector<std::string> more = {}) {
        Files::Write(folder / "content/title.txt", title);
        more.insert(more.begin(), {"build", "--key", keyFile, "--version", version, "--content",
                                   folder / "content", "--out", folder / "out"});
        return Run(more);
    }

    /// Starts the app offline, and returns the title that it finds.
    std::string BuiltinTitle() {
        // A restart is needed because a test may call this several times, after the packed files
        // have changed under the app.
        Restart();
        Packages::Initialize();
        Package& package = Packages::CreatePackage("DefaultPackage");
        const auto initialization =
            package.Initialize({.decryption = std::make_shared<FileStreamDecryption>()});
        EXPECT_TRUE(RunUntil([&] { return initialization->IsDone(); }));
        const AssetHandle title = package.LoadAsset("title");
        EXPECT_TRUE(RunUntil([&] { return title.IsDone(); }));
        // A failed load gives its error text in place of the title, so a test can match the
        // reason, such as a content CRC, with the same call.
        return title.Succeeded() ? title.Text() : title.Error();
    }

    /// Every entry below the folder with its content; a folder has none.
    static std::map<std::string, std::optional<std::string>> FilesIn(const fs::path& path) {
        // Paths are relative to the folder and sorted by the map, so two snapshots compare with
        // one ==. As folders are listed too, a leftover empty folder also makes them differ.
        std::map<std::string, std::optional<std::string>> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path)) {
            files.emplace(entry.path().lexically_relative(path).string(), Files::Read(entry.path()));
        }
        return files;
    }

    /// The file of the bundle that holds the title in that version.
    std::string TitleBundle(const std::string& version) {
        const Manifest manifest = Manifest::ParseTrusted(
            *Files::Read(folder / "out" / ("DefaultPackage_" + version + ".manifest")));
        return manifest.Locate("title").bundle.FileName();
    }

    // Looks only at the folder's direct entries. The set is sorted by name, so begin() gives the
    // same bundle each time for the same files.
    static std::set<std::string> BundlesIn(const fs::path& path) {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
            if (entry.path().extension() == ".bundle") {
                names.insert(entry.path().filename().string());
            }
        }
        return names;
    }

    const fs::path keyFile = folder / "keys/signing.key";
    std::string output;
};

TEST_F(PackTest, AKeyIsPrivateAndNeverReplaced) {
    const auto key = Files::Read(keyFile);
    EXPECT_EQ(fs::status(keyFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A check that follows links would report this path as free, and writing through it would
    // create missing.key. The refusal has to look at the link itself.
    const fs::path dangling = folder / "keys/dangling.key";
    fs::create_symlink("missing.key", dangling);
    const std::pair<std::string, std::string> refused[] = {
        {keyFile, "--key: Path already exists: " + keyFile.string()},
        {dangling, "--key: Path already exists: " + dangling.string() + " is a link to a missing file"},
        {"", "--key: The name of the file to create is empty"},
    };
    for (const auto& [file, error] : refused) {
        EXPECT_NE(Run({"keygen", "--key", file}), 0);
        EXPECT_THAT(output, HasSubstr(error));
    }
    EXPECT_EQ(Files::Read(keyFile), key);
    EXPECT_FALSE(fs::exists(folder / "keys/missing.key"));

    // As on a full disk: a failed keygen leaves nothing, so that it can be tried again.
    const fs::path newKey = folder / "new/keys/signing.key";
    {
        // Going over the file size limit raises SIGXFSZ, which would kill the program. Ignored, it
        // turns into a failed write, and a started program inherits both the ignored signal and
        // the limit.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        // Sixteen bytes are too few for a key file. Only the soft limit is lowered: an
        // unprivileged process could not raise the hard one again.
        const rlimit limit{16, previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
        EXPECT_EQ(Run({"keygen", "--key", newKey}), 1);
        // Both settings go back before anything else is written, as they apply to the test process
        // too.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
    }
    EXPECT_THAT(output, HasSubstr("Cannot write " + newKey.string()));
    // The folders new and new/keys, which the failed run needed for its file, have to be gone as
    // well, not just the file.
    EXPECT_FALSE(fs::exists(folder / "new"));
    EXPECT_EQ(Run({"keygen", "--key", newKey}), 0) << output;

    Files::Write(keyFile, "not a key");
    EXPECT_EQ(Build("v1", "title"), 1);
    EXPECT_THAT(output, HasSubstr("is not an unencrypted Ed25519 private key"));
}

// Three builds go to one server folder and one resources folder: Raw v1, then the default package
// as v1 and v2. The server keeps the files of every version, while the app's resources keep just
// the latest of each package.
TEST_F(PackTest, PackingAgainReplacesThatPackageOnly) {
    const fs::path& resources = options.resourcesFolder;
    ASSERT_EQ(Build("v1", "raw", {"--builtin", resources, "--package", "Raw"}), 0) << output;
    ASSERT_EQ(Build("v1", "first title", {"--builtin", resources}), 0) << output;
    const std::string oldFile = TitleBundle("v1");
    ASSERT_EQ(Build("v2", "second title", {"--builtin", resources}), 0) << output;

    EXPECT_EQ(BuiltinTitle(), "second title");
    const std::set<std::string> files = BundlesIn(resources / "packages/DefaultPackage");
    // The title's, and that of the start files, which all three builds share.
    ASSERT_EQ(files.size(), 2U);
    ASSERT_TRUE(files.contains(TitleBundle("v2")));
    const GameQueryServices query;
    EXPECT_TRUE(query.Query("DefaultPackage", TitleBundle("v2"), ""));
    EXPECT_TRUE(query.Query("Raw", *BundlesIn(resources / "packages/Raw").begin(), ""));
    // The old bundle is still on the server but no longer in the resources, so the query must not
    // claim that the app carries it.
    EXPECT_FALSE(query.Query("DefaultPackage", oldFile, ""));

    // Three bundles with the titles raw, first title and second title, plus the one with the start
    // files that the builds share: 3 + 1 = 4.
    EXPECT_EQ(BundlesIn(folder / "out").size(), 4U);
    // Bundles are scrambled, so the plain text of the title must not show in the file's bytes.
    EXPECT_THAT(*Files::Read(folder / "out" / oldFile), Not(HasSubstr("title")));
    EXPECT_EQ(Files::Read(folder / "out/DefaultPackage.version"), "v2\n");
    const auto key = PublicKey::Parse(*Files::Read(resources / "PackagePublicKey.txt"));
    // The v1 manifest must still verify after v2 was published, with the public key that the build
    // put into the app's resources.
    EXPECT_NO_THROW(
        Manifest::ParseSigned(*Files::Read(folder / "out/DefaultPackage_v1.manifest"), key.value()));
}

// Each refused build has to leave the server folder exactly as it was, whether it is turned down
// at the start or fails after files were written.
TEST_F(PackTest, RefusesWhatNoDeviceCouldUseAndLeavesTheServerAsItWas) {
    ASSERT_EQ(Build("v1", "first", {"--scramble-key", "200"}), 0) << output;
    // Makes the test folder, and out/app in the next line, look like an app's resources folder.
    // Otherwise the cases with nested folders would be refused for the missing config and never
    // show the nesting error.
    Files::Write(folder / "HotUpdateConfig.json", "{}");
    Files::Write(folder / "out/app/HotUpdateConfig.json", "{}");
    // Taken after out/app was written, as that file is part of what must stay.
    const auto published = FilesIn(folder / "out");
    const fs::path otherKey = folder / "keys/other.key";
    ASSERT_EQ(Run({"keygen", "--key", otherKey}), 0) << output;
    Files::Write(folder / "notes.txt", "not resources");
    Files::Write(folder / "blocked/HotUpdateConfig.json", "{}");
    // A file where the build needs a folder named packages: the config beside it passes the first
    // check, so this build fails late and has to undo its work.
    Files::Write(folder / "blocked/packages", "in the way");

    // Each case names its own --key. Where --scramble-key is left out, 90 is used, which conflicts
    // with the 200 of the first build.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--key", otherKey, "--scramble-key", "200"},
         "--key is not the key that signed the server's versions: " +
             (folder / "out/DefaultPackage_v1.manifest").string()},
        {{"--key", keyFile},
         "--scramble-key 90 is not the key of the server's versions, which are scrambled with 200; build "
         "with "
         "--scramble-key 200"},
        {{"--key", keyFile, "--scramble-key", "200", "--builtin", folder / "notes.txt"},
         "--builtin " + (folder / "notes.txt").string() + " is not the resources folder of an app"},
        {{"--key", keyFile, "--scramble-key", "200", "--builtin", folder / "mistyped"},
         "has no HotUpdateConfig.json"},
        // Fails once the bundles and the manifest are in place.
        {{"--key", keyFile, "--scramble-key", "200", "--builtin", folder / "blocked"}, "blocked/packages"},
        {{"--key", keyFile, "--scramble-key", "200", "--builtin", folder.Path()},
         "--out " + (folder / "out").string() + " is inside --builtin " + folder.Path().string()},
        {{"--key", keyFile, "--scramble-key", "200", "--builtin", folder / "out/app"},
         "--builtin " + (folder / "out/app").string() + " is inside --out " + (folder / "out").string()},
        {{"--key", keyFile, "--scramble-key", "200", "--builtin", ""}, "The name of the folder is empty"},
        {{"--key", keyFile, "--scramble-key", "200", "--out", ""}, "The name of the folder is empty"},
    };
    // New content gives v2 a bundle that the server does not have yet, so a build that failed to
    // clean up would show in the snapshot.
    Files::Write(folder / "content/title.txt", "second");
    // Here options is the case's list of arguments and hides the fixture's member of the same
    // name.
    for (const auto& [options, error] : cases) {
        std::vector<std::string> arguments{"build", "--version",   "v2", "--content", folder / "content",
                                           "--out", folder / "out"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        EXPECT_NE(Run(arguments), 0) << error;
        EXPECT_THAT(output, HasSubstr(error));
        EXPECT_EQ(FilesIn(folder / "out"), published) << error;
    }
    EXPECT_FALSE(fs::exists(folder / "mistyped"));
    // The two entries are the config and the file named packages, both written above; the failed
    // build may add nothing beside them.
    EXPECT_EQ(FilesIn(folder / "blocked").size(), 2U);
}

// A version is published only if its start files are ones that devices can start with. Each case
// changes the fresh start files or the config, then builds; an empty error marks the neighbouring
// cases that must pass.
TEST_F(PackTest, RefusesAVersionThatNoDeviceCouldStartAndPublishesItsNeighbours) {
    const fs::path start = folder / "content/start";
    const fs::path gameplay = start / "Gameplay.so";
    const std::string code = *Files::Read(gameplay);
    const fs::path config = options.resourcesFolder / "HotUpdateConfig.json";
    const std::vector<std::string> builtin = {"--builtin", options.resourcesFolder};
    struct Case {
        std::function<void()> change;
        std::vector<std::string> options;
        /// Empty for a version that is published.
        std::string error;
    };
    // The lambdas hold references and run later, one per round of the loop. Byte 16 of an ELF file
    // begins its type, where 2 means an executable and 3 a shared object, so the case that
    // replaces this one byte leaves the rest of the file valid.
    const Case cases[] = {
        {[&] { fs::remove(gameplay); },
         {},
         "has no asset at the location Gameplay.so, which hotUpdateDlls names in the template's "
         "HotUpdateConfig.json (without --builtin), so no device could start this version"},
        {[&] { fs::rename(gameplay, start / "Game.so"); }, builtin,
         "has no asset at the location Gameplay.so, which hotUpdateDlls names in " + config.string()},
        {[&] { fs::remove(start / "Kivo.Engine.meta"); },
         {},
         "at the location Kivo.Engine.meta, which patched"},
        {[&] { Files::Write(gameplay, "not code"); },
         {},
         "The gameplay " + gameplay.string() + " is not an ELF file, so no device could start this version"},
        {[&] { Files::Write(gameplay, code.substr(0, 300)); },
         {},
         "is a malformed ELF file: it ends at byte 300, before the end of its "},
        // Every device would fault inside the loader.
        {[&] { Files::Write(gameplay, ElfFixture(code).CutShort()); },
         {},
         "The gameplay " + gameplay.string() + " is a malformed ELF file: it ends at byte "},
        {[&] { Files::Write(gameplay, std::string(code).replace(16, 1, "\2")); },
         {},
         "is an executable, not a shared object"},
        {[&] {
             // A real shared object, so it passes the ELF checks and fails only for the function
             // it does not export.
             fs::copy_file(BuildPath("lib/libkivo_engine.so"), gameplay,
                           fs::copy_options::overwrite_existing);
         },
         {},
         "does not export KivoRegisterTypes"},
        {[&] { Files::Write(start / "SampleScene.json", "{\"objects\": ["); },
         {},
         "The first scene " + (start / "SampleScene.json").string() + " cannot be read: Invalid JSON"},
        {[&] { Files::Write(start / "SampleScene.json", "{}"); }, {}, "a scene needs \"objects\""},
        {[&] { Files::Write(config, R"({"hotUpdateDlls": "Gameplay.so"})"); }, builtin,
         config.string() + " is not the launcher's settings: hotUpdateDlls:"},
        {[&] {
             // An asset's location may leave out the extension, so Gameplay.so and Gameplay.txt
             // both answer to Gameplay. The same config with only Gameplay.so is accepted further
             // down.
             Files::Write(config, R"({"hotUpdateDlls": ["Gameplay"]})");
             Files::Write(start / "Gameplay.txt", "");
         },
         builtin,
         "has several assets at the location Gameplay, which hotUpdateDlls names in " + config.string()},
        // What devices start with.
        {[] {}, builtin, ""},
        {[&] { Files::Write(config, R"({"hotUpdateDlls": ["Gameplay"]})"); }, builtin, ""},
        {[&] {
             // With both lists empty the config names neither file, so their absence is no reason
             // to refuse. A config of {} would still ask for them by default.
             Files::Write(config, R"({"hotUpdateDlls": [], "patchedAOTAssemblyList": []})");
             fs::remove(gameplay);
             fs::remove(start / "Kivo.Engine.meta");
         },
         builtin, ""},
        {[&] { Files::Write(start / "Kivo.Engine.meta", ""); }, {}, ""},
        // The launcher loads no gameplay from another package.
        {[&] { fs::remove_all(start); }, {"--package", "Raw"}, ""},
    };
    ASSERT_EQ(Build("v0", "title", builtin), 0) << output;
    int version = 0;
    for (const auto& [change, more, error] : cases) {
        // This order matters: undo the last case, apply this one, then take the snapshot, so that
        // the comparison shows only what the build did.
        WriteStartFiles();
        change();
        const auto published = FilesIn(folder / "out");
        // The number goes up for refused builds too, so no two cases ask for the same version.
        const int status = Build(Format("v{}", ++version), "title", more);
        if (error.empty()) {
            EXPECT_EQ(status, 0) << output;
            // A published version adds files to the server folder, so the snapshot is not compared
            // here; the next round takes a new one.
            continue;
        }
        EXPECT_EQ(status, 1) << error;
        EXPECT_THAT(output, HasSubstr(error));
        EXPECT_EQ(FilesIn(folder / "out"), published) << error;
    }
    WriteStartFiles();
    // The app still loads the title after the refused builds and the accepted ones that wrote to
    // its resources.
    EXPECT_EQ(BuiltinTitle(), "title");
}

TEST_F(PackTest, TheScrambleKeyIsSharedWithTheApp) {
    // The key is a single byte, so 255 is the highest and 256 is the first value to refuse.
    EXPECT_NE(Build("v1", "title", {"--scramble-key", "256"}), 0);
    ASSERT_EQ(Build("v1", "title", {"--builtin", options.resourcesFolder, "--scramble-key", "200"}), 0)
        << output;
    EXPECT_EQ(BuiltinTitle(), "title");

    // 456 is 256 + 200. Cut down to a byte it would be 200, the right key, and the title would
    // load. The CRC error and the log line prove that the value is rejected, not cut down.
    WriteResource("BundleSettings.json", R"({"scrambleKey": 456})");
    EXPECT_THAT(BuiltinTitle(), HasSubstr("content CRC"));
    EXPECT_TRUE(Logged("scrambleKey: not between 0 and 255", LogType::Error));
}

// While one build holds a folder, another has to stop before it changes anything, whether the
// folder in common is the server's or the app's.
TEST_F(PackTest, OneBuildAtATimeWritesAFolder) {
    const fs::path& resources = options.resourcesFolder;
    ASSERT_EQ(Build("v1", "first", {"--builtin", resources}), 0) << output;
    const auto served = FilesIn(folder / "out");
    const auto packed = FilesIn(resources);

    Files::Write(folder / "content/title.txt", "second");
    const std::pair<fs::path, std::vector<std::string>> cases[] = {
        {folder / "out", {"--out", folder / "out"}},
        {resources, {"--out", folder / "other", "--builtin", resources}},
    };
    for (const auto& [held, more] : cases) {
        // Lives for one round of the loop, so its hold ends before the next case, and the build
        // after the loop can succeed.
        PackageBuilder::Changes otherBuild;
        otherBuild.Hold(held);
        std::vector<std::string> arguments{"build", "--key",     keyFile,           "--version",
                                           "v2",    "--content", folder / "content"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        EXPECT_EQ(Run(arguments), 1) << held;
        EXPECT_THAT(output, HasSubstr("Another build is writing to " + held.string()));
    }
    EXPECT_EQ(FilesIn(folder / "out"), served);
    EXPECT_EQ(FilesIn(resources), packed);
    // In the second case only the resources are held, yet the free server folder must not even be
    // created.
    EXPECT_FALSE(fs::exists(folder / "other"));

    ASSERT_EQ(Build("v2", "second", {"--builtin", resources}), 0) << output;
    EXPECT_EQ(BuiltinTitle(), "second");
}

// Damage to an older version on the server gives a warning, not a refusal, and the new version
// must come out whole. Each case starts from a copy of the undamaged folder.
TEST_F(PackTest, ABuildRepairsADamagedServerFolder) {
    // Two more files give the server further bundles, so that the scramble key can still be read
    // from others when one is damaged.
    Files::Write(folder / "content/more.txt", "more");
    Files::Write(folder / "content/most.txt", "most");
    ASSERT_EQ(Build("v1", "first", {"--scramble-key", "200"}), 0) << output;
    const fs::path out = folder / "out";
    fs::copy(out, folder / "pristine");
    const fs::path bundle = out / *BundlesIn(out).begin();
    const std::string bytes = *Files::Read(bundle);
    // The scramble is an XOR with the key, so applying 200 a second time gives the plain bytes,
    // which look like a bundle scrambled with 0.
    std::string plain = bytes;
    for (char& byte : plain) {
        byte = static_cast<char>(byte ^ 200);
    }

    // Three bytes are too few to be recognised as a bundle; twelve are enough for that, but not
    // the size that the manifest gives. The last two cases take away the evidence of the keys, so
    // the build has to go by the ones it was given.
    const std::pair<std::function<void()>, std::string> damages[] = {
        {[&] { fs::remove(bundle); },
         "The server's version v1 is not whole: " + bundle.string() + " is missing"},
        {[&] { Files::Write(bundle, bytes.substr(0, 3)); }, bundle.string() + " is not a bundle"},
        {[&] { Files::Write(bundle, bytes.substr(0, 12)); }, bundle.string() + " has 12 bytes"},
        // A torn bundle can show another key; the others outvote it.
        {[&] { Files::Write(bundle, plain); }, bundle.string() + " is scrambled with 0"},
        {[&] { Files::Write(out / "DefaultPackage.version", ""); },
         "DefaultPackage.version holds no version"},
        {[&] { fs::remove(out / "DefaultPackage.version"); }, "DefaultPackage.version is missing"},
        {[&] {
             for (const std::string& name : BundlesIn(out)) {
                 fs::remove(out / name);
             }
         },
         "shows the scramble key"},
        {[&] { fs::remove(out / "DefaultPackage_v1.manifest"); },
         "Nothing in " + out.string() + " shows the keys"},
    };
    for (const auto& [damage, warning] : damages) {
        fs::remove_all(out);
        fs::copy(folder / "pristine", out);
        damage();
        EXPECT_EQ(Build("v2", "second", {"--scramble-key", "200"}), 0) << output;
        EXPECT_THAT(output, HasSubstr(warning));
        EXPECT_THAT(output, HasSubstr("kivo-pack: warning: "));
        EXPECT_EQ(Files::Read(out / "DefaultPackage.version"), "v2\n");
        const Manifest manifest = Manifest::ParseSigned(*Files::Read(out / "DefaultPackage_v2.manifest"),
                                                        SigningKey::Load(keyFile).Public());
        // A bundle with unchanged content keeps its name from v1 to v2. If the build skipped names
        // that already exist, a missing or shortened one would remain, and its size would differ
        // here.
        for (const BundleRecord& record : manifest.Bundles()) {
            EXPECT_EQ(fs::file_size(out / record.FileName()), record.size) << warning;
        }
    }

    // What can be read still refuses a build that no device could use.
    fs::remove_all(out);
    // One damaged bundle again, but now with no --scramble-key. The remaining bundles still show
    // 200, so the default key is refused instead of passed with a warning.
    fs::copy(folder / "pristine", out);
    Files::Write(bundle, bytes.substr(0, 3));
    EXPECT_EQ(Build("v2", "second"), 1);
    EXPECT_THAT(output, HasSubstr("which are scrambled with 200"));
}

// When the build fails after the server folder already has the new version, both the server and
// the app's resources must return to v1.
TEST_F(PackTest, AFailureAfterTheServerSwitchedTakesBothFoldersBack) {
    const fs::path& resources = options.resourcesFolder;
    ASSERT_EQ(Build("v1", "first", {"--builtin", resources}), 0) << output;
    // In the way of the last step but one.
    fs::remove(resources / "BundleSettings.json");
    // A folder under the name of a file that the build has to write makes that step fail. The
    // snapshots come after this, as the obstacle is part of the state to return to.
    fs::create_directory(resources / "BundleSettings.json");
    const auto served = FilesIn(folder / "out");
    const auto packed = FilesIn(resources);

    EXPECT_EQ(Build("v2", "second", {"--builtin", resources}), 1);
    EXPECT_THAT(output, HasSubstr("BundleSettings.json is in the way"));
    EXPECT_EQ(FilesIn(folder / "out"), served);
    EXPECT_EQ(FilesIn(resources), packed);
    // The app starts without the settings file and still reads the bundles, as they were built
    // with the default key.
    fs::remove(resources / "BundleSettings.json");
    EXPECT_EQ(BuiltinTitle(), "first");

    // A kill in that undo, at the rename of a file's old content into place, leaves the new content in place
    // and the old in the file's temporary, which the next build goes on to remove, though it writes nothing.
    ASSERT_EQ(Build("v2", "second", {"--builtin", resources}), 0) << output;
    // Puts the two leftovers of such a kill in place by hand: v2 is current, and the temporaries
    // hold the content of v1.
    Files::Write(folder / "out/DefaultPackage.version.tmp", "v1\n");
    Files::Write(resources / "BuildinFileManifest.json.tmp", *packed.at("BuildinFileManifest.json"));
    // The same version with the same content. The build has to succeed and clear the temporaries
    // without bringing v1 back from them.
    EXPECT_EQ(Build("v2", "second", {"--builtin", resources}), 0) << output;
    EXPECT_FALSE(fs::exists(folder / "out/DefaultPackage.version.tmp"));
    EXPECT_FALSE(fs::exists(resources / "BuildinFileManifest.json.tmp"));
    EXPECT_EQ(BuiltinTitle(), "second");
}

// Where two folders cannot be swapped in one step, the package's folder is moved aside, the other
// one moved in, and the first moved to the place that became free. A kill between these renames
// can leave the app without its package, which the next build has to put back.
TEST_F(PackTest, ABuildPutsBackWhatAKillInASwapOfThreeRenamesLeftBesideThePackages) {
    const fs::path& resources = options.resourcesFolder;
    const fs::path package = resources / "packages/DefaultPackage";
    const fs::path aside = resources / "packages/.staging.old";
    ASSERT_EQ(Build("v1", "raw", {"--builtin", resources, "--package", "Raw"}), 0) << output;
    ASSERT_EQ(Build("v1", "first", {"--builtin", resources}), 0) << output;
    fs::copy(resources, folder / "pristine", fs::copy_options::recursive);
    // Lists hidden names too, so a forgotten .staging, .staging.old or .staging.new makes the
    // comparison with the two package names fail.
    const auto packages = [&] {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(resources / "packages")) {
            names.insert(entry.path().filename().string());
        }
        return names;
    };
    const std::set<std::string> both = {"DefaultPackage", "Raw"};
    // Resets the resources only. The server folder keeps what earlier rounds published, so from
    // the second round on v2 is already there.
    const auto restore = [&] {
        fs::remove_all(resources);
        fs::copy(folder / "pristine", resources, fs::copy_options::recursive);
    };
    // Makes a build fail late, after it has put back what the kill left. Called after the kill is
    // laid out, since restore() would remove the obstacle again.
    const auto inTheWayOfTheLastStepButOne = [&] {
        fs::remove(resources / "BundleSettings.json");
        fs::create_directory(resources / "BundleSettings.json");
    };
    // The package's folder of v2, which a failed build of v2 swaps out again in its undo.
    const fs::path newer = folder / "newer/packages/DefaultPackage";
    // Version v2 is built into a copy of the resources and a server folder of its own, so that
    // neither the pristine copy nor the folder out takes part.
    fs::copy(resources, folder / "newer", fs::copy_options::recursive);
    Files::Write(folder / "content/title.txt", "second");
    ASSERT_EQ(Run({"build", "--key", keyFile, "--version", "v2", "--content", folder / "content", "--out",
                   folder / "newer-out", "--builtin", folder / "newer"}),
              0)
        << output;
    const auto copyOfNewer = [&](const std::string& name) {
        fs::copy(newer, resources / "packages" / name, fs::copy_options::recursive);
    };

    // Each entry lays out the folders as a kill at that point would. Going forward, the old
    // version waits in .staging.old. In an undo it waits in .staging, while the newer one, taken
    // out again, is in .staging.new.
    const std::pair<std::string, std::function<void()>> kills[] = {
        {"between the first two, without the package's folder",
         [&] {
             fs::rename(package, aside);
             Files::Write(resources / "packages/.staging/builtin.manifest", "torn");
         }},
        {"between the last two, with the old folder aside",
         [&] { fs::copy(package, aside, fs::copy_options::recursive); }},
        {"in a build of another package", [&] { fs::rename(resources / "packages/Raw", aside); }},
        {"in the undo of a failed build, between the first two",
         [&] {
             fs::rename(package, resources / "packages/.staging");
             copyOfNewer(".staging.new");
         }},
        {"in the undo of a failed build, between the last two", [&] { copyOfNewer(".staging.new"); }},
    };
    for (const auto& [kill, leave] : kills) {
        restore();
        leave();
        // Put back first, and kept by a build that fails later.
        inTheWayOfTheLastStepButOne();
        // This build puts the old folder back and then fails at the obstacle. The app has to find
        // first afterwards: the undo returns to the repaired state, not to the broken one from
        // before the build.
        EXPECT_EQ(Build("v2", "second", {"--builtin", resources}), 1) << kill;
        fs::remove(resources / "BundleSettings.json");
        EXPECT_EQ(BuiltinTitle(), "first") << kill;
        EXPECT_EQ(packages(), both) << kill;

        // With the obstacle gone, the same build goes through, and no folder of the swap may be
        // left beside the two packages.
        EXPECT_EQ(Build("v2", "second", {"--builtin", resources}), 0) << kill << output;
        EXPECT_EQ(BuiltinTitle(), "second") << kill;
        EXPECT_EQ(packages(), both) << kill;
    }

    // What no kill leaves, which names no package to put back.
    const std::pair<std::string, std::function<void()>> strangers[] = {
        {"an empty folder", [&] { fs::create_directory(aside); }},
        {"a folder without a manifest",
         [&] {
             fs::copy(package, aside, fs::copy_options::recursive);
             fs::remove(aside / "builtin.manifest");
         }},
        {"a torn manifest", [&] { Files::Write(aside / "builtin.manifest", "torn"); }},
        {"a file", [&] { Files::Write(aside, "notes"); }},
    };
    for (const auto& [stranger, leave] : strangers) {
        restore();
        leave();
        // Taken after the stranger is in place, so the comparison also proves that the refused
        // build did not remove it.
        const auto packed = FilesIn(resources);
        EXPECT_EQ(Build("v3", "third", {"--builtin", resources}), 1) << stranger;
        EXPECT_THAT(output,
                    HasSubstr(aside.string() + " was set aside by a build that was cut short, but it holds "
                                               "no manifest that names its package"))
            << stranger;
        EXPECT_EQ(FilesIn(resources), packed) << stranger;
    }

    // Between the first two, where the old version had lost its manifest: the staged folder names the
    // package.
    restore();
    // Removed before the rename, so the folder set aside cannot name its package itself; the whole
    // v2 manifest in .staging does that instead.
    fs::remove(package / "builtin.manifest");
    fs::rename(package, aside);
    copyOfNewer(".staging");
    const auto setAside = FilesIn(aside);
    inTheWayOfTheLastStepButOne();
    EXPECT_EQ(Build("v2", "second", {"--builtin", resources}), 1);
    fs::remove(resources / "BundleSettings.json");
    // The old folder comes back as it was, still without its manifest. The staged v2 only lends
    // the name and is not moved in by a build that fails.
    EXPECT_EQ(FilesIn(package), setAside);
    EXPECT_EQ(Build("v2", "second", {"--builtin", resources}), 0) << output;
    EXPECT_EQ(BuiltinTitle(), "second");
    EXPECT_EQ(packages(), both);
}

// Runs a failing and a succeeding build where swaps are refused, so the three renames are used
// both to replace the version and to take it back.
TEST_F(PackTest, WhereFoldersCannotBeSwappedThreeRenamesReplaceTheBuiltinVersion) {
    const fs::path& resources = options.resourcesFolder;
    ASSERT_EQ(Build("v1", "first", {"--builtin", resources}), 0) << output;
    fs::remove(resources / "BundleSettings.json");
    fs::create_directory(resources / "BundleSettings.json");
    const auto packed = FilesIn(resources);
    // Two empty folders to try a swap on, which shows that the filter works. Without this check
    // the builds could use the direct swap and still pass.
    const fs::path one = folder / "swap/one";
    const fs::path other = folder / "swap/other";
    fs::create_directories(one);
    fs::create_directories(other);

    int refused = 0;
    int failed = 0;
    std::map<std::string, std::optional<std::string>> afterFailure;
    int built = 0;
    // Only collects results; they are checked after the thread has ended. An ASSERT in the lambda
    // would leave the lambda alone, and the test would go on.
    const bool filtered = WithoutFolderSwaps([&] {
        // errno is read at once, as later calls can overwrite it.
        refused = renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
        // Taken back with three renames too, once a later step fails.
        failed = Build("v2", "second", {"--builtin", resources});
        afterFailure = FilesIn(resources);
        fs::remove(resources / "BundleSettings.json");
        // Both builds have to start on this thread, because a program inherits the filter from the
        // thread that starts it.
        built = Build("v2", "second", {"--builtin", resources});
    });
    if (!filtered) {
        GTEST_SKIP() << "The kernel does not filter this thread's calls";
    }
    ASSERT_EQ(refused, EINVAL);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(afterFailure, packed);
    EXPECT_EQ(built, 0) << output;
    EXPECT_EQ(BuiltinTitle(), "second");
    // The one entry is DefaultPackage; a folder left over from the three renames would raise the
    // count to 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(resources / "packages"), {}), 1);
}

} // namespace
} // namespace Kivo::Testing
