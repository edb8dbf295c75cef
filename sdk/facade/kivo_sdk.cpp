/*
 * Keeps the SDK's component alive across scenes and routes the engine's frame, pause, focus and
 * quit calls to the updaters, the saved model and the app callbacks. State that other threads may
 * touch sits in a shared object, apart from the component. Work from other threads is queued in a
 * handler that is itself an updater of the component.
 */
#include "sdk/facade/kivo_sdk.h"

#include "platform/engine/scene/scene_object.h"
#include "sdk/facade/kivo_sdk_model.h"
#include "sdk/facade/kivo_sdk_state.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo {

namespace {

// Takes the callback by value, so that the coroutine owns it while it is suspended. A delay of
// zero or less still waits for the next frame, so the callback never runs inside the call to
// Delay.
Task OnDelayCall(Seconds delay, KivoSDK::Action callback) {
    if (delay.count() > 0) {
        co_await WaitForSeconds(delay);
    } else {
        co_await NextFrame();
    }
    if (callback) {
        callback();
    }
}

} // namespace

KivoSDK& KivoSDK::Instance() {
    KivoSDK* instance = Shared()._instance.Get();
    // Creates the component whenever the shared reference holds none, so callers need not check
    // for null.
    return instance ? *instance : CreateInstance();
}

KivoSDK& KivoSDK::CreateInstance() {
    const Ref<SceneObject> object = SceneObject::Create("KivoSDK");
    object->MarkPersistent();
    Shared()._instance = object->AddComponent<KivoSDK>();
    return *Shared()._instance;
}

KivoSDK::State& KivoSDK::Shared() {
    return Slot<State>();
}

const KivoSDKInitConfig& KivoSDK::InitConfig() {
    return *Instance()._initConfig;
}

KivoSettings* KivoSDK::KivoSettings() {
    // The qualification is needed because this method's name hides the type's inside the class.
    return Kivo::KivoSettings::Instance();
}

KivoSDKModel& KivoSDK::Model() {
    return KivoSDKModel::Instance();
}

bool KivoSDK::IsInitialSuccess() {
    // Read from the shared state, so asking does not create the scene object.
    return Shared()._isInitialSuccess;
}

bool KivoSDK::IsFirebaseReady() {
    return Shared()._isFirebaseReady;
}

bool KivoSDK::IsServiceReady() {
    return Shared()._isServiceReady;
}

bool KivoSDK::IsDebugMode() {
    return Shared()._isDebugEnabled;
}

TaskHandle KivoSDK::Delay(Seconds seconds, Action callback) {
    return DoFrameTask(OnDelayCall(seconds, std::move(callback)));
}

TaskHandle KivoSDK::DoFrameTask(Task routine) {
    return Instance().StartTask(std::move(routine));
}

void KivoSDK::KillFrameTask(const TaskHandle& handle) {
    handle.Stop();
}

void KivoSDK::InitUpdaters() {
    // Must come before InitThreadHandler, whose handler would otherwise be dropped along with the
    // old list.
    _updaters = UpdaterList();
}

void KivoSDK::InitThreadHandler() {
    auto handler = std::make_shared<ThreadHandler>();
    // Registered before it is published below, so no action can be queued in a handler that is not
    // in the list yet.
    RegisterUpdater(handler);
    {
        const std::lock_guard lock(Shared()._mutex);
        Shared()._threadHandler.swap(handler);
    }
    // The old handler's actions never run, not even when one of them has called Init. They are destroyed
    // outside the lock.
    if (handler) {
        handler->Clear();
    }
}

void KivoSDK::RegisterUpdater(const std::shared_ptr<IUpdater>& updater) {
    if (updater) {
        Instance()._updaters.AddUpdater(updater);
        updater->Start();
    }
}

void KivoSDK::RunOnMainThread(Action action) {
    State& state = Shared();
    // Held over both the check and the add, so that InitThreadHandler cannot swap the handler in
    // between.
    const std::lock_guard lock(state._mutex);
    if (state._threadHandler) {
        state._threadHandler->AddAction(std::move(action));
    }
}

void KivoSDK::OnFrame() {
    _updaters.UpdateAllUpdates();
}

void KivoSDK::OnPause(bool paused) {
    OnAppPauseHandler(paused);
}

void KivoSDK::OnFocus(bool focused) {
    // Losing the focus counts as a pause. When the engine reports both, the save and the callback
    // happen for each.
    OnAppPauseHandler(!focused);
}

void KivoSDK::OnAppPauseHandler(bool paused) {
    if (paused) {
        // Saves before the handlers run, so what they change is not part of this save. Resuming
        // saves nothing.
        Model().Save(true);
    }
    Callbacks::App::InvokeOnAppPaused(paused);
}

void KivoSDK::OnQuit() {
    Model().Save(true);
    Callbacks::App::InvokeOnAppQuit();
}

} // namespace Kivo
