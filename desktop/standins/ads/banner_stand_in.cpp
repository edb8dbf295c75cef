/*
 * Plays the life of one banner: loads answer a frame later, a loop asks for new ads, and the
 * screen is redrawn after each change. Loading and visibility are independent, and an ad appears
 * once both are there. Redrawing is also what triggers the payment for a new ad.
 */
#include "desktop/standins/ads/banner_stand_in.h"

#include <utility>

#include "desktop/standins/ads/placeholders.h"

namespace Kivo {

BannerStandIn::BannerStandIn(std::string unit, BannerPosition position, const AdCallbacks& callbacks)
    : _unit(std::move(unit)), _position(position), _callbacks(callbacks) {
    SetAutoRefresh(true);
}

void BannerStandIn::Load() {
    Tasks::Start(AnswerLoad());
}

void BannerStandIn::SetVisible(bool visible) {
    _visible = visible;
    UpdateScreen();
}

void BannerStandIn::SetAutoRefresh(bool on) {
    if (!on) {
        _refresh.Stop();
        _refresh = {};
    } else if (!_refresh.IsRunning()) {
        // Starts a loop only when none runs, so turning refresh on twice does not double the
        // loads.
        _refresh = Tasks::Start(Refresh());
    }
}

void BannerStandIn::SetBackground(Color color) {
    _background = color;
    UpdateScreen();
}

Task BannerStandIn::AnswerLoad() {
    co_await NextFrame();
    _source.AnswerLoad(_unit, _callbacks, [this] {
        _hasAd = true;
        _adIsUnpaid = true;
        UpdateScreen();
    });
}

Task BannerStandIn::Refresh() {
    while (true) {
        // The wait comes before the load, so the first ad needs a separate call of Load. The
        // interval is read anew each round.
        co_await WaitForRealSeconds(Seconds(_source.NumberSetting("bannerRefreshSeconds", 30)));
        Load();
    }
}

Task BannerStandIn::ReportImpression() {
    co_await NextFrame();
    AdSource::Raise(_callbacks.RevenuePaid, _unit, _source.Ad(_unit));
    if (_source.FlagSetting("click", false)) {
        Click();
    }
}

void BannerStandIn::UpdateScreen() {
    if (_placeholder) {
        _placeholder->Destroy();
    }
    if (!_visible || !_hasAd) {
        return;
    }
    // Clearing the flag here makes hiding and showing the same ad pay once. Two loads while hidden
    // also pay once, as they set the same flag.
    if (std::exchange(_adIsUnpaid, false)) {
        Tasks::Start(ReportImpression());
    }
    if (Placeholders::CanShow()) {
        _placeholder = Placeholders::ShowBanner(_position, _background, [this] { Click(); });
    }
}

void BannerStandIn::Click() const {
    AdSource::Raise(_callbacks.Clicked, _unit, _source.Ad(_unit));
}

} // namespace Kivo
