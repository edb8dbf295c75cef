#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/object.h"
#include "platform/engine/data/json.h"

namespace Kivo {

class AdsModelStorage;

/// The ad service's saved state. Every setter asks the storage for a save. Main thread.
class AdsModel {
public:
    /// The saved model, linked to its storage. A fresh one when nothing is saved or, with an error line,
    /// the saved text is unreadable.
    static std::shared_ptr<AdsModel> Create();

    std::int32_t RadsRewardCount() const { return _radsRewardCount; }
    void SetRadsRewardCount(std::int32_t count);

    /// Ad revenue gathered toward the first milestone.
    double TchAD001RevValue() const { return _tchAd001Value; }
    void SetTchAD001RevValue(double sum);

    /// Ad revenue gathered toward the second milestone.
    double TchAD02RevValue() const { return _tchAd02Value; }
    void SetTchAD02RevValue(double sum);

    bool BuyNoAds() const { return _buyNoAds; }
    void SetBuyNoAds(bool value);

    std::string ToJson() const;
    friend void ReadJson(const Json& json, AdsModel& model);

private:
    friend class AdsModelStorage;

    void Save() const;

    Ref<AdsModelStorage> _storage;
    std::int32_t _radsRewardCount = 0;
    double _tchAd001Value = 0;
    double _tchAd02Value = 0;
    bool _buyNoAds = false;
};

} // namespace Kivo
