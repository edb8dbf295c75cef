#pragma once

#include "platform/engine/ui/widgets.h"

namespace Kivo {

/// A scene's button for trying out the consent flow with the test device id in an input box.
class KivoConsetDemo final : public Component {
public:
    static void Describe(TypeBuilder<KivoConsetDemo>& type);

private:
    void OnCreate() override;
    void OnClickRequest();

    Ref<Button> _btnRequest;
    Ref<TextWidget> _txtInfo;
    Ref<TextWidget> _inputBox;
};

} // namespace Kivo
