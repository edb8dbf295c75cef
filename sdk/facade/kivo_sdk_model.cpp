/*
 * Keeps a few user values in memory and mirrors them as one JSON text under a single preferences
 * key. The constructor loads that text, and each setter that accepts its value changes the field
 * and calls Save(false). Save rewrites the whole text, then flushes it if forced or if the last
 * flush is not too recent.
 */
#include "sdk/facade/kivo_sdk_model.h"

#include "platform/engine/core/clock.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/data/value.h"

namespace Kivo {

namespace {

constexpr std::string_view SaveKey = "com.kivo.sdk.model.save";
constexpr Seconds FlushInterval{3};

struct KivoSDKSerializedModel {
    std::string ToJson() const {
        return ValueMap{{"uid", uid}, {"b_level", b_level}, {"b_play", b_play}, {"no_ads", no_ads}}.ToJson();
    }

    std::string uid;
    std::int32_t b_level = 0;
    std::int32_t b_play = 0;
    bool no_ads = false;
};

// The names must match those ToJson writes; renaming one on either side cuts off values already
// saved on a device.
void ReadJson(const Json& json, KivoSDKSerializedModel& model) {
    ReadMember(json, "uid", model.uid);
    ReadMember(json, "b_level", model.b_level);
    ReadMember(json, "b_play", model.b_play);
    ReadMember(json, "no_ads", model.no_ads);
}

KivoSDKSerializedModel LoadModel() {
    const std::string text = Preferences::Instance().GetString(SaveKey);
    if (text.empty()) {
        return {};
    }
    try {
        return FromJson<KivoSDKSerializedModel>(text);
    } catch (const JsonError& error) {
        Debug::LogError(DescribeException(error));
        return {};
    }
}

} // namespace

KivoSDKModel& KivoSDKModel::Instance() {
    return Slot<KivoSDKModel>();
}

KivoSDKModel::KivoSDKModel() {
    const KivoSDKSerializedModel saved = LoadModel();
    _uid = saved.uid;
    _bLevel = saved.b_level;
    _bPlay = saved.b_play;
    _noAds = saved.no_ads;
}

void KivoSDKModel::SetBLevel(std::int32_t value) {
    // An equal value passes and is saved again: with 7 stored, 6 is refused, while 7 and 8 go
    // through.
    if (value < _bLevel) {
        Debug::LogWarning(Format("[SDK] :: Set b_level [{0}] should not be less than original value [{1}]",
                                 value, _bLevel));
        return;
    }
    _bLevel = value;
    Save(false);
}

void KivoSDKModel::SetBPlay(std::int32_t value) {
    _bPlay = value;
    Save(false);
}

void KivoSDKModel::SetUserId(std::string value) {
    _uid = std::move(value);
    Save(false);
}

void KivoSDKModel::SetIsNoAds(bool value) {
    _noAds = value;
    Save(false);
}

void KivoSDKModel::Save(bool forceSave) {
    SetToMemory();
    const DateTime now = Clock::LocalNow();
    // A clock that was set back must not hold the flushes until it has caught up.
    const bool flushedJustNow = now >= _lastSavedTime && now - _lastSavedTime < FlushInterval;
    // After a flush at second 10, a save at 12 skips the flush and one at 13 makes it, since 3 is
    // not less than 3. A forced flush restarts the interval too.
    if (forceSave || !flushedJustNow) {
        _lastSavedTime = now;
        Preferences::Instance().Flush();
    }
}

void KivoSDKModel::ClearData() {
    Preferences::Instance().DeleteKey(SaveKey);
}

void KivoSDKModel::SetToMemory() const {
    // The values go in by position, so they must follow the field order of the struct; swapping
    // the two integers would still compile.
    Preferences::Instance().SetString(SaveKey,
                                      KivoSDKSerializedModel{_uid, _bLevel, _bPlay, _noAds}.ToJson());
}

} // namespace Kivo
