#pragma once

#include <string>

#include "platform/engine/core/device.h"
#include "platform/engine/scene/scene_object.h"

namespace Kivo {

/// The bar above an embedded page. Its done button closes the view and destroys its scene object.
class IWebViewToolbar {
public:
    virtual ~IWebViewToolbar() = default;

    virtual void ShowNavigationButtons() = 0;
    virtual void SetDoneButtonText(const std::string& text) = 0;
    virtual void Show() = 0;
};

/// The side that a view slides in from.
enum class WebViewEdge { None, Top, Left, Bottom, Right };

/// A web page laid over the game. It starts hidden. Main thread.
class WebView : public Component {
public:
    virtual void SetFrame(const Rect& frame) = 0;
    virtual void SetUserInteractionEnabled(bool enabled) = 0;
    virtual IWebViewToolbar& EmbeddedToolbar() = 0;

    /// The view encodes the address, and has no read access to any folder.
    virtual void Load(const std::string& url) = 0;
    virtual void Show(bool fade, WebViewEdge edge, Seconds duration) = 0;

    /// Raised with the status code and the address after every page load, also a failed one.
    Event<int, const std::string&> PageFinished;
};

/// The device's embedded browser. Main thread.
class IWebViews {
public:
    virtual ~IWebViews() = default;
    virtual Ref<WebView> AddWebView(SceneObject& object) = 0;
};

} // namespace Kivo
