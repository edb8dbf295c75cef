/*
 * Wires a button to the consent flow: a click starts it with the typed device id, and the
 * resulting status code goes to the log and a text widget.
 */
#include "sdk/ads/consent/kivo_conset_demo.h"

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/scene/type_registry.h"
#include "sdk/ads/consent/kivo_consent.h"

namespace Kivo {

void KivoConsetDemo::Describe(TypeBuilder<KivoConsetDemo>& type) {
    type.Field("_btnRequest", &KivoConsetDemo::_btnRequest)
        .Field("_txtInfo", &KivoConsetDemo::_txtInfo)
        .Field("_inputBox", &KivoConsetDemo::_inputBox);
}

void KivoConsetDemo::OnCreate() {
    _btnRequest->Clicked += {this, &KivoConsetDemo::OnClickRequest};
}

void KivoConsetDemo::OnClickRequest() {
    // Captures the widget reference rather than this, so an answer that comes later does not reach
    // through the component.
    const auto showStatus = [text = _txtInfo](std::int32_t status) {
        const std::string line = Format("Consent status: {0}", status);
        Debug::Log(line);
        if (text) {
            text->SetText(line);
        }
    };
    KivoConsent::StartConsent(showStatus, _inputBox->Text(), -1, "", false);
}

} // namespace Kivo
