#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/event_system.h"
#include "sdk/ads/status/ad_status_monitor_view.h"
#include "sdk/extras/debugger/ui_option_item.h"
#include "sdk/extras/debugger/ui_tab_item.h"

namespace Kivo {

/// The view of the debug panel: either the option panel, with its tabs and rows, or the ad status monitor.
/// Tabs and rows are pooled. What the user does is raised through GlobalVars::Events::OnUIEvent.
class DebuggerViewRoot : public UIComponent {
public:
    static constexpr std::string_view ResourcePath = "ui/debugger_root";
    static constexpr std::string_view InstanceName = "__debugger__";

    static void Describe(TypeBuilder<DebuggerViewRoot>& type);

    /// Made on first use, and survives scene loads. Absent when its template cannot be loaded.
    static Ref<DebuggerViewRoot> Instance();

    Ref<AdStatusMonitorView> AdStatusMonitor() const { return _adStatusMoniter; }
    Ref<SceneObject> Options() const { return _options; }

    void ShowOptions() { SetOptionsActive(true); }
    void HideOptions() { SetOptionsActive(false); }
    void ShowAdStatusMonitor() { HideOptions(); }
    void HideAdStatusMonitor() { ShowOptions(); }

    /// Rebuilds the tab bar; without names, from the tabs that it shows now.
    void RefreshTabs(const std::string& currentTab, std::optional<std::vector<std::string>> tabNames = {});
    void CleanTabs();
    /// Also scrolls back to the top.
    void CleanOptions();
    void Dispose();

    Ref<UIOptionItem> RegisterOption(const std::string& label, const std::string& content);
    /// These widgets are destroyed when the row is cleaned away.
    Ref<VButton> AddOptionButton(UIOptionItem& option, const std::string& caption, Listener<> onClick);
    Ref<VLabel> AddOptionLabel(UIOptionItem& option, const std::string& text, TextAnchor align);

protected:
    void OnCreated() override;

    virtual Ref<UITabItem> BuildTab(const std::string& label);
    virtual Ref<UIOptionItem> BuildOption(const std::string& label);
    virtual Ref<VButton> BuildButton(const Ref<SceneObject>& parent, const std::string& caption,
                                     Listener<> onClick);
    virtual Ref<VLabel> BuildLabel(const Ref<SceneObject>& parent, const std::string& text, TextAnchor align);

private:
    static Ref<DebuggerViewRoot> CreateInstance();
    void InitFactory();
    void SetupEventSystem();
    void SetOptionsActive(bool active);
    void OnCloseBtnEvent();

    Ref<UITabItem> RegisterTab(const std::string& label);
    Ref<UITabItem> GetTab(const std::string& label);
    Ref<UIOptionItem> GetOption(const std::string& label);
    void OnTabRecycle(UITabItem& tab);
    void OnOptionRecycle(UIOptionItem& option);

    Ref<Canvas> _canvas;
    Ref<CanvasGroup> _canvasGroup;
    Ref<SceneObject> _options;
    Ref<SceneObject> _tabContent;
    Ref<SceneObject> _optContent;
    Ref<SceneObject> _binNode;
    Ref<Button> _btnClose;
    Ref<AdStatusMonitorView> _adStatusMoniter;
    Ref<UITabItem> _tabTemplate;
    Ref<UIOptionItem> _optTemplate;
    Ref<VButton> _btnTemplate;
    Ref<VLabel> _labelTemplate;

    Ref<EventSystem> _eventSystem;
    std::deque<Ref<UITabItem>> _tabPools;
    std::deque<Ref<UIOptionItem>> _optPools;
    std::vector<Ref<UITabItem>> _displayedTabs;
    std::vector<Ref<UIOptionItem>> _displayedOptions;
    std::int64_t _tabIds = 0;
    std::int64_t _optIds = 0;
};

} // namespace Kivo
