/*
 * Drives the SDK with arbitrary bytes wherever it reads from outside: remote values, plugin
 * messages, answers of the back end, saved records and text. Most targets build a Game, put the
 * input in place, then call Start and Play, which move a manual clock so that no real time passes.
 * The back end's target skips start-up and hands its answers straight to the requests. A crash, a
 * stray exception or a broken Require is a finding.
 */
#include "desktop/standins/device_profile.h"
#include "desktop/standins/install.h"
#include "platform/engine/core/app.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/data/text.h"
#include "platform/engine/scene/scene.h"
#include "sdk/extras/text/hindi_corrector.h"
#include "sdk/facade/kivo_sdk.h"
#include "sdk/facade/sdk_types.h"
#include "sdk/foundation/backend/auth_requests.h"
#include "sdk/foundation/backend/server_const.h"
#include "sdk/foundation/cdn/cdn_loader.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/logging/log.h"
#include "sdk/foundation/runtime/kivo_sdk_callback.h"
#include "tests/fuzz/targets.h"

namespace Kivo::Fuzz {
namespace {

constexpr std::string_view Settings = R"({
    "VXMSetting": {"appID": "fuzz"}, "AdjustSetting": {"androidAppToken": "token"},
    "ADSetting": {"Android_Banner_ID": "b", "Android_Interstitial_ID": "i", "Android_Rewarded_ID": "r"}})";

/// An app with all stand-ins, whose back end refuses every connection.
class Game {
public:
    explicit Game(const std::filesystem::path& folder)
        : _app({.dataFolder = folder / "data",
                .resourcesFolder = folder,
                .clock = _clock,
                .logOutput = [](LogType, std::string_view) {}}) {
        Files::Write(folder / "KivoSettings.json", Settings);
        DeviceProfile::Instance().Load(R"({"device": {"id": "device-secret"}})");
        InstallStandIns();
        RegisterSdkTypes();
        // Nothing is expected to listen on port 1, so requests fail fast and no answer from
        // outside mixes with the input.
        ServerConst::SetApiHost("127.0.0.1:1");
        Log::SetLogLevel(LogLevel::Max);
        Log::SetLogFile(false);
    }

    void Start(const ValueMap& remoteValues) {
        KivoSDK::Init(KivoSDKInitConfig::Builder()
                          .SetAutoRecordFinishedLevels(true)
                          .SetDefaultRemoteData(remoteValues)
                          .Build());
        // Four frames of a quarter second give start-up one second of game time, and it must
        // finish within that whatever the remote values hold.
        Frames(4);
        Require(KivoSDK::IsServiceReady(), "start-up reaches its end");
    }

    // Two seconds pass before the level ends and the ad is shown, and one more lets their effects
    // run.
    void Play() {
        Frames(8);
        KivoSDK::LogLevelEnd(1);
        KivoSDK::ShowRewardAd();
        Frames(4);
    }

private:
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            _clock->Advance(Seconds(0.25));
            _app.Tick();
        }
    }

    // The clock is declared before the app because members are initialised in this order, and the
    // app's options take the clock.
    std::shared_ptr<ManualClock> _clock = std::make_shared<ManualClock>();
    App _app;
};

// These values are well formed and switch on the keywords and the error log, so that the input of
// the targets that use them also reaches that code.
const ValueMap KeywordsOn = {
    {"kivo_services", R"({"parameters": {"enable_keywords": true}})"},
    {"keywords_config", R"({"enable": true})"},
    {"kivo_analytics_exp", R"({"experiments": [{"groupId": "B", "baseUrl": "b", "enableErrorLog": true}]})"}};

/// Hands an answer to a request as its transfer does.
struct Answering : RequestBase {
    static bool Digest(RequestBase&& request, const std::string& answer) {
        // The member is named through Answering because a derived class may form a pointer to a
        // protected member of its base only in that way. The pointer then applies to any request.
        return (request.*&Answering::RequestSuccessCallBack)(answer);
    }
};

} // namespace

