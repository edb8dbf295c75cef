/*
 * Creates the message receiver on first use and passes plug-in messages on to the registered
 * listeners. AddCallback and RemoveCallback go through Instance, so either of them may be the call
 * that creates it.
 */
#include "sdk/foundation/runtime/kivo_sdk_callback.h"

#include <utility>

#include "platform/engine/core/slot.h"
#include "platform/engine/scene/scene_object.h"

namespace Kivo {

Ref<KivoSDKCallback> KivoSDKCallback::Instance() {
    struct State {
        Ref<KivoSDKCallback> _instance;
    };
    Ref<KivoSDKCallback>& instance = Slot<State>()._instance;
    if (!instance) {
        instance = Create();
    }
    return instance;
}

Ref<KivoSDKCallback> KivoSDKCallback::Create() {
    // The object must carry exactly this name, since the plug-ins find the receiver by it.
    const Ref<SceneObject> object = SceneObject::Create(std::string(ObjectName));
    object->MarkPersistent();
    return object->AddComponent<KivoSDKCallback>();
}

void KivoSDKCallback::AddCallback(Listener<const std::string&> callback) {
    Instance()->msgCallback.Add(std::move(callback));
}

void KivoSDKCallback::RemoveCallback(const Listener<const std::string&>& callback) {
    Instance()->msgCallback.Remove(callback);
}

bool KivoSDKCallback::OnMessage(std::string_view method, const std::string& message) {
    // Only the one method name is handled; for another, false reports the message as not taken and
    // no listener is called.
    if (method != MethodName) {
        return false;
    }
    OnCallback(message);
    return true;
}

} // namespace Kivo
