#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/engine/core/slot.h"
#include "platform/engine/core/type_name.h"

namespace Kivo {

/// The device's services, by interface. The host provides them before the game starts; after that any
/// thread may look them up.
class Services {
public:
    /// Null takes the service away.
    template <class Interface>
    static void Provide(std::shared_ptr<Interface> service) {
        Slot<Holder<Interface>>().service = std::move(service);
    }

    /// Null when the device has no such service.
    template <class Interface>
    static Interface* Find() {
        return Slot<Holder<Interface>>().service.get();
    }

    /// Throws std::runtime_error when the device has no such service.
    template <class Interface>
    static Interface& Get() {
        Interface* service = Find<Interface>();
        if (!service) {
            throw std::runtime_error("The device provides no " + SimpleTypeName(typeid(Interface)));
        }
        return *service;
    }

private:
    template <class Interface>
    struct Holder {
        std::shared_ptr<Interface> service;
    };
};

} // namespace Kivo
