#include "desktop/standins/install.h"

#include <array>
#include <memory>
#include <random>

#include "desktop/standins/ads/bidder_stand_ins.h"
#include "desktop/standins/ads/consent_stand_in.h"
#include "desktop/standins/ads/mediation_stand_in.h"
#include "desktop/standins/analytics/adjust_stand_in.h"
#include "desktop/standins/analytics/analytics_plugin_stand_in.h"
#include "desktop/standins/android_stand_in.h"
#include "desktop/standins/device_info_stand_in.h"
#include "desktop/standins/extras/notifications_stand_in.h"
#include "desktop/standins/extras/review_stand_in.h"
#include "desktop/standins/extras/web_view_stand_in.h"
#include "desktop/standins/facebook_stand_in.h"
#include "desktop/standins/firebase/analytics_stand_in.h"
#include "desktop/standins/firebase/auth_stand_in.h"
#include "desktop/standins/firebase/crashlytics_stand_in.h"
#include "desktop/standins/firebase/dependencies_stand_in.h"
#include "desktop/standins/firebase/firestore_stand_in.h"
#include "desktop/standins/firebase/messaging_stand_in.h"
#include "desktop/standins/firebase/remote_config_stand_in.h"
#include "desktop/standins/stand_in.h"
#include "platform/engine/core/app.h"
#include "platform/engine/core/device.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/text.h"
#include "platform/services/services.h"

namespace Kivo {
namespace {

/// A phone's identifier outlives the app's preferences, so this one has a file of its own.
std::string KeptIdentifier() {
    const std::filesystem::path file = App::Options().dataFolder / "standins" / "device_id";
    std::array<unsigned char, 16> bytes{};
    std::random_device random;
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(random());
    }
    std::string identifier = Text::ToHex(bytes);
    RunLogged([&] {
        if (const auto kept = Files::Read(file); kept && !kept->empty()) {
            identifier = *kept;
        } else {
            // Whole or not at all: an empty or cut file would give the next start another identifier.
            Files::WriteAtomically(file, identifier);
        }
    });
    return identifier;
}

void InstallDeviceFacts() {
    const StandIn device("device");
    const std::string identifier = device.TextSetting("id");
    Device::SetFacts({
        .uniqueIdentifier = identifier.empty() ? KeptIdentifier() : identifier,
        .model = device.TextSetting("model", "Stand-in Phone"),
        .operatingSystem = device.TextSetting("os", "Android 14 (stand-in)"),
        .region = device.TextSetting("region", "US"),
    });
    const std::string network = device.TextSetting("network", "wifi");
    Device::SetReachability(network == "none"     ? NetworkReachability::NotReachable
                            : network == "mobile" ? NetworkReachability::CarrierData
                                                  : NetworkReachability::LocalNetwork);
}

} // namespace

void InstallStandIns() {
    InstallDeviceFacts();

    const auto bridge = std::make_shared<AndroidBridgeStandIn>();
    Services::Provide<IAndroidBridge>(bridge);
    bridge->AddClass(DeviceInfoStandIn::ClassName, std::make_shared<DeviceInfoStandIn>());

    Services::Provide<IFirebaseDependencies>(std::make_shared<FirebaseDependenciesStandIn>());
    Services::Provide<IFirebaseAnalytics>(std::make_shared<FirebaseAnalyticsStandIn>());
    Services::Provide<ICrashlytics>(std::make_shared<CrashlyticsStandIn>());
    Services::Provide<IFirebaseAuth>(std::make_shared<FirebaseAuthStandIn>());
    Services::Provide<IFirebaseMessaging>(std::make_shared<FirebaseMessagingStandIn>());
    Services::Provide<IFirestore>(std::make_shared<FirestoreStandIn>());
    Services::Provide<IFacebook>(std::make_shared<FacebookStandIn>());
    Services::Provide<IFirebaseRemoteConfig>(std::make_shared<RemoteConfigStandIn>());

    const auto notifications = std::make_shared<NotificationsStandIn>();
    Services::Provide<INotificationCenter>(notifications);
    Services::Provide<IPermissions>(notifications);
    Services::Provide<IInAppReview>(std::make_shared<ReviewStandIn>());
    Services::Provide<IWebViews>(std::make_shared<WebViewsStandIn>());

    bridge->AddClass(ConsentStandIn::ClassName, std::make_shared<ConsentStandIn>());
    Services::Provide<IMediation>(std::make_shared<MediationStandIn>());
    Services::Provide<IAmazonAds>(std::make_shared<AmazonAdsStandIn>());
    Services::Provide<IOpenWrap>(std::make_shared<OpenWrapStandIn>());

    Services::Provide<IAdjust>(std::make_shared<AdjustStandIn>());
    bridge->AddClass(std::string(AnalyticsPluginStandIn::ClassName),
                     std::make_shared<AnalyticsPluginStandIn>());
}

} // namespace Kivo
