#pragma once

#include "platform/engine/ui/widgets.h"

namespace Kivo {

/// A button for trying out the consent flow. The input box is the text widget that holds the test device id.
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
