#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/standins/stand_in.h"
#include "platform/services/android_bridge.h"

namespace Kivo {

/// Base of the stand-ins for an Android class or plug-in. It is the class and its one instance, and has
/// no member until a subclass gives it one. A member whose setting is "fail" throws AndroidError, and
/// with the setting "missing": true the bridge does not find the class.
class AndroidClassStandIn : public StandIn,
                            public IAndroidClass,
                            public IAndroidObject,
                            public std::enable_shared_from_this<AndroidClassStandIn> {
public:
    using StandIn::StandIn;

    std::shared_ptr<IAndroidObject> New() final;
    AndroidValue Call(std::string_view method, const AndroidArguments& arguments) final;
    AndroidValue CallStatic(std::string_view method, const AndroidArguments& arguments) final;
    AndroidValue GetStatic(std::string_view field) final;

protected:
    /// A method call, static or not, or a field read without arguments. Ends in NoSuchMember for any other.
    virtual AndroidValue Invoke(std::string_view member, const AndroidArguments& arguments) = 0;

    [[noreturn]] void NoSuchMember(std::string_view member) const;
    /// Throws AndroidError when the call has no such argument.
    static const AndroidValue& Argument(const AndroidArguments& arguments, std::size_t index);
};

/// Stand-in for the Android bridge. It starts with the system's own classes, whose settings are under
/// "android": "SDK_INT" (34), "android_id", and "properties", an object of system properties.
class AndroidBridgeStandIn final : public IAndroidBridge {
public:
    AndroidBridgeStandIn();

    /// Before the game starts.
    void AddClass(std::string name, std::shared_ptr<AndroidClassStandIn> standIn);

    std::shared_ptr<IAndroidClass> FindClass(std::string_view name) override;
    std::shared_ptr<IAndroidObject> CurrentActivity() override;

private:
    std::shared_ptr<AndroidClassStandIn> _system;
    std::map<std::string, std::shared_ptr<AndroidClassStandIn>, std::less<>> _classes;
};

} // namespace Kivo
