#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/value.h"
#include "sdk/extras/debugger/option_layout.h"

namespace Kivo {

class DebuggerViewRoot;

/// The in-game debug panel: tabs of option rows, and the ad status monitor while those are closed. At first
/// neither is visible. Main thread.
///
/// Without its template it logs one error line, and from then on shows nothing.
class KivoDebugger {
public:
    using OptionLayout = Kivo::OptionLayout;
    using OptionItemLayout = Kivo::OptionItemLayout;

    static constexpr std::string_view Version = "1.0.0";

    KivoDebugger(const KivoDebugger&) = delete;
    KivoDebugger& operator=(const KivoDebugger&) = delete;

    /// Creates the panel, once. Instance, Show and Hide do so too.
    static void Init();
    static KivoDebugger& Instance();
    static void Show(const std::string& tabName = "") { Instance().ShowPage(tabName); }
    static void Hide() { Instance().ShowAdStatus(); }
    /// Raised when the user closes the panel.
    static Event<>& OnClosed();

    /// Adds the row "TAB/NAME"; a uri without a slash names neither, and gives "Tab/Opt". The row is returned
    /// even when it is refused, because the tab has one of that name without items.
    std::shared_ptr<OptionLayout> AddOption(std::string_view uri, std::string content = "",
                                            Listener<> clickHandler = {});
    void AddOptionLayout(const std::string& tabName, std::shared_ptr<OptionLayout> opt);
    /// False when the tab has an equal row. Throws std::invalid_argument for a null row.
    bool TryToAddOption(const std::string& tabName, std::shared_ptr<OptionLayout> opt);

    /// An empty name stands for the tab that was used first.
    void ShowPage(const std::string& tabName = "");
    void RenderPage(const std::string& tabName);
    void OnSelectTab(const std::string& tabName) { RenderPage(tabName); }

    /// These swap the options for the monitor, and back.
    void ShowAdStatus();
    void HideAdStatus();

    void OnUIEvent(std::string_view evt, const Value& data = {});
    void OnMonitorClicked();

private:
    struct Tab {
        std::string name;
        std::vector<std::shared_ptr<OptionLayout>> rows;
    };

    KivoDebugger() = default;

    void StartService();
    Tab* FindTab(const std::string& tabName);
    void RenderRow(const OptionLayout& row);

    Ref<DebuggerViewRoot> _viewRoot;
    /// In the order of first use.
    std::vector<Tab> optionDicts;
};

} // namespace Kivo
