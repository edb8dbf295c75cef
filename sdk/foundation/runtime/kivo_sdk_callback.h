#pragma once

#include <string>
#include <string_view>

#include "platform/engine/core/event.h"
#include "platform/engine/core/log.h"
#include "platform/engine/scene/component.h"

namespace Kivo {

/// Receives the messages of the publisher's Android plug-ins, which address it by ObjectName and MethodName,
/// and hands each to every listener on the main thread, also when one of them throws.
class KivoSDKCallback final : public Component {
public:
    static constexpr std::string_view ObjectName = "KivoCallback";
    static constexpr std::string_view MethodName = "OnCallback";

    /// Creates the receiver, on a persistent scene object, when there is none. That needs the main thread.
    static Ref<KivoSDKCallback> Instance();

    /// Any thread, once the receiver exists. A listener added twice is called twice.
    static void AddCallback(Listener<const std::string&> callback);
    static void RemoveCallback(const Listener<const std::string&>& callback);

    void OnCallback(const std::string& message) {
        InvokeLogged("KivoSDKCallback::OnCallback", msgCallback, message);
    }

protected:
    bool OnMessage(std::string_view method, const std::string& message) override;

private:
    static Ref<KivoSDKCallback> Create();

    Event<const std::string&> msgCallback;
};

} // namespace Kivo
