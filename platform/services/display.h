#pragma once

namespace Kivo {

/// Provided by a host that draws the widgets and has a user who can answer them. A headless run has none.
class IDisplay {
public:
    virtual ~IDisplay() = default;
};

} // namespace Kivo
