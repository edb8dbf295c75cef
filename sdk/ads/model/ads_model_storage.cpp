/*
 * Keeps the ad model in the preferences through a component on a persistent scene object. Create
 * reads the saved text and links model and component to each other. From then on Save only raises
 * flags, and the write itself happens in OnFrame or at a life-cycle event.
 */
#include "sdk/ads/model/ads_model_storage.h"

#include <string>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/scene/scene.h"

namespace Kivo {
namespace {

constexpr std::string_view PreferenceKey = "AdsModel";

Ref<AdsModelStorage> FindOrAddStorage() {
    Ref<SceneObject> host = Scene::Find(AdsModelStorage::INSTANCE_NAME);
    if (!host) {
        host = SceneObject::Create(std::string(AdsModelStorage::INSTANCE_NAME));
    }
    host->MarkPersistent();
    const Ref<AdsModelStorage> storage = host->GetComponent<AdsModelStorage>();
    return storage ? storage : host->AddComponent<AdsModelStorage>();
}

AdsModel ReadSavedModel() {
    const std::string text = Preferences::Instance().GetString(PreferenceKey);
    try {
        return text.empty() ? AdsModel() : FromJson<AdsModel>(text);
    } catch (const JsonError& error) {
        // The unreadable text stays in the preferences until the next write replaces it.
        Debug::LogError(Format("The saved AdsModel is unreadable and starts afresh: {0}", error.what()));
        return {};
    }
}

} // namespace

std::shared_ptr<AdsModel> AdsModelStorage::Create() {
    const Ref<AdsModelStorage> storage = FindOrAddStorage();
    // A repeated call reuses the component but replaces its model, and only the newest model is
    // written.
    storage->_model = std::make_shared<AdsModel>(ReadSavedModel());
    storage->_model->_storage = storage;
    return storage->_model;
}

void AdsModelStorage::Save(bool forceSave) {
    _needToSave = true;
    // A forced request stays forced when an ordinary one follows before the write.
    _forceSave = _forceSave || forceSave;
}

void AdsModelStorage::OnFrame() {
    // With the last write at 10.0 s, a change at 10.5 s waits until just after 12.0 s, while one
    // at 15 s goes out in the next frame.
    if (_needToSave && (_forceSave || Clock::RealTime() - _lastSavedTime > _saveInterval)) {
        Write();
    }
}

void AdsModelStorage::OnPause(bool paused) {
    if (paused) {
        Write();
    }
}

void AdsModelStorage::OnFocus(bool focused) {
    if (!focused) {
        Write();
    }
}

void AdsModelStorage::Write() {
    // Without a model there is nothing to write, and the flags stay as they are.
    if (!_model) {
        return;
    }
    Preferences::Instance().SetString(PreferenceKey, _model->ToJson());
    _needToSave = false;
    _forceSave = false;
    _lastSavedTime = Clock::RealTime();
}

} // namespace Kivo
