#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/app.h"
#include "platform/engine/data/value.h"
#include "platform/services/services.h"

namespace Kivo {

/// A missing class, method or field, a result of another type, or an exception on the Android side.
class AndroidError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IAndroidObject;

/// An argument or result of a bridge call: a plain value, an object, or nothing.
struct AndroidValue {
    AndroidValue() = default;
    template <class T>
    requires std::constructible_from<Value, T> AndroidValue(T plain) : value(std::move(plain)) {}
    AndroidValue(std::shared_ptr<IAndroidObject> handle) : object(std::move(handle)) {}

    /// Throws AndroidError for another type. A null reads as an empty std::string.
    template <class T>
    T As() const {
        if (const T* plain = value.GetIf<T>()) {
            return *plain;
        }
        if (std::same_as<T, std::string> && value.IsNull() && !object) {
            return T{};
        }
        throw AndroidError("The bridge value has another type");
    }

    Value value;
    std::shared_ptr<IAndroidObject> object;
};

using AndroidArguments = std::vector<AndroidValue>;

/// An Android object. Its operations throw AndroidError.
class IAndroidObject {
public:
    virtual ~IAndroidObject() = default;
    virtual AndroidValue Call(std::string_view method, const AndroidArguments& arguments = {}) = 0;
};

/// An Android class, released with its last handle. Its operations throw AndroidError.
class IAndroidClass {
public:
    virtual ~IAndroidClass() = default;
    /// Runs the constructor without arguments.
    virtual std::shared_ptr<IAndroidObject> New() = 0;
    virtual AndroidValue CallStatic(std::string_view method, const AndroidArguments& arguments = {}) = 0;
    virtual AndroidValue GetStatic(std::string_view field) = 0;
};

/// The way to Android's classes and the publisher's plug-ins. Any thread.
/// Plug-ins answer through Scene::SendMessage.
class IAndroidBridge {
public:
    virtual ~IAndroidBridge() = default;
    /// Throws AndroidError when there is no such class.
    virtual std::shared_ptr<IAndroidClass> FindClass(std::string_view name) = 0;
    virtual std::shared_ptr<IAndroidObject> CurrentActivity() = 0;
};

/// Which of its three agents a plug-in-backed service uses.
enum class AgentPlatform { Android, IOS, Editor };

/// Android wherever there is a bridge, so the desktop runs the code that ships against its stand-ins.
inline AgentPlatform CurrentAgentPlatform() {
    if (App::Options().platform == RuntimePlatform::IPhone) {
        return AgentPlatform::IOS;
    }
    return Services::Find<IAndroidBridge>() ? AgentPlatform::Android : AgentPlatform::Editor;
}

} // namespace Kivo
