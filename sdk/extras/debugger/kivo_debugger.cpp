/*
 * Keeps the tabs and their rows as plain data and draws one tab at a time into DebuggerViewRoot.
 * Adding a row changes only the data; it appears when its page is next rendered. Tab clicks, the
 * close button and clicks on the ad status monitor all arrive at OnUIEvent, which renders a page
 * or swaps the two views. If the view could not be loaded, rows are still collected but rendering
 * does nothing.
 */
#include "sdk/extras/debugger/kivo_debugger.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "sdk/ads/status/ad_status.h"
#include "sdk/extras/debugger/debugger_view_root.h"
#include "sdk/foundation/helpers/global_vars.h"

namespace Kivo {
namespace {

// The closed event lives beside the instance and not in it, so a listener can subscribe without
// creating the panel.
struct State {
    std::unique_ptr<KivoDebugger> _instance;
    Event<> _onViewClosed;
};

// An item of any other type yields no widget and is skipped. Size (0, 0) keeps the view's default
// width, while (200, 40) replaces it and stops the layout from stretching the widget.
void RenderItem(DebuggerViewRoot& view, UIOptionItem& option, const OptionItemLayout& item) {
    Ref<UIComponent> widget;
    if (item.type == OptionItemLayout::ButtonType) {
        widget = view.AddOptionButton(option, item.name, item.clickHandler);
    } else if (item.type == OptionItemLayout::LabelType) {
        widget = view.AddOptionLabel(option, item.name, item.align);
    }
    if (widget && item.size != Vector2(0, 0)) {
        widget->SetSize(item.size);
        widget->Owner()->GetComponent<RectTransform>()->flexible = 0;
    }
}

} // namespace

void KivoDebugger::Init() {
    std::unique_ptr<KivoDebugger>& instance = Slot<State>()._instance;
    if (!instance) {
        // The instance is stored before it starts, so a call to Instance during the start finds it
        // and does not create a second one. It also stays after a failed load, which is therefore
        // not tried again here.
        instance.reset(new KivoDebugger());
        instance->StartService();
    }
}

KivoDebugger& KivoDebugger::Instance() {
    Init();
    return *Slot<State>()._instance;
}

Event<>& KivoDebugger::OnClosed() {
    return Slot<State>()._onViewClosed;
}

void KivoDebugger::StartService() {
    _viewRoot = DebuggerViewRoot::Instance();
    if (!_viewRoot) {
        Debug::LogError(
            Format("The debug panel cannot be loaded from \"{0}\"", DebuggerViewRoot::ResourcePath));
        return;
    }
    GlobalVars::Events::OnUIEvent() += {this, &KivoDebugger::OnUIEvent};
    AdStatus::Install(_viewRoot->AdStatusMonitor(), {this, &KivoDebugger::OnMonitorClicked});
}

std::shared_ptr<OptionLayout> KivoDebugger::AddOption(std::string_view uri, std::string content,
                                                      Listener<> clickHandler) {
    const std::vector<std::string> parts = Text::Split(uri, '/');
    const bool named = parts.size() > 1;

    auto opt = std::make_shared<OptionLayout>();
    // "INFO/page1" gives tab "INFO" and row "page1"; in "a/b/c" the third part is ignored.
    opt->tabName = named ? parts[0] : GlobalVars::Consts::DefaultTabName;
    opt->optName = named ? parts[1] : GlobalVars::Consts::DefaultOptionName;
    opt->content = std::move(content);
    opt->selfClickHandler = std::move(clickHandler);
    // The tab shares the row with the caller, so items chained on afterwards are drawn too. The
    // duplicate check runs now, while the row has no items yet.
    TryToAddOption(opt->tabName, opt);
    return opt;
}

void KivoDebugger::AddOptionLayout(const std::string& tabName, std::shared_ptr<OptionLayout> opt) {
    TryToAddOption(tabName, std::move(opt));
}

bool KivoDebugger::TryToAddOption(const std::string& tabName, std::shared_ptr<OptionLayout> opt) {
    // Checked before the tab lookup, so that a null row does not leave an empty new tab behind.
    if (!opt) {
        throw std::invalid_argument("The debug panel cannot add a null row");
    }
    Tab* tab = FindTab(tabName);
    if (!tab) {
        tab = &optionDicts.emplace_back(Tab{tabName});
    }
    if (std::any_of(tab->rows.begin(), tab->rows.end(),
                    [&](const auto& row) { return row->IsEqual(*opt); })) {
        return false;
    }
    tab->rows.push_back(std::move(opt));
    return true;
}

// The pointer is good only until another tab is added, because the vector may then move its
// elements.
KivoDebugger::Tab* KivoDebugger::FindTab(const std::string& tabName) {
    const auto tab = std::find_if(optionDicts.begin(), optionDicts.end(),
                                  [&](const Tab& candidate) { return candidate.name == tabName; });
    return tab == optionDicts.end() ? nullptr : &*tab;
}

// With no tabs at all the name stays empty, and RenderPage returns without touching the view.
void KivoDebugger::ShowPage(const std::string& tabName) {
    RenderPage(tabName.empty() && !optionDicts.empty() ? optionDicts.front().name : tabName);
}

void KivoDebugger::RenderPage(const std::string& tabName) {
    if (tabName.empty() || !_viewRoot) {
        return;
    }
    std::vector<std::string> tabNames;
    for (const Tab& tab : optionDicts) {
        tabNames.push_back(tab.name);
    }
    _viewRoot->ShowOptions();
    _viewRoot->RefreshTabs(tabName, std::move(tabNames));
    _viewRoot->CleanOptions();

    // Looked up after the view is rebuilt, so an unknown name leaves the bar with no tab selected
    // and an empty page.
    const Tab* tab = FindTab(tabName);
    if (!tab) {
        Debug::LogError("Tab [" + tabName + "] not found!");
        return;
    }
    for (const auto& row : tab->rows) {
        RenderRow(*row);
    }
}

void KivoDebugger::RenderRow(const OptionLayout& row) {
    const Ref<UIOptionItem> option = _viewRoot->RegisterOption(row.optName, row.content);
    // A row with its own handler becomes a single button, captioned with its content or, failing
    // that, its name. Its items are not drawn.
    if (row.selfClickHandler) {
        _viewRoot->AddOptionButton(*option, row.content.empty() ? row.optName : row.content,
                                   row.selfClickHandler);
        option->SetClickable(true);
        return;
    }
    for (const OptionItemLayout& item : row.items) {
        RenderItem(*_viewRoot, *option, item);
    }
}

void KivoDebugger::ShowAdStatus() {
    if (_viewRoot) {
        _viewRoot->ShowAdStatusMonitor();
    }
}

void KivoDebugger::HideAdStatus() {
    if (_viewRoot) {
        _viewRoot->HideAdStatusMonitor();
    }
}

void KivoDebugger::OnUIEvent(std::string_view evt, const Value& data) {
    if (evt == GlobalVars::Events::EventTabClicked) {
        OnSelectTab(data.ToString());
    } else if (evt == GlobalVars::Events::EventViewClosed) {
        // Listeners run first and the monitor comes last, so a listener that calls Show finds its
        // page hidden again.
        InvokeLogged("KivoDebugger::OnClosed", OnClosed());
        ShowAdStatus();
    } else if (evt == GlobalVars::Events::EventMonitorClicked) {
        // This alone opens the option panel, even when there are no tabs and ShowPage has nothing
        // to draw.
        HideAdStatus();
        ShowPage();
    }
}

// Calls the handler directly and not through the global event, so other listeners of that event
// are not told.
void KivoDebugger::OnMonitorClicked() {
    OnUIEvent(GlobalVars::Events::EventMonitorClicked);
}

} // namespace Kivo
