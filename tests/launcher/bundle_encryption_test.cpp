/*
 * Builds a bundle from one asset and checks that its scrambled and its offset form are written,
 * streamed and loaded back correctly. The fixture makes the plain bundle anew for each test and
 * keeps its bytes in `built`. Store then encrypts that file into `stored`, which the stream and
 * the decryption services read, so it has to run before them.
 */
#include "launcher/bundles/bundle_encryption.h"

#include "platform/engine/data/files.h"
#include "platform/package/format/checksums.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

class BundleEncryptionTest : public AppTest {
protected:
    BundleEncryptionTest() {
        // The step of 7 wraps modulo 256 and passes through all 256 byte values before it repeats,
        // so neighbouring bytes differ and a shifted read shows.
        for (int index = 0; index < 5000; ++index) {
            asset.push_back(static_cast<char>(index * 7));
        }
        const std::filesystem::path files[] = {folder / "asset"};
        Files::Write(files[0], asset);
        Bundle::Write(folder / "built", files);
        built = *Files::Read(folder / "built");
    }

    /// Writes the built bundle to `stored` as the service wants it, and returns those bytes.
    std::string Store(const IBundleEncryption& encryption) {
        const EncryptionResult result = encryption.Encrypt({"bundle", folder / "built"});
        EXPECT_TRUE(result.encrypted);
        Files::Write(stored, result.bytes);
        return result.bytes;
    }

    const std::filesystem::path stored = folder / "stored";
    std::string asset;
    std::string built;
};

TEST_F(BundleEncryptionTest, ScramblingIsAnExclusiveOrWithTheKeyAndItsOwnInverse) {
    const FileStreamEncryption encryption(0xF0);
    // The first byte shows the rule: 0xBB ^ 0xF0 is 0x4B, which is what the plain bundle has to
    // begin with.
    EXPECT_EQ(Store(encryption).substr(0, 4), "\xBB\xB9\xA6\xBF");
    // Here the input is the scrambled file that Store has just written; a second pass with the
    // same key cancels the first.
    EXPECT_EQ(encryption.Encrypt({"bundle", stored}).bytes, built);
}

TEST_F(BundleEncryptionTest, MadeAsItGoesTheStoredFormIsTheSameByteForByte) {
    const FileStreamEncryption scrambled(0xF0);
    const FileOffsetEncryption offset;
    for (const IBundleEncryption* encryption : {static_cast<const IBundleEncryption*>(&scrambled),
                                                static_cast<const IBundleEncryption*>(&offset)}) {
        const std::optional<EncryptionStream> stream = encryption->EncryptAsItGoes("bundle");
        ASSERT_TRUE(stream.has_value());
        // This local string hides the fixture's path of the same name, while Store below still
        // writes to that path.
        std::string stored = stream->prefix;
        for (std::size_t start = 0; start < built.size(); start += 777) {
            std::string piece = built.substr(start, 777);
            // A form may come without a transform, and its pieces then follow the prefix
            // unchanged.
            if (stream->transform) {
                stream->transform(piece);
            }
            stored += piece;
        }
        EXPECT_EQ(stored, Store(*encryption));
    }
}

TEST_F(BundleEncryptionTest, TheStreamUnscramblesExactlyTheBytesThatItReads) {
    Store(FileStreamEncryption());
    BundleStream stream(stored, FileMode::Open);
    // Each pair is a position and a count. The positions jump backwards too, so unscrambling has
    // to depend on the position and not on earlier reads; the last two ask for 100 bytes where 5
    // and 0 are left.
    const std::pair<std::size_t, std::size_t> reads[] = {
        {0, 1}, {1001, 3000}, {7, 0}, {3, 1024}, {built.size() - 5, 100}, {built.size(), 100}};
    for (const auto& [position, count] : reads) {
        const std::string expected = built.substr(position, count);
        // Two spare bytes on each side catch a read that writes outside its range. With 5 bytes
        // left of 100, only indexes 2 to 6 may change and the other dots must stay.
        std::string array(count + 4, '.');
        stream.Seek(static_cast<std::int64_t>(position));
        EXPECT_EQ(stream.Read(array, 2, count), expected.size());
        EXPECT_EQ(array, std::string(count + 4, '.').replace(2, expected.size(), expected)) << position;
    }
}

TEST_F(BundleEncryptionTest, EachServiceLoadsWhatItsBuildStepStoredIfTheCrcMatches) {
    const auto expectLoads = [this](const std::shared_ptr<IBundleDecryption>& decryption, bool hasStream) {
        // The checksum is that of the plain bundle and not of the stored bytes, so one value
        // serves both forms.
        const auto loading = decryption->LoadBundleAsync({"bundle", stored, Crc32(built)});
        ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }));
        EXPECT_EQ(loading.Result().bundle->ReadAsset("asset"), asset);
        EXPECT_EQ(loading.Result().managedStream != nullptr, hasStream);
        EXPECT_THROW(decryption->LoadBundle({"bundle", stored, Crc32(built) + 1}), std::runtime_error);
    };
    Store(FileStreamEncryption());
    expectLoads(std::make_shared<FileStreamDecryption>(), true);
    EXPECT_EQ(Store(FileOffsetEncryption()), std::string(32, '\0') + built);
    expectLoads(std::make_shared<FileOffsetDecryption>(), false);
}

} // namespace
} // namespace Kivo::Testing
