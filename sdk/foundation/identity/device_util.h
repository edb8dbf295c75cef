#pragma once

#include <cstdint>
#include <string_view>

namespace Kivo {

/// The publisher's device-information plug-in. An error of the plug-in is logged, never thrown. Main thread.
class DeviceUtil {
public:
    /// Fills the device facts of VXMConfig, asking the plug-in until it has once given them all.
    /// Returns whether they are known.
    static bool GetDeviceInfo();
    static bool IsGetDeviceInfoSuccess();

    /// Does nothing before the first GetDeviceInfo.
    static void ShowToast(std::string_view content);
    /// The API level; 0 before the first GetDeviceInfo.
    static std::int32_t GetAndroidOSVersionInt();

    // No effect on Android.
    static void SetiOSBadge() {}
    static void Save2AppGroup() {}
    static void ClerBadge() {}

private:
    static void GetAndroidDeviceInfo();
};

} // namespace Kivo
