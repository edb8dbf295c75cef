/*
 * Holds the ad state in memory and passes each change on to the storage, which decides when to
 * write it. The names in ToJson and ReadJson form the saved format and must match, or a saved
 * value would not be read back.
 */
#include "sdk/ads/model/ads_model.h"

#include "platform/engine/data/value.h"
#include "sdk/ads/model/ads_model_storage.h"

namespace Kivo {

std::shared_ptr<AdsModel> AdsModel::Create() {
    return AdsModelStorage::Create();
}

void AdsModel::SetRadsRewardCount(std::int32_t count) {
    _radsRewardCount = count;
    Save();
}

void AdsModel::SetTchAD001RevValue(double sum) {
    _tchAd001Value = sum;
    Save();
}

void AdsModel::SetTchAD02RevValue(double sum) {
    _tchAd02Value = sum;
    Save();
}

void AdsModel::SetBuyNoAds(bool value) {
    _buyNoAds = value;
    Save();
}

void AdsModel::Save() const {
    // A model that has no storage yet changes in memory only.
    if (_storage) {
        _storage->Save();
    }
}

std::string AdsModel::ToJson() const {
    const ValueMap fields{
        {"radsRewardCount", _radsRewardCount},
        {"tchAd001Value", _tchAd001Value},
        {"tchAd02Value", _tchAd02Value},
        {"buyNoAds", _buyNoAds},
    };
    return fields.ToJson();
}

// Fills the fields directly instead of through the setters, so loading asks for no save.
void ReadJson(const Json& json, AdsModel& model) {
    ReadMember(json, "radsRewardCount", model._radsRewardCount);
    ReadMember(json, "tchAd001Value", model._tchAd001Value);
    ReadMember(json, "tchAd02Value", model._tchAd02Value);
    ReadMember(json, "buyNoAds", model._buyNoAds);
}

} // namespace Kivo
