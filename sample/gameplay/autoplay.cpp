#include "sample/gameplay/autoplay.h"

#include "platform/engine/core/log.h"
#include "platform/engine/ui/widgets.h"
#include "platform/services/display.h"
#include "platform/services/services.h"

using namespace Kivo;

namespace {

constexpr Seconds Pace{0.5};
/// For all buttons together. It outlasts the ad service's longest wait for consent.
constexpr Seconds Patience{13};
/// Adjust's sink opens some five seconds after the start, and a quit would lose the events held for it.
constexpr Seconds ShortestPlay{6};

} // namespace

void Autoplay::Describe(TypeBuilder<Autoplay>& type) {
    type.Field("_buttons", &Autoplay::_buttons);
}

void Autoplay::OnStart() {
    if (!Services::Find<IDisplay>()) {
        StartTask(Play());
    }
}

Task Autoplay::Play() {
    const Seconds start = Clock::Time();
    for (const std::string& path : _buttons) {
        const Ref<Button> button = Owner()->Find(path)->GetComponent<Button>();
        co_await WaitForSeconds(Pace);
        while (!button->interactable && Clock::Time() < start + Patience) {
            co_await NextFrame();
        }
        Debug::Log((button->interactable ? "sample clicks " : "sample skips ") + path);
        button->Click();
    }
    co_await WaitForSeconds(Pace);
    co_await WaitForSeconds(start + ShortestPlay - Clock::Time());
    Debug::Log("sample done");
}
