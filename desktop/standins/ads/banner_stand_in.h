#pragma once

#include <string>

#include "desktop/standins/ads/ad_source.h"
#include "platform/engine/scene/scene_object.h"

namespace Kivo {

/// One banner of the mediation stand-in. It loads when it is made and at each refresh, and each loaded ad
/// pays once, when it is first on screen. It must outlive the app's tasks.
class BannerStandIn {
public:
    BannerStandIn(std::string unit, BannerPosition position, const AdCallbacks& callbacks);
    BannerStandIn(const BannerStandIn&) = delete;
    BannerStandIn& operator=(const BannerStandIn&) = delete;

    void Load();
    void SetVisible(bool visible);
    void SetAutoRefresh(bool on);
    void SetBackground(Color color);

private:
    Task AnswerLoad();
    Task Refresh();
    Task ReportImpression();
    void UpdateScreen();
    void Click() const;

    AdSource _source{"BANNER", "loadBanner"};
    std::string _unit;
    BannerPosition _position;
    const AdCallbacks& _callbacks;
    Color _background;
    bool _visible = false;
    bool _hasAd = false;
    bool _adIsUnpaid = false;
    TaskHandle _refresh;
    Ref<SceneObject> _placeholder;
};

} // namespace Kivo
