/*
 * Serves app-level facts and actions: store and legal links, version, CDN host, two model
 * counters, data wiping, web pages and rating. The link getters turn a missing settings asset into
 * an empty string, which OpenLink then reports instead of opening a page. The version is loaded
 * once and kept in the shared state, so the version getters agree with each other.
 */
#include "platform/engine/data/preferences.h"
#include "sdk/extras/notifications/android_version.h"
#include "sdk/extras/rating/kivo_rating.h"
#include "sdk/extras/webview/kivo_webview.h"
#include "sdk/facade/facade_log.h"
#include "sdk/facade/kivo_sdk_model.h"
#include "sdk/facade/kivo_sdk_state.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo {

namespace {

void OpenLink(const std::string& url, std::string_view errorWhenEmpty) {
    if (url.empty()) {
        Facade::LogE(errorWhenEmpty);
    } else {
        KivoSDK::OpenURL(url);
    }
}

} // namespace

std::string KivoSDK::SupportEmail() {
    return KivoSettings() ? KivoSettings()->SupportEmail : "";
}

std::string KivoSDK::StoreUrl() {
    return KivoSettings() ? KivoSettings()->AndroidStoreUrl : "";
}

std::string KivoSDK::PrivacyUrl() {
    return KivoSettings() ? KivoSettings()->PriacyUrl : "";
}

std::string KivoSDK::TermsUrl() {
    return KivoSettings() ? KivoSettings()->TermsUrl : "";
}

// Loads the version on first use and returns a reference into the shared state, so a caller must
// not keep it longer than that state holds the value.
const KivoAppVersion& KivoSDK::KivoAppVersion() {
    auto& version = Shared()._appVersion;
    if (!version) {
        version = Kivo::KivoAppVersion::Load();
    }
    return *version;
}

std::string KivoSDK::AppVersion() {
    return KivoAppVersion().version;
}

std::string KivoSDK::AppVersionCode() {
    return KivoAppVersion().code;
}

std::string KivoSDK::AppVersionString() {
    return KivoAppVersion().ToString();
}

std::string KivoSDK::CdnHost() {
    const auto& config = Shared()._appServicesConfig;
    return config ? config->CdnHost() : "";
}

std::optional<std::string> KivoSDK::AppBundleId() {
    return Shared()._appBundleId;
}

// Gives 0 when the system version can't be read, so a check such as "at least 33" fails instead of
// passing.
std::int32_t KivoSDK::GetAndroidSystemVersion() {
    return ReadAndroidSdkVersion().value_or(0);
}

std::int32_t KivoSDK::BLevel() {
    return Model().BLevel();
}

void KivoSDK::SetBLevel(std::int32_t value) {
    Model().SetBLevel(value);
}

std::int32_t KivoSDK::BPlay() {
    return Model().BPlay();
}

void KivoSDK::SetBPlay(std::int32_t value) {
    Model().SetBPlay(value);
}

// Clears the model first, then the stored preferences, and flushes the deletion. DeleteAll gets no
// key or prefix, so it is not limited to the SDK's own entries.
void KivoSDK::ClearData() {
    Model().ClearData();
    Preferences::Instance().DeleteAll();
    Preferences::Instance().Flush();
}

void KivoSDK::OpenURL(const std::string& url) {
    KivoWebview::OpenPage(url, true, true, true);
}

void KivoSDK::OpenPrivacyPage() {
    OpenLink(PrivacyUrl(), "PrivacyUrl is null");
}

void KivoSDK::OpenTermsPage() {
    OpenLink(TermsUrl(), "TermsUrl is null");
}

void KivoSDK::ShowRating() {
    KivoRating::ShowRating();
}

void KivoSDK::SetEmailFeedback(std::string_view email, std::string_view subject, std::string_view body) {
    KivoRating::SetEmailFeedback(email, subject, body);
}

} // namespace Kivo
