/*
 * Keeps what the host reports about the device and screen in one DeviceState slot, and passes
 * clipboard changes and URL requests on through events. Getters and setters go through Get and
 * Set, which lock around a single field. The events are reached without that lock, since they have
 * their own.
 */
#include "platform/engine/core/device.h"

#include <mutex>

#include "platform/engine/core/slot.h"

namespace Kivo {
namespace {

struct DeviceState {
    std::mutex mutex;
    DeviceFacts facts;
    NetworkReachability reachability = NetworkReachability::LocalNetwork;
    std::string clipboard;
    int width = 450;
    int height = 800;
    Rect safeArea{0, 0, 450, 800};

    Event<const std::string&> clipboardChanged;
    Event<const std::string&> urlRequested;
};

// Returns a copy made under the lock, so the caller's value is unaffected by later Set calls.
template <class T>
T Get(T DeviceState::*field) {
    auto& state = Slot<DeviceState>();
    const std::lock_guard lock(state.mutex);
    return state.*field;
}

template <class T>
void Set(T DeviceState::*field, T value) {
    auto& state = Slot<DeviceState>();
    const std::lock_guard lock(state.mutex);
    state.*field = std::move(value);
}

} // namespace

DeviceFacts Device::Facts() {
    return Get(&DeviceState::facts);
}

void Device::SetFacts(DeviceFacts facts) {
    Set(&DeviceState::facts, std::move(facts));
}

NetworkReachability Device::Reachability() {
    return Get(&DeviceState::reachability);
}

void Device::SetReachability(NetworkReachability reachability) {
    Set(&DeviceState::reachability, reachability);
}

std::string Device::Clipboard() {
    return Get(&DeviceState::clipboard);
}

void Device::SetClipboard(const std::string& text) {
    Set(&DeviceState::clipboard, text);
    // Raised after Set has released the lock, so a listener can call Clipboard and gets the new
    // text. Setting an equal text raises it as well.
    ClipboardChanged().Invoke(text);
}

Event<const std::string&>& Device::ClipboardChanged() {
    return Slot<DeviceState>().clipboardChanged;
}

void Device::OpenUrl(const std::string& url) {
    // Nothing is stored: a request made while there is no listener is lost.
    UrlRequested().Invoke(url);
}

Event<const std::string&>& Device::UrlRequested() {
    return Slot<DeviceState>().urlRequested;
}

int Screen::Width() {
    return Get(&DeviceState::width);
}

int Screen::Height() {
    return Get(&DeviceState::height);
}

Rect Screen::SafeArea() {
    return Get(&DeviceState::safeArea);
}

void Screen::SetSize(int width, int height) {
    Set(&DeviceState::width, width);
    Set(&DeviceState::height, height);
    // A host with insets has to call SetSafeArea after SetSize, because this replaces the earlier
    // area: 1080 by 2400 gives {0, 0, 1080, 2400}.
    SetSafeArea({0, 0, static_cast<float>(width), static_cast<float>(height)});
}

void Screen::SetSafeArea(Rect area) {
    Set(&DeviceState::safeArea, area);
}

} // namespace Kivo
