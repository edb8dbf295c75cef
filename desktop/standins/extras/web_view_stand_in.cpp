#include "desktop/standins/extras/web_view_stand_in.h"

#include "desktop/standins/placeholder.h"
#include "desktop/standins/stand_in.h"
#include "platform/services/display.h"
#include "platform/services/services.h"

namespace Kivo {

namespace {

class ToolbarStandIn final : public StandIn, public IWebViewToolbar {
public:
    ToolbarStandIn() : StandIn("webView") {}

    void ShowNavigationButtons() override { Record("showNavigationButtons"); }

    void SetDoneButtonText(const std::string& text) override {
        Record("setDoneButtonText", {{"text", text}});
        doneText = text;
    }

    void Show() override {
        Record("showToolbar");
        shown = true;
    }

    std::string doneText = "Done";
    bool shown = false;
};

class WebViewStandIn final : public WebView, private StandIn {
public:
    WebViewStandIn() : StandIn("webView") {}

    void SetFrame(const Rect& frame) override {
        Record("setFrame",
               {{"x", frame.x}, {"y", frame.y}, {"width", frame.width}, {"height", frame.height}});
        _frame = frame;
    }

    void SetUserInteractionEnabled(bool enabled) override {
        Record("setUserInteractionEnabled", {{"enabled", enabled}});
    }

    IWebViewToolbar& EmbeddedToolbar() override { return _toolbar; }

    void Load(const std::string& url) override {
        Record("load", {{"url", url}});
        _url = url;
        if (const Reply reply = ReplyTo("load"); reply != Reply::Silent) {
            StartTask(FinishPage(reply == Reply::Ok ? 200 : 404, url));
        }
    }

    void Show(bool fade, WebViewEdge edge, Seconds duration) override {
        Record("show",
               {{"fade", fade}, {"edge", static_cast<std::int32_t>(edge)}, {"seconds", duration.count()}});
        if (_placeholder || !Services::Find<IDisplay>()) {
            return;
        }
        std::vector<PlaceholderButton> buttons;
        if (_toolbar.shown) {
            buttons.push_back({_toolbar.doneText, [object = Owner()] { object->Destroy(); }});
        }
        _placeholder = ShowPlaceholder("WebViewPlaceholder", "Web view (stand-in)\n" + _url, buttons, _frame);
        _placeholder->SetParent(Owner());
    }

private:
    Task FinishPage(int statusCode, std::string url) {
        co_await NextFrame();
        PageFinished.Invoke(statusCode, url);
    }

    ToolbarStandIn _toolbar;
    std::optional<Rect> _frame;
    std::string _url;
    Ref<SceneObject> _placeholder;
};

} // namespace

Ref<WebView> WebViewsStandIn::AddWebView(SceneObject& object) {
    return object.AddComponent<WebViewStandIn>();
}

} // namespace Kivo
