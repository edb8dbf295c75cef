#pragma once

#include <string>

#include "platform/engine/core/event.h"

namespace Kivo {

enum class NetworkReachability { NotReachable, CarrierData, LocalNetwork };

/// A rectangle in pixels. The origin is the top left corner, and y grows downwards.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const Rect&) const = default;
};

struct DeviceFacts {
    std::string uniqueIdentifier;
    std::string model;
    std::string operatingSystem;
    /// Two-letter ISO code.
    std::string region = "US";
};

/// What the engine knows of the device. The host (a phone port, or the desktop) calls the setters and
/// listens to the events. Any thread.
class Device {
public:
    static DeviceFacts Facts();
    static void SetFacts(DeviceFacts facts);

    static NetworkReachability Reachability();
    static void SetReachability(NetworkReachability reachability);

    static std::string Clipboard();
    static void SetClipboard(const std::string& text);
    static Event<const std::string&>& ClipboardChanged();

    /// Asks the host to open the address with the system's handler for it.
    static void OpenUrl(const std::string& url);
    static Event<const std::string&>& UrlRequested();
};

/// The screen, in pixels; 450 by 800 without insets until the host says otherwise. Any thread.
class Screen {
public:
    static int Width();
    static int Height();
    static Rect SafeArea();

    /// Also makes the whole screen the safe area.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
};

} // namespace Kivo
