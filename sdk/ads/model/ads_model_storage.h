#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/scene/component.h"
#include "sdk/ads/model/ads_model.h"

namespace Kivo {

/// Writes the ad model to the preferences: a change at most every 2 seconds, and everything at once at
/// pause, focus loss and quit, after which the app flushes them.
class AdsModelStorage final : public Component {
public:
    /// The scene object that it lives on, and makes when the facade has not yet.
    static constexpr std::string_view INSTANCE_NAME = "KivoSDK";

    /// Reads the saved model and links it to its storage.
    static std::shared_ptr<AdsModel> Create();

    /// Asks for a write: in the next frame when forced, and otherwise once the last is 2 seconds old.
    void Save(bool forceSave = false);

private:
    static constexpr Seconds _saveInterval{2.0};

    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override { Write(); }

    void Write();

    std::shared_ptr<AdsModel> _model;
    bool _needToSave = false;
    bool _forceSave = false;
    Seconds _lastSavedTime{};
};

} // namespace Kivo
