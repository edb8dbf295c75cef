/*
 * Checks the file formats of packages and the builder that writes them: checksums, the signed
 * manifest, the bundle layout, the check of shared objects and file streams. Most tests start from
 * one valid input, show that it is accepted, and then change a single thing that must be refused.
 * The builder tests work in temporary folders. They use PackageBuilder::Changes directly where a
 * build has to stop halfway: what a change has added or made is taken back when the object is
 * destroyed without having been completed.
 */
#include <array>
#include <functional>
#include <latch>
#include <optional>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "platform/package/builder/package_builder.h"
#include "platform/package/format/checksums.h"
#include "platform/package/format/shared_object.h"
#include "tests/support/elf_fixture.h"
#include "tests/support/paths.h"

namespace Kivo::Testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using testing::HasSubstr;
using testing::Optional;
using testing::ThrowsMessage;

TEST(ChecksumsTest, AreTheStandardOnes) {
    EXPECT_EQ(Sha256::Of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The second argument continues an earlier CRC, so the two parts give the well-known check
    // value of "123456789".
    EXPECT_EQ(Crc32("6789", Crc32("12345")), 0xCBF43926U);
}

TEST(ManifestTest, RejectsWhatCouldMisleadTheCacheEvenWhenItIsSigned) {
    const std::string first(64, 'a');
    const std::string second(64, 'b');
    const std::string asset(64, 'c');
    const std::vector<BundleRecord> bundles = {
        {.size = 11, .sha256 = first, .contentCrc = 0xFFFFFFFF, .assets = {{"x.txt", asset}}},
        {.size = 22, .sha256 = second, .assets = {{"y.txt", asset}}}};
    // An unsigned file starts with an empty signature line. Dropping its line break leaves the
    // bare body, which parse signs anew.
    const std::string body = Manifest::Create("Pack", "v1", bundles, nullptr).File().substr(1);
    const SigningKey key = SigningKey::Generate();
    // Signs each changed text with the right key, so a refusal comes from the checks of the
    // content and not from the signature.
    const auto parse = [&](const std::string& text) {
        return Manifest::ParseSigned(key.Sign(text) + '\n' + text, key.Public());
    };
    // The unchanged body is accepted, with the largest CRC that fits. An entry below whose pattern
    // matched nothing would leave this body as it is and so fail its expectation.
    EXPECT_EQ(parse(body).Locate("x").bundle.contentCrc, 0xFFFFFFFF);

    const std::pair<std::string, std::string> changes[] = {
        {first, "../" + first.substr(3)},
        {first, "aa"},
        {second, first},
        {asset, ""},
        {"y.txt", "x.txt"},
        {"\"v1\"", "\"../v1\""},
        {"\"Pack\"", "\"a/b\""},
        {":11,", ":-11,"},
        {":11,", ":9223372036854775807,"},
        {":11,", ":[],"},
        {"4294967295", "4294967296"},
        {"\"format\":1", "\"format\":2"},
        {body, "[]"},
        {body, body.substr(0, 100)},
    };
    for (const auto& [from, to] : changes) {
        EXPECT_THROW(parse(Text::ReplaceAll(body, from, to)), std::runtime_error) << to;
    }
    // Blanks after the JSON are harmless in themselves; the message shows that the length is what
    // is refused.
    EXPECT_THAT([&] { parse(body + std::string(Manifest::MaxFileSize, ' ')); },
                ThrowsMessage<std::runtime_error>(HasSubstr("at most 16777216 (16 MiB) are read")));
}

class BundleTest : public testing::Test {
protected:
    // Passes the CRC of the very bytes it writes, so that check succeeds and only the structure
    // can make the opening fail.
    std::shared_ptr<Bundle> Open(const std::string& bytes) {
        Files::Write(folder / "bundle", bytes);
        return Bundle::LoadFromFile(folder / "bundle", Crc32(bytes));
    }

    TempFolder folder;
    // Eight bytes of signature and a 32-bit count of 2. Then for each asset a 16-bit name length,
    // the name and a 64-bit size, all with the low byte first, and at the end the contents: 8 + 4
    // + 11 + 11 + 3 = 37 bytes. The suffix s keeps the zero bytes, at which a plain literal would
    // end.
    const std::string valid =
        "KIVOBDL1\2\0\0\0"s + "\1\0a\3\0\0\0\0\0\0\0"s + "\1\0b\0\0\0\0\0\0\0\0"s + "xyz";
};

TEST_F(BundleTest, IsWrittenAndReadInTheDocumentedLayout) {
    const fs::path files[] = {folder / "a", folder / "b"};
    Files::Write(files[0], "xyz");
    Files::Write(files[1], "");
    Bundle::Write(folder / "written", files);
    EXPECT_EQ(Files::Read(folder / "written"), valid);

    const auto bundle = Open(valid);
    EXPECT_EQ(bundle->ReadAsset("b"), "");
    EXPECT_EQ(bundle->ReadAsset("a"), "xyz");
    EXPECT_THROW(bundle->ReadAsset("c"), std::runtime_error);
    // The file is valid and only the expected CRC is off by one bit.
    EXPECT_THROW(Bundle::LoadFromFile(folder / "written", Crc32(valid) ^ 1), std::runtime_error);
}

TEST_F(BundleTest, RejectsAnyOtherLengthAndAnyOtherNumberInItsIndex) {
    for (std::size_t length = 0; length < valid.size(); ++length) {
        EXPECT_THROW(Open(valid.substr(0, length)), std::runtime_error) << length;
    }
    EXPECT_THROW(Open(valid + '!'), std::runtime_error);
    // Two assets of the same name.
    EXPECT_THROW(Open(Text::ReplaceAll(valid, "b", "a")), std::runtime_error);
    // Covers the 34 bytes ahead of the contents. The two names are left out, as the case is about
    // numbers and the signature.
    for (std::size_t index = 0; index < valid.find("xyz"); ++index) {
        if (valid[index] != 'a' && valid[index] != 'b') {
            EXPECT_THROW(Open(std::string(valid).replace(index, 1, "\xFF")), std::runtime_error) << index;
        }
    }
}

TEST(SharedObjectTest, RefusesWhatTheLoaderCouldNotMapWholeOrCall) {
    const auto object = [](const std::string& name) {
        return Files::Read(BuildPath("tests/assemblies") / name).value();
    };
    const std::string hello = object("Hello.so");
    const ElfFixture fixture(hello);
    const std::pair<std::string, std::string> cases[] = {
        {fixture.CutShort(), "is a malformed ELF file: it ends at byte "},
        {fixture.WithSegmentGrown(PT_DYNAMIC, 1 << 20),
         "is a malformed ELF file: its dynamic segment lies outside its loaded segments"},
        {fixture.WithDynamic(DT_STRSZ, 1 << 20), "its string table lies outside its loaded segments"},
        {fixture.WithDynamic(DT_SYMTAB, 1 << 30), "its symbol table lies outside its loaded segments"},
        {object("Misnamed.so"), "does not export KivoRegisterTypes"},
        {object("DataEntry.so"), "exports KivoRegisterTypes as data, not as a function"},
        {object("HiddenVersion.so"),
         "exports KivoRegisterTypes only under a version that is not its default"},
        {object("Executable"), "is an executable, not a shared object"},
    };
    for (const auto& [bytes, fault] : cases) {
        // A refused file reports a fault and a mapped size of 0; an accepted one has no fault and
        // a size to go by. Callers must look at the fault first.
        const SharedObjectCheck check = CheckSharedObject(bytes, "KivoRegisterTypes");
        EXPECT_THAT(check.fault, Optional(HasSubstr(fault))) << fault;
        EXPECT_EQ(check.mappedSize, 0U) << fault;
    }

    // The entry point unversioned, or under its default version beside an earlier one.
    for (const std::string& bytes : {hello, object("Versioned.so")}) {
        const SharedObjectCheck check = CheckSharedObject(bytes, "KivoRegisterTypes");
        EXPECT_EQ(check.fault, std::nullopt);
        EXPECT_GT(check.mappedSize, 0U);
        // A bound on the plausible size: mapping rounds segments up to pages but stays near the
        // size of the file.
        EXPECT_LT(check.mappedSize, bytes.size() * 2);
    }
    // Only a 64-bit object can claim this much, more than 128 TiB. The claim shows up in the
    // mapped size, so the caller has to compare it with a limit.
    if constexpr (sizeof(void*) == 8) {
        EXPECT_GT(CheckSharedObject(object("Boundless.so"), "KivoRegisterTypes").mappedSize,
                  std::uint64_t{1} << 47);
    }
}

TEST(FileStreamTest, ReachesPositionsBeyondFourGibibytesAndHonoursSharing) {
    const TempFolder folder;
    // 5 GiB and one byte, 5368709121, which does not fit 32 bits. Seeking there before writing
    // leaves a hole, so the file takes hardly any disk space where the file system supports it.
    constexpr std::int64_t far = (std::int64_t{5} << 30) + 1;
    {
        FileStream writer(folder / "sparse", FileMode::Create, FileAccess::ReadWrite, FileShare::None);
        writer.Seek(far);
        writer.Write("end");
        // The writer shares nothing, so a second opening fails while it lives. The block ends it
        // before the reader opens the file.
        EXPECT_THROW(FileStream(folder / "sparse", FileMode::Open), std::system_error);
    }
    FileStream reader(folder / "sparse", FileMode::Open, FileAccess::Read);
    std::string bytes = "....";
    reader.Seek(far);
    // Offset 1 and count 4 need 5 bytes, but the buffer has 4. The call must not move the
    // position, or the next read would miss the "end".
    EXPECT_THROW(reader.Read(bytes, 1, 4), std::out_of_range);
    // Only three bytes are left before the end of the file, so the fourth character of the buffer
    // keeps its dot.
    EXPECT_EQ(reader.Read(bytes, 0, 4), 3U);
    EXPECT_EQ(bytes, "end.");
    EXPECT_EQ(reader.Position(), far + 3);
    EXPECT_EQ(reader.Length(), far + 3);
}

TEST(PackageBuilderTest, AFailedBuildLeavesThePublishedVersionAlone) {
    const TempFolder folder;
    PackageBuilder::Request request{
        .version = "v1", .contentFolder = folder / "content", .outputFolder = folder / "out"};
    // Holds the request by reference, so each call builds with the fields as they are set at that
    // time.
    const auto expectFailure = [&](const std::string& error) {
        EXPECT_THAT([&] { PackageBuilder::Build(request); }, ThrowsMessage<std::exception>(HasSubstr(error)));
    };
    fs::create_directories(folder / "content/empty");
    expectFailure("no files");
    Files::Write(folder / "content/one/a.txt", "a");
    PackageBuilder::Build(request);

    request.version = "../v2";
    expectFailure("A version is");
    request.version = "v2";
    Files::Write(folder / "content/new/b.txt", "b");
    {
        // A change that stops once the version is added, before the switch, is taken back.
        PackageBuilder::Changes changes;
        // Holding the folder comes before adding to it. The block ends without a switch, so the
        // destructor removes what AddVersion wrote.
        changes.Hold(request.outputFolder);
        PackageBuilder::AddVersion(request, changes);
    }

    fs::create_directories(folder / "content/one/out");
    // The content folder itself, a folder deep in it, and a path that leads back into it only once
    // ".." is resolved.
    for (const fs::path& inside :
         {folder / "content", folder / "content/one/out", folder / "content/../content"}) {
        request.outputFolder = inside;
        expectFailure("is inside the content folder");
    }
    request.outputFolder = folder / "out";

    Files::Write(folder / "secret/id_rsa", "key");
    struct Unpackable {
        const char* name;
        const char* kind;
        std::function<void(const fs::path&)> make;
    };
    // Each is refused by its kind before it is read: /dev/zero would not end, and opening a pipe
    // that nobody writes to would block.
    const Unpackable unpackable[] = {
        {"one/secret", "a symbolic link",
         [&](auto& path) { fs::create_directory_symlink(folder / "secret", path); }},
        {"zero", "a symbolic link", [](auto& path) { fs::create_symlink("/dev/zero", path); }},
        {"link", "a symbolic link", [](auto& path) { fs::create_symlink("nowhere", path); }},
        {"one/pipe", "neither a regular file", [](auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& [name, kind, make] : unpackable) {
        const fs::path path = folder / "content" / name;
        make(path);
        expectFailure(Format("{} is {}", path.string(), kind));
        // Removes the link and not its target, so the next entry starts from packable content.
        fs::remove(path);
    }
    // The second "a.txt", in another folder. Both would be found under the same location.
    Files::Write(folder / "content/two/a.txt", "a");
    expectFailure("same location");

    EXPECT_EQ(Files::Read(folder / "out/DefaultPackage.version"), "v1\n");
    // The version file, the manifest and the one bundle of v1. Nothing of the failed builds
    // remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "out"), {}), 3);
    EXPECT_FALSE(fs::exists(folder / "content/one/out/DefaultPackage.version"));
}

/// Stores bundles plain, and lets the test change a file while the build reads it: after the index and the
/// first piece of the file have been written.
class ChangeWhileRead final : public IBundleEncryption {
public:
    explicit ChangeWhileRead(std::function<void()> change) : _change(std::move(change)) {}

    EncryptionResult Encrypt(const EncryptionInput& /*fileInfo*/) const override { return {}; }
    std::optional<EncryptionStream> EncryptAsItGoes(const std::string& /*bundleName*/) const override {
        // The counter belongs to the lambda, so it starts at 0 for each stream. The lambda also
        // holds this object's address, so the object must live as long as the stream.
        return EncryptionStream{.transform = [this, pieces = 0](std::span<char>) mutable {
            if (++pieces == 2) {
                _change();
            }
        }};
    }

private:
    std::function<void()> _change;
};

TEST(PackageBuilderTest, AFileThatChangesWhileItIsPackedIsRefusedAndTheServerKeepsItsVersion) {
    const TempFolder folder;
    const fs::path file = folder / "content/movie.bin";
    // Three full buffers and 5 bytes more: 3 * 65536 + 5 = 196613, the size in the messages below.
    const std::string bytes(3 * Stream::DefaultBufferSize + 5, 'm');
    const auto write = [&](std::string_view what, off_t at) {
        const Files::Descriptor descriptor = Files::Descriptor::Open(file, O_WRONLY);
        ASSERT_EQ(pwrite(descriptor.Get(), what.data(), what.size(), at), static_cast<ssize_t>(what.size()));
    };
    const std::pair<std::function<void()>, std::string> changes[] = {
        {[&] { write("more", static_cast<off_t>(bytes.size())); }, "it grew beyond its 196613 bytes"},
        {[&] { fs::resize_file(file, 100000); }, "it ended after 100000 of its 196613 bytes"},
        {[&] { fs::resize_file(file, 0); }, "it ended after 65536 of its 196613 bytes"},
        // The same size, and a time of change that the write moves on from the one that it had.
        {[&] { write("new", 100); }, "it was written meanwhile"},
    };
    PackageBuilder::Request request{
        .version = "v1", .contentFolder = folder / "content", .outputFolder = folder / "out"};
    Files::Write(folder / "content/title.txt", "title");
    PackageBuilder::Build(request);
    request.version = "v2";
    const auto published = std::distance(fs::directory_iterator(folder / "out"), {});

    for (const auto& [change, how] : changes) {
        Files::Write(file, bytes);
        // Moves the time well into the past, so that a write during the build surely gives the
        // file another one, however coarse the clock of the file system is.
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24));
        const ChangeWhileRead encryption(change);
        request.encryption = &encryption;
        EXPECT_THAT([&] { PackageBuilder::Build(request); },
                    ThrowsMessage<std::exception>(
                        HasSubstr(Format("{} changed while it was packed: {}", file.string(), how))));
        EXPECT_EQ(Files::Read(folder / "out/DefaultPackage.version"), "v1\n") << how;
        // Compared with the count after v1, so a refused build leaves no stray bundle or temporary
        // file behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "out"), {}), published) << how;
    }

    // The neighbour: a file that stays as it is, read in several pieces.
    Files::Write(file, bytes);
    const ChangeWhileRead encryption([] {});
    request.encryption = &encryption;
    const Manifest manifest = PackageBuilder::Build(request);
    const Manifest::Location movie = manifest.Locate("movie");
    EXPECT_EQ(movie.asset.sha256, Sha256::Of(bytes));
    EXPECT_EQ(Bundle::LoadFromFile(folder / "out" / movie.bundle.FileName(), movie.bundle.contentCrc)
                  ->ReadAsset("movie.bin"),
              bytes);
}

TEST(PackageBuilderTest, AFailedFirstBuildLeavesNoOutputFolder) {
    const TempFolder folder;
    Files::Write(folder / "content/one/a.txt", "a");
    const PackageBuilder::Request request{
        .version = "v1", .contentFolder = folder / "content", .outputFolder = folder / "server/out"};
    {
        PackageBuilder::Changes changes;
        changes.Hold(request.outputFolder);
        PackageBuilder::AddVersion(request, changes);
        EXPECT_TRUE(fs::exists(folder / "server/out/DefaultPackage_v1.manifest"));
    }
    // Both "server" and "out" were made for this build, so both go, and not only the inner one.
    EXPECT_FALSE(fs::exists(folder / "server"));
}

TEST(PackageBuilderTest, AChangeTakesBackOnlyTheFoldersThatItMadeAndNoneThatAnotherHolds) {
    const TempFolder folder;
    const fs::path out = folder / "server/out";
    // Made by the one change, then held by the other before the first could hold it, whatever the first
    // calls it.
    for (const fs::path& named : {out, out / "", out / "."}) {
        // Each round needs the folder to be made by the first change, and so to be absent here.
        fs::remove_all(folder / "server");
        {
            PackageBuilder::Changes first;
            first.MakeFolders(named);
            PackageBuilder::Changes holder;
            holder.Hold(out);
            // The refusal must also end the first change's claim to the folder. The holder is
            // declared later and destroyed earlier, so nobody holds the folder any more when the
            // first change is destroyed, and yet it has to stay.
            EXPECT_THAT([&] { first.Hold(named); },
                        ThrowsMessage<std::runtime_error>(HasSubstr("Another build")))
                << named;
        }
        EXPECT_TRUE(fs::is_directory(out)) << named;
    }

    // Two that make a new folder at the same moment, as two builds into a new --out do.
    for (int round = 0; round < 200; ++round) {
        fs::remove_all(folder / "server");
        std::latch start(2);
        std::latch ended(2);
        std::array<bool, 2> held{};
        std::array<bool, 2> kept{};
        const auto change = [&](std::size_t which) {
            // Optional, so that the refused change can be destroyed at a chosen moment, before the
            // other side looks at the folder.
            std::optional<PackageBuilder::Changes> changes(std::in_place);
            start.arrive_and_wait();
            try {
                changes->Hold(out);
                held[which] = true;
            } catch (const std::runtime_error& error) {
                EXPECT_THAT(error.what(), HasSubstr("Another build")) << round;
                changes.reset();
            }
            // Both pass here, after a refusal too, or the other thread would wait forever. The
            // winner then looks after the loser has taken back its part, while it still holds the
            // folder itself.
            ended.arrive_and_wait();
            kept[which] = fs::is_directory(out);
        };
        std::thread other(change, 1);
        change(0);
        other.join();
        ASSERT_NE(held[0], held[1]) << round;
        // Only the winner's look counts: the loser may look after the winner has ended and removed
        // the folder.
        ASSERT_TRUE(held[0] ? kept[0] : kept[1]) << "round " << round << ": the refused change took it back";
    }

    // A change takes back only the folders that it made itself, not one that was made beside it.
    fs::create_directories(folder / "server");
    for (int round = 0; round < 1000; ++round) {
        fs::remove_all(out);
        std::latch start(2);
        bool madeBeside = false;
        std::thread beside([&] {
            start.arrive_and_wait();
            // Without throwing, when the change takes the folder back between this mkdir and its look.
            std::error_code error;
            madeBeside = fs::create_directory(out, error);
        });
        {
            PackageBuilder::Changes changes;
            start.arrive_and_wait();
            changes.MakeFolders(out);
        }
        beside.join();
        // If the thread made the folder, it must still be there. If the change made it, its
        // destructor must have removed it. Many rounds are run so that both orders have a chance
        // to occur.
        ASSERT_EQ(fs::exists(out), madeBeside) << round;
    }
}

} // namespace
} // namespace Kivo::Testing
