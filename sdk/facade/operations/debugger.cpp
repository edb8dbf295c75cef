/*
 * Builds the debug panel on first use and opens it on request. The first call of Debugger() fills
 * in the rows and tells listeners that the panel is displayed; later calls return the pointer kept
 * in the shared state. The show methods act only when the service is ready, while
 * StartAndroidDebugCmds opens the ad status page if a system property matches the bundle id.
 */
#include <algorithm>
#include <utility>

#include "platform/engine/core/app.h"
#include "platform/engine/core/device.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "sdk/facade/android_system_properties_helper.h"
#include "sdk/facade/kivo_sdk_state.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo {
namespace {

/// The system property that opens the ad status monitor when it holds the app's bundle id.
constexpr const char* K_CMD_NAME_DEBUGGER = "kivosdk.quorl.dbg";

struct IdentityRow {
    std::string_view uri;
    std::string value;
    bool secret = false;
};

// Works on code points, so a multi-byte character is not cut in half. Raising the size to at least
// 4 before subtracting keeps the unsigned result from wrapping: 6 characters start at index 2,
// while 3 start at 0 and are returned whole.
std::string LastCharacters(std::string_view secret) {
    constexpr std::size_t Shown = 4;
    const std::u32string characters = Text::ToCodePoints(secret);
    return Text::FromCodePoints(characters.substr(std::max(characters.size(), Shown) - Shown));
}

void AddIdentityRow(KivoDebugger& debugger, const IdentityRow& row) {
    if (row.secret && !row.value.empty()) {
        // The row shows a shortened value, but the button copies the whole one. The lambda owns
        // its copy because the row is gone by the time the button is pressed.
        debugger.AddOption(row.uri, "..." + LastCharacters(row.value))
            ->AddButton(std::string(OptionLayoutExtension::CopyCaption),
                        [whole = row.value] { Device::SetClipboard(whole); });
    } else {
        OptionLayoutExtension::AddCopyButton(
            debugger.AddOption(row.uri, row.value.empty() ? "NULL" : row.value));
    }
}

/// Without a settings asset, the rows that show its fields are blank.
KivoSettings ShownSettings() {
    const KivoSettings* settings = KivoSettings::Instance();
    return settings ? *settings : KivoSettings{.ProductName = "", .GameIdentifier = ""};
}

} // namespace

KivoDebugger& KivoSDK::Debugger() {
    KivoDebugger*& debugger = Shared()._debugger;
    if (!debugger) {
        // The pointer must be set before InitDebuggerLayout, which calls Debugger() itself;
        // otherwise that call would find it null and recurse without end.
        debugger = &KivoDebugger::Instance();
        InitDebuggerLayout();
    }
    return *debugger;
}

bool KivoSDK::ShowDebugger() {
    if (IsServiceReady()) {
        Debugger().ShowPage("");
    }
    return IsServiceReady();
}

// Writes the out pointer in both cases, so a failed call leaves null and not a stale value.
bool KivoSDK::ShowDebuggerWithData(KivoDebugger*& debugger) {
    debugger = ShowDebugger() ? &KivoDebugger::Instance() : nullptr;
    return debugger != nullptr;
}

bool KivoSDK::ShowAdStatus() {
    if (IsServiceReady()) {
        Debugger().ShowAdStatus();
    }
    return IsServiceReady();
}

std::shared_ptr<OptionLayout> KivoSDK::AddOption(std::string_view uri, std::string content,
                                                 Action clickHandler) {
    return Debugger().AddOption(uri, std::move(content), std::move(clickHandler));
}

void KivoSDK::InitDebuggerLayout() {
    // Within these methods the bare names KivoSettings and KivoAppVersion find the KivoSDK
    // functions, so the types need the Kivo:: prefix.
    const Kivo::KivoSettings settings = ShownSettings();
    const Kivo::KivoAppVersion build = Kivo::KivoAppVersion::Load();
    const IdentityRow identities[] = {
        {.uri = "Info/Uid", .value = UID()},
        {.uri = "Info/Device ID", .value = DeviceId(), .secret = true},
        {.uri = "Info/Push Token", .value = PushToken(), .secret = true},
        {.uri = "Info/Auth Token", .value = AuthToken(), .secret = true},
        {.uri = "Info/Firebase Id", .value = FirebaseId()},
        {.uri = "Info/Adjust Id", .value = AdjustId()},
        {.uri = "Info/IDFA", .value = IDFA()},
        {.uri = "Info/GSADID", .value = GSADID()},
    };

    KivoDebugger& debugger = Debugger();
    debugger.AddOption("Info/Kivo SDK", std::string(Version));
    debugger.AddOption("Info/Quorl Version", std::string(App::EngineVersion));
    debugger.AddOption("Info/Name", settings.ProductName);
    debugger.AddOption("Info/Bundle Id", settings.GameIdentifier);
    debugger.AddOption("Info/Version", Format("{0}  ({1})", build.version, build.code));
    for (const IdentityRow& row : identities) {
        AddIdentityRow(debugger, row);
    }
    debugger.AddOption("Info/Debug Mode", IsDebugMode() ? "true" : "false");
    debugger.AddOption("Info/Screen size", Format("{0} x {1}", Screen::Width(), Screen::Height()));
    debugger.AddOption("Ads/Show Ads Debug Panel", "", ShowMaxDebugPanel);
    debugger.AddOption("Ads/Banner Id", settings.ADSetting.Android_Banner_ID);
    debugger.AddOption("Ads/Interstitial Id", settings.ADSetting.Android_Interstitial_ID);
    debugger.AddOption("Ads/Rewarded Id", settings.ADSetting.Android_Rewarded_ID);

    // Removing the handler before adding it keeps it subscribed once at most, so one closing is
    // reported once.
    KivoDebugger::OnClosed() -= OnDebuggerClosed;
    KivoDebugger::OnClosed() += OnDebuggerClosed;
    Callbacks::SDK::InvokeOnDebuggerDisplayed(true);
}

void KivoSDK::OnDebuggerClosed() {
    KivoDebugger::OnClosed() -= OnDebuggerClosed;
    Callbacks::SDK::InvokeOnDebuggerDisplayed(false);
}

void KivoSDK::StartAndroidDebugCmds() {
    const std::string bundleId = Shared()._appBundleId.value_or("");
    // Without this check an empty property value would equal an empty bundle id and open the
    // panel.
    if (bundleId.empty()) {
        Debug::LogError("--- App Bundle Id is empty, please set it first. ---");
    } else if (AndroidSystemPropertiesHelper::Get(K_CMD_NAME_DEBUGGER) == bundleId) {
        Debugger().ShowAdStatus();
    }
}

} // namespace Kivo
