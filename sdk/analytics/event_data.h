#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/data/value.h"

namespace Kivo {

/// The parameters of an event: `{{"level", 3}, {"mode", "hard"}}`, a ValueMap, or null for none.
///
/// It never changes and its copies share one map, so any thread and every sink can hold it for free.
/// Entries whose value is null are left out.
class EventData {
public:
    EventData() = default;
    EventData(std::nullptr_t) {}
    EventData(std::initializer_list<ValueMap::Entry> entries) : EventData(ValueMap(entries)) {}
    EventData(ValueMap map);

    bool IsNull() const { return _shared == nullptr; }
    /// Empty when null.
    const ValueMap& Map() const;
    /// The map as a compact JSON object, written once for all sinks; the empty text when null.
    std::string_view JsonText() const;

private:
    struct Shared {
        ValueMap map;
        std::string json;
    };

    std::shared_ptr<const Shared> _shared;
};

} // namespace Kivo
