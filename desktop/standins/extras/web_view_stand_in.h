#pragma once

#include "platform/services/web_view.h"

namespace Kivo {

/// Stand-in for the embedded browser. It fetches nothing: with a display, a view that is shown is a
/// placeholder with the address and the toolbar's done button.
///
/// Settings under "webView": the reply "load", which decides how the page finishes.
class WebViewsStandIn final : public IWebViews {
public:
    Ref<WebView> AddWebView(SceneObject& object) override;
};

} // namespace Kivo
