#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/type_registry.h"

/// The player of a headless run: clicks the named buttons in order, and then logs "sample done".
/// With a display it does nothing.
class Autoplay final : public Kivo::Component {
public:
    static void Describe(Kivo::TypeBuilder<Autoplay>& type);

private:
    void OnStart() override;
    Kivo::Task Play();

    /// Paths from the component's own object.
    std::vector<std::string> _buttons;
};
