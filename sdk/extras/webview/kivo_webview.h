#pragma once

#include <string>
#include <string_view>

#include "platform/services/web_view.h"

namespace Kivo {

/// Opens web pages above the game. Main thread. Its operations throw when the device has no web view.
class KivoWebview {
public:
    static constexpr std::string_view Version = "0.0.2";
    static constexpr Seconds WindowFadeDuration{0.35};

    /// Each call makes a view of its own, which only the toolbar's done button closes. With `waitForReady`
    /// it appears when the page has finished loading, or has failed to.
    static void OpenPage(const std::string& url, bool showToolbar = true, bool waitForReady = true,
                         bool fadeIn = true);

    /// A hidden view of the size of the safe area, on a new persistent scene object.
    static Ref<WebView> CreateWebView();
};

} // namespace Kivo
