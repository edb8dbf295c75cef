/*
 * Reports the revenue of a paid ad and adds it to two separately saved milestone sums, each of
 * which is sent and reset once it reaches its target.
 */
#include <cmath>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "sdk/ads/service/ad_service_base.h"
#include "sdk/analytics/adjust_service.h"
#include "sdk/analytics/analytics.h"

namespace Kivo {

void ADServiceCore::ReportAdsRevenue(const AdParams& data) {
    Analytics::ADImpression(data.ToAdImpressionData());
    AdjustService::Instance().TrackADRevenue(data.value, data.currency, data.adSource, data.adUnitId,
                                             data.networkPlacement);
    // A NaN would turn the saved sums into NaN, which is never >= a target, so they would not be
    // reset again. A positive infinity would reach any finite target at once.
    if (!std::isfinite(data.value)) {
        Debug::LogError(Format("{0} The revenue {1} is left out of the milestones", Tag, data.value));
        return;
    }
    AddAdsTch001Revenue(data.value);
    AddAdsTch02Revenue(data.value);
}

void ADServiceCore::AddAdsTch001Revenue(double revenue) {
    const double sum = TchAD001RevValue() + revenue;
    Model().SetTchAD001RevValue(sum);
    if (sum >= Analytics::Tch001TargetValue()) {
        Debug::Log(Format("{0} --- [Tch] call <tch_ad_rev_roas_001> with value: {1}", Tag, sum));
        Analytics::Tch001ADRev(sum);
        // The whole sum was sent, so nothing carries over: with a target of 0.10, 0.08 saved plus
        // 0.05 paid sends 0.13 and leaves 0.
        Model().SetTchAD001RevValue(0);
    }
}

void ADServiceCore::AddAdsTch02Revenue(double revenue) {
    // While the event is off, revenue is not added and the saved sum stays as it was.
    if (!Analytics::EnableTch02Event()) {
        return;
    }
    const double sum = TchAD02RevValue() + revenue;
    Model().SetTchAD02RevValue(sum);
    if (sum >= Analytics::TCH_02_VALUE) {
        Debug::Log(Format("{0} --- [Tch] call <tch_ad_rev_roas_02> with value: {1}", Tag, sum));
        Analytics::Tch02ADRev(sum);
        Model().SetTchAD02RevValue(0);
    }
}

} // namespace Kivo
