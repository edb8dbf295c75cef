/*
 * Opens a page in a newly created web view, with a toolbar if wanted, and shows it at once or when
 * loading ends. The view sits on its own persistent scene object.
 */
#include "sdk/extras/webview/kivo_webview.h"

#include <algorithm>

#include "platform/engine/core/log.h"
#include "platform/services/services.h"

namespace Kivo {

void KivoWebview::OpenPage(const std::string& url, bool showToolbar, bool waitForReady, bool fadeIn) {
    Debug::Log("---- Kivo Open Url: " + url);
    const Ref<WebView> view = CreateWebView();
    if (showToolbar) {
        IWebViewToolbar& toolbar = view->EmbeddedToolbar();
        toolbar.ShowNavigationButtons();
        toolbar.SetDoneButtonText(" X ");
        toolbar.Show();
    }
    view->Load(url);

    // Holds its own copies of the view reference and the flag, since it can run long after
    // OpenPage has returned.
    const auto show = [view, fadeIn] { view->Show(fadeIn, WebViewEdge::None, WindowFadeDuration); };
    if (waitForReady) {
        view->PageFinished += [show](int /*statusCode*/, const std::string& /*url*/) { show(); };
    } else {
        show();
    }
}

Ref<WebView> KivoWebview::CreateWebView() {
    IWebViews& webViews = Services::Get<IWebViews>();
    const Ref<SceneObject> object = SceneObject::Create("kivo_webview");
    object->MarkPersistent();
    const Ref<WebView> view = webViews.AddWebView(*object);

    const Rect safeArea = Screen::SafeArea();
    // A screen of 1080 by 2400 with a safe area of 1080 by 2300 gives the offsets 0 and 100. The
    // lower bound keeps them from turning negative.
    view->SetFrame({std::max(static_cast<float>(Screen::Width()) - safeArea.width, 0.0F),
                    std::max(static_cast<float>(Screen::Height()) - safeArea.height, 0.0F), safeArea.width,
                    safeArea.height});
    view->SetUserInteractionEnabled(true);
    return view;
}

} // namespace Kivo
