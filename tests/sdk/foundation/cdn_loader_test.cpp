#include "sdk/foundation/cdn/cdn_loader.h"

#include <array>
#include <stdexcept>

#include <stb/stb_image_write.h>

#include "desktop/standins/device_profile.h"
#include "desktop/standins/install.h"
#include "desktop/standins/journal.h"
#include "platform/engine/data/format.h"
#include "platform/engine/scene/scene.h"
#include "sdk/foundation/backend/server_const.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "sdk/foundation/remote_config/remote_config_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/http_server.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A file of 2 by 1 orange pixels.
std::string OrangeImage(bool jpeg) {
    constexpr std::array<unsigned char, 6> Pixels{255, 128, 0, 255, 128, 0};
    const auto append = [](void* file, void* bytes, int size) {
        static_cast<std::string*>(file)->append(static_cast<const char*>(bytes), size);
    };
    std::string file;
    if (jpeg) {
        stbi_write_jpg_to_func(append, &file, 2, 1, 3, Pixels.data(), 100);
    } else {
        stbi_write_png_to_func(append, &file, 2, 1, 3, Pixels.data(), 0);
    }
    return file;
}

class CdnLoaderTest : public AppTest {
protected:
    void OnStarted() override { InstallStandIns(); }

    void CreateLoader() {
        loader = CDNLoader::Create(
            Format(R"({{"replace": ["source:"], "main": "{0}", "fallback": "{1}", "timeout": 5}})",
                   server.Url("/main/"), server.Url("/fallback/")));
    }

    void Load(const std::string& name, LoadType type = LoadType::Text, const std::string& id = "") {
        loader->LoadAsset("source:" + name, type, id,
                          [this](const LoadResult& result) { results.push_back(result); });
    }

    bool AwaitResults(std::size_t count) {
        return RunUntil([&] { return results.size() >= count; });
    }

    std::vector<std::string> RequestedPaths() const {
        std::vector<std::string> paths;
        for (const HttpServer::Request& request : server.Requests()) {
            paths.push_back(request.path);
        }
        return paths;
    }

    const std::map<std::string, HttpServer::Response> files{
        {"/main/text", {.body = "hello"}},
        {"/main/bytes", {.body = std::string("\0\xff", 2)}},
        {"/main/png", {.body = OrangeImage(false)}},
        {"/main/jpeg", {.body = OrangeImage(true)}},
        {"/main/damaged", {.body = OrangeImage(false).substr(0, 40)}},
        {"/fallback/damaged", {.body = OrangeImage(false)}},
        {"/main/stalled", {.body = "never ends", .ending = HttpServer::Response::Ending::Stall}},
        {"/main/flood", {.ending = HttpServer::Response::Ending::HugeLength}},
        {"/fallback/flood", {.ending = HttpServer::Response::Ending::Endless}},
        {"/main/moved/301", HttpServer::Redirect(301, "/main/text", 170)},
        {"/main/moved/302", HttpServer::Redirect(302, "/main/text", 4 << 10)},
        {"/main/moved/307", HttpServer::Redirect(307, "/main/text", 20 << 10)},
        {"/main/moved/308", HttpServer::Redirect(308, "/main/moved/302", 170)},
        {"/main/moved/endless",
         HttpServer::Redirect(302, "/main/text", 170, HttpServer::Response::Ending::Endless)},
    };
    HttpServer server{[this](const HttpServer::Request& request) {
        return files.contains(request.path) ? files.at(request.path) : HttpServer::Response{.status = 404};
    }};
    Ref<CDNLoader> loader;
    std::vector<LoadResult> results;
};

TEST_F(CdnLoaderTest, RewritesAddresses) {
    loader = CDNLoader::Create(R"({"replace": ["", "F/", "G/"], "main": "H/", "fallback": "B/"})");
    const std::pair<const char*, const char*> cases[] = {
        {"F/img%2Fa.png?alt=media&token=x&generation=12", "H/img/a.png?generation=12"},
        {"G/F/a/F/b", "H/G/a/b"},
        {"a?alt=media&generation&regeneration=1", "H/a"},
        {"a?generation=1&x=2&generation=?generation=3", "H/a?generation=1&generation="},
        {"", "H/"},
    };
    for (const auto& [source, rewritten] : cases) {
        EXPECT_EQ(loader->GetUrl(source), rewritten);
    }
    EXPECT_EQ(loader->GetUrl("G/a", true), "B/a");
}

TEST_F(CdnLoaderTest, DeliversEachTypeInOrderWhateverACallbackDoes) {
    CreateLoader();
    loader->LoadAsset("text", LoadType::Text, "", [](const LoadResult&) { throw std::runtime_error("x"); });
    loader->LoadAsset("text");
    Load("text");
    Load("bytes", LoadType::Bytes, "mine");
    Load("png", LoadType::Texture2D);
    Load("jpeg", LoadType::Texture2D);
    ASSERT_TRUE(AwaitResults(4));

    EXPECT_TRUE(results[0].success);
    EXPECT_EQ(results[0].id, "source:text");
    EXPECT_EQ(results[0].url, server.Url("/main/text"));
    EXPECT_EQ(results[0].text, "hello");
    EXPECT_EQ(results[1].id, "mine");
    EXPECT_EQ(results[1].data, std::string("\0\xff", 2));
    for (const LoadResult& image : {results[2], results[3]}) {
        ASSERT_TRUE(image.texture);
        EXPECT_EQ(image.texture->width, 2);
        EXPECT_NEAR(image.texture->pixels.at(1), 128, 3);
    }
    EXPECT_TRUE(Logged("<color=#88ff00>--- 下载地址: " + server.Url("/main/png") + "</color>"));
}

