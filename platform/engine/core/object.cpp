/*
 * Holds the throw behind Ref's dereference operators, outside the template.
 */
#include "platform/engine/core/object.h"

#include <stdexcept>

namespace Kivo {

void Detail::ThrowAbsentObject() {
    throw std::logic_error("The scene object or component is absent or has been destroyed");
}

} // namespace Kivo