void FuzzServicesConfig(const std::string& input, const std::filesystem::path& folder) {
    Game game(folder);
    ValueMap values;
    // The same input goes under four names that the SDK reads itself and under "other", which only
    // the typed getters below ask for.
    for (const char* key :
         {"kivo_services", "keywords_config", "kivo_analytics_exp", "cdn_config", "other"}) {
        values.Set(key, input);
    }
    game.Start(values);
    game.Play();
    KivoSDK::GetRemoteInt("other");
    KivoSDK::GetRemoteFloat("other");
    KivoSDK::GetRemoteBool("other");
    CDNLoader::Create();
}

void FuzzPluginMessage(const std::string& input, const std::filesystem::path& folder) {
    Game game(folder);
    DeviceProfile::Instance().Set("consent", "requestGDPR", "silent");
    game.Start(KeywordsOn);
    Scene::SendMessage(std::string(KivoSDKCallback::ObjectName), std::string(KivoSDKCallback::MethodName),
                       input);
    game.Play();
}

void FuzzBackendAnswer(const std::string& input, const std::filesystem::path& folder) {
    // Start is not called: the requests only need the app and its empty storage. No user is stored
    // at first, so the check holds in both directions.
    const Game game(folder);
    const bool isLoggedIn = Answering::Digest(AuthUserRequest(), input);
    Require(isLoggedIn == !VXMConfig::VXM_UID().empty(), "a login stores a user exactly when it succeeds");
    const bool isRenewed = Answering::Digest(RefreshTokenRequest(), input);
    Require(isRenewed == !VXMConfig::VXM_AUTH_TOKEN().empty(),
            "a renewal stores a token exactly when it succeeds");
    Answering::Digest(RefreshFirebaseTokenRequest(), input);
}

void FuzzSavedRecord(const std::string& input, const std::filesystem::path& folder) {
    Game game(folder);
    // The records have to be written before Start, because the SDK loads them while it starts.
    for (const char* key :
         {"AdsModel", "com.kivo.sdk.model.save", "comr.kivo.remote.model.save", "kivo_network_monitor_data",
          "VXM_UID", "VXM_UID_INT", "USER_CREATED_TIMESTAMP", "FIRST_OPEN_TIME", "FirstInstallDate",
          "DmaResult", "LocalExperimentGroupId", "SavedNotiPermStatus"}) {
        Preferences::Instance().SetString(key, input);
    }
    for (const char* key : {"VXM_AUTH_TOKEN_TIME", "VXM_FIREBASE_TOKEN_TIME", "RadsRewardCount"}) {
        // These keys hold integers, so they get the number that the input spells, or 0 when it
        // spells none.
        Preferences::Instance().SetInt(key, Text::Parse<std::int32_t>(input).value_or(0));
    }
    KivoSDK::RegisterRemoteConfig("bonus", "{}");
    game.Start(KeywordsOn);
    game.Play();
}

void FuzzHindi(const std::string& input, const std::filesystem::path& /*folder*/) {
    // The result is dropped, since raw bytes only have to get through without a crash.
    HindiCorrector::GetCorrectedHindiText(input);

    // Random bytes are seldom Devanagari, so each one also picks a character of that block.
    std::u32string letters;
    for (const unsigned char byte : input) {
        // The low 128 byte values cover the Devanagari block from U+0900 to U+097F, and the rest
        // give ASCII. 0x4D becomes the virama U+094D, and 0xA0 becomes a blank.
        letters += byte < 0x80 ? U'\u0900' + byte : byte - 0x80U;
    }
    const std::string converted = HindiCorrector::GetCorrectedHindiText(Text::FromCodePoints(letters));
    Require(converted.find("\u094D") == converted.npos, "no virama is left unconverted");
}

} // namespace Kivo::Fuzz