TEST_F(CdnLoaderTest, RetriesBehindOtherTasksThreeTimesOnEachHost) {
    CreateLoader();
    Load("gone");
    Load("text");
    ASSERT_TRUE(AwaitResults(2));
    Settle();

    EXPECT_THAT(RequestedPaths(), ElementsAre("/main/gone", "/main/text", "/main/gone", "/main/gone",
                                              "/fallback/gone", "/fallback/gone", "/fallback/gone"));
    ASSERT_EQ(results.size(), 2U);
    EXPECT_FALSE(results[1].success);
    EXPECT_NE(results[1].error, "");
    ASSERT_EQ(Lines(LogType::Error).size(), 6U);
    EXPECT_EQ(Lines(LogType::Error).back(), "Load asset fail, code:404  error:" + results[1].error +
                                                "  url:" + server.Url("/fallback/gone") + "   type:Text");
}

TEST_F(CdnLoaderTest, AnUndecodableImageIsAFailedAttempt) {
    CreateLoader();
    Load("damaged", LoadType::Texture2D);
    ASSERT_TRUE(AwaitResults(1));

    EXPECT_TRUE(results[0].texture);
    EXPECT_EQ(results[0].url, server.Url("/fallback/damaged"));
    EXPECT_EQ(LinesWith("type:Texture2D", LogType::Error).size(), 3U);
}

TEST_F(CdnLoaderTest, AnAnswerBeyondItsBoundIsAFailedAttempt) {
    CreateLoader();
    Load("flood");
    ASSERT_TRUE(AwaitResults(1));

    EXPECT_FALSE(results[0].success);
    EXPECT_EQ(results[0].url, server.Url("/fallback/flood"));
    EXPECT_EQ(LinesWith("code:200  error:The answer is longer than 16777216 bytes", LogType::Error).size(),
              6U);
}

TEST_F(CdnLoaderTest, AnAssetArrivesThroughRedirectsWithPages) {
    CreateLoader();
    for (const std::string moved : {"301", "302", "307", "308", "endless"}) {
        Load("moved/" + moved);
    }
    ASSERT_TRUE(AwaitResults(5));

    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_TRUE(results[index].success) << results[index].url;
        EXPECT_EQ(results[index].text, "hello");
    }
    EXPECT_FALSE(results[4].success);
    EXPECT_EQ(LinesWith("code:302  error:The answer has too much besides its body", LogType::Error).size(),
              3U);
}

TEST_F(CdnLoaderTest, AStalledDownloadHoldsTheQueueUntilItsTimeOutOrASceneLoad) {
    CreateLoader();
    Load("stalled");
    Load("text");
    ASSERT_TRUE(RunUntil([&] { return !server.Requests().empty(); }));
    Advance(4s);
    EXPECT_THAT(RequestedPaths(), ElementsAre("/main/stalled"));

    clock->Advance(2s);
    ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 3; }));
    Scene::Load(R"({"objects": []})");
    Settle();

    EXPECT_FALSE(loader);
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].text, "hello");
}

TEST_F(CdnLoaderTest, WithoutAConfigurationEveryTaskFails) {
    loader = CDNLoader::Create(R"({"main": "H/"})", "another_key");
    Load("one");
    Load("two");
    ASSERT_TRUE(AwaitResults(2));

    EXPECT_FALSE(loader->Config());
    EXPECT_FALSE(results[1].success);
    EXPECT_THAT(results[1].error, HasSubstr("cdn_config"));
}

TEST_F(CdnLoaderTest, ItsDefaultLeavesTheGamesRemoteDefaultsAlone) {
    RemoteConfigManager::Init({{"motd", "hello"}});
    CreateLoader();
    EXPECT_EQ(RemoteConfigManager::GetString("motd"), "hello");
}

TEST_F(CdnLoaderTest, AnUnreadableConfigurationIsReportedAndTheFirstReadableOneIsKept) {
    const auto publish = [this](const char* config) {
        DeviceProfile::Instance().Set("remoteConfig", "values", ValueMap{{"cdn_config", config}}.ToJson());
        RemoteConfigManager::FetchAll(true);
        Settle();
    };
    Journal::Instance().Keep();
    ServerConst::SetApiHost("127.0.0.1:1");
    FirebaseUtil::Init({}, {}, {}, {});
    RemoteConfigManager::Init();
    publish(R"({"main": ["not a host"]})");
    EXPECT_FALSE(CDNLoader::Create()->Config());
    EXPECT_TRUE(Logged("Cannot read cdn_config", LogType::Error));
    EXPECT_EQ(Journal::Instance().Calls("crashlytics", "logException").size(), 1U);

    publish(R"({"main": "remote/"})");
    EXPECT_EQ(CDNLoader::Create(R"({"main": "default/"})")->GetUrl("a"), "remote/a");
    publish(R"({"main": "later/"})");
    EXPECT_EQ(CDNLoader::Create()->GetUrl("a"), "remote/a");
}

} // namespace
} // namespace Kivo::Testing
