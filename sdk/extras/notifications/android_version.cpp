/*
 * Reads the SDK level through the Java bridge and turns a standard exception into a logged error
 * and an empty result.
 */
#include "sdk/extras/notifications/android_version.h"

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/services/android_bridge.h"

namespace Kivo {

std::optional<std::int32_t> ReadAndroidSdkVersion() {
    try {
        // Java's binary name for a nested class has a dollar sign: VERSION sits inside Build.
        const auto versionClass = Services::Get<IAndroidBridge>().FindClass("android.os.Build$VERSION");
        const auto version = versionClass->GetStatic("SDK_INT").As<std::int32_t>();
        Debug::LogWarning(Format("[SDK] --- Android SDK Version:{0}", version));
        return version;
    } catch (const std::exception& error) {
        Debug::LogError(DescribeException(error));
        return std::nullopt;
    }
}

} // namespace Kivo
