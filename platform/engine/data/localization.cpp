/*
 * The getter returns a reference to the one string that the setter overwrites, so a caller that
 * needs the earlier code afterwards must copy it.
 */
#include "platform/engine/data/localization.h"

#include <utility>

#include "platform/engine/core/slot.h"

namespace Kivo {
namespace {

struct LocalizationState {
    std::string languageCode = "en";
};

} // namespace

const std::string& Localization::CurrentLanguageCode() {
    return Slot<LocalizationState>().languageCode;
}

void Localization::SetCurrentLanguageCode(std::string code) {
    Slot<LocalizationState>().languageCode = std::move(code);
}

} // namespace Kivo
