#pragma once

#include <string>
#include <string_view>

namespace Kivo {

/// Test loads of Moloco's ad units (see DebugAdLoads).
class MolocoTestAPI {
public:
    static void LoadDebugBanner(const std::string& bannerId);
    static void LoadDebugIV(const std::string& unitId);
    static void LoadDebugRV(const std::string& unitId);

    /// These loads tell their progress in the log only.
    static void ShowToast(std::string_view /*msg*/) {}
};

} // namespace Kivo
