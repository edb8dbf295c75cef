/*
 * Builds the debug panel from a resource and fills it with tabs and rows cloned from templates. A
 * Register call takes an item from its pool, or builds one when the pool is empty, and lists it as
 * displayed. Disposing of an item has to lead to its OnRecycle handler, which moves it from the
 * displayed list back to the pool. Clicks on tabs and on the close button go out as global UI
 * events, which KivoDebugger answers by calling back into this view.
 */
#include "sdk/extras/debugger/debugger_view_root.h"

#include <utility>

#include "platform/engine/core/slot.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/type_registry.h"
#include "platform/engine/ui/layout_group.h"
#include "sdk/foundation/helpers/global_vars.h"

namespace Kivo {
namespace {

// The widths are defaults: KivoDebugger overwrites them for an item that brings its own size.
constexpr float ButtonWidth = 120;
constexpr float LabelWidth = 300;

struct State {
    Ref<DebuggerViewRoot> _instance;
};

// Sends the tab's name as the event data, from which KivoDebugger picks the page to render.
void RaiseTabClicked(const std::string& tabName) {
    GlobalVars::Events::OnUIEvent().Invoke(GlobalVars::Events::EventTabClicked, tabName);
}

// Clones the whole object that owns the template widget, then looks up the same widget type on the
// copy. The copy is activated explicitly, so a template may itself be inactive.
template <class Widget>
Ref<Widget> Instantiate(const Ref<Widget>& original, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> copy = Scene::Clone(original->Owner(), parent);
    copy->SetActive(true);
    return copy->GetComponent<Widget>();
}

// Needs a pool that is not empty. InitWithData is not run again, so a reused item takes no new
// number from the id counter.
template <class Item>
Ref<Item> Reuse(std::deque<Ref<Item>>& pool, const std::string& label, const Ref<SceneObject>& parent) {
    Ref<Item> item = pool.front();
    pool.pop_front();
    item->SetLabel(label);
    item->SetParent(parent);
    return item;
}

// Takes the item out of the displayed list and puts it at the back of the pool. With A and B
// displayed and C pooled, recycling A leaves B displayed and the pool as C, A; the next Reuse
// takes C.
template <class Item>
void Recycle(Item& item, std::vector<Ref<Item>>& displayed, std::deque<Ref<Item>>& pool,
             const Ref<SceneObject>& bin) {
    std::erase(displayed, Ref<Item>(&item));
    item.SetParent(bin);
    pool.emplace_back(&item);
}

} // namespace

// Nothing in this class assigns these references, yet OnCreated uses several of them at once. They
// are filled by name through this table, so a new template field needs an entry here.
void DebuggerViewRoot::Describe(TypeBuilder<DebuggerViewRoot>& type) {
    type.Field("_canvas", &DebuggerViewRoot::_canvas)
        .Field("_canvasGroup", &DebuggerViewRoot::_canvasGroup)
        .Field("_options", &DebuggerViewRoot::_options)
        .Field("_tabContent", &DebuggerViewRoot::_tabContent)
        .Field("_optContent", &DebuggerViewRoot::_optContent)
        .Field("_binNode", &DebuggerViewRoot::_binNode)
        .Field("_btnClose", &DebuggerViewRoot::_btnClose)
        .Field("_adStatusMoniter", &DebuggerViewRoot::_adStatusMoniter)
        .Field("_tabTemplate", &DebuggerViewRoot::_tabTemplate)
        .Field("_optTemplate", &DebuggerViewRoot::_optTemplate)
        .Field("_btnTemplate", &DebuggerViewRoot::_btnTemplate)
        .Field("_labelTemplate", &DebuggerViewRoot::_labelTemplate);
}

Ref<DebuggerViewRoot> DebuggerViewRoot::Instance() {
    Ref<DebuggerViewRoot>& instance = Slot<State>()._instance;
    // A failed load leaves the slot empty, so the next call tries to load the resource again.
    if (!instance) {
        instance = CreateInstance();
    }
    return instance;
}

Ref<DebuggerViewRoot> DebuggerViewRoot::CreateInstance() {
    const Ref<SceneObject> object = Scene::InstantiateResource(ResourcePath);
    if (!object) {
        return {};
    }
    object->MarkPersistent();
    object->SetName(std::string(InstanceName));
    return object->GetComponent<DebuggerViewRoot>();
}

void DebuggerViewRoot::OnCreated() {
    InitFactory();
    _btnClose->Clicked += {this, &DebuggerViewRoot::OnCloseBtnEvent};
    _eventSystem = EventSystem::Current();
    // An event system that already exists is shared. Only without one does the panel bring its
    // own, as a child of its own object.
    if (!_eventSystem) {
        SetupEventSystem();
    }
    HideOptions();
}

// Moves the two templates out of the visible containers, into the node where recycled items wait
// too.
void DebuggerViewRoot::InitFactory() {
    _tabTemplate->SetParent(_binNode);
    _optTemplate->SetParent(_binNode);
}

void DebuggerViewRoot::SetupEventSystem() {
    const Ref<SceneObject> object = SceneObject::Create("EventSystem", Owner());
    _eventSystem = object->AddComponent<EventSystem>();
    object->AddComponent<StandardInputModule>();
}

// Keeps the options and the monitor opposite to each other; every Show and Hide method ends here.
// The monitor is optional, the option panel is not.
void DebuggerViewRoot::SetOptionsActive(bool active) {
    _options->SetActive(active);
    if (_adStatusMoniter) {
        _adStatusMoniter->SetActive(!active);
    }
}

// Hides the panel before raising the event, so listeners already find it closed.
void DebuggerViewRoot::OnCloseBtnEvent() {
    HideOptions();
    GlobalVars::Events::OnUIEvent().Invoke(GlobalVars::Events::EventViewClosed, {});
}

void DebuggerViewRoot::RefreshTabs(const std::string& currentTab,
                                   std::optional<std::vector<std::string>> tabNames) {
    // The names are copied first because CleanTabs empties the list they come from. A given but
    // empty list is different from none: it clears the bar.
    if (!tabNames) {
        tabNames.emplace();
        for (const Ref<UITabItem>& tab : _displayedTabs) {
            tabNames->push_back(tab->Label());
        }
    }
    CleanTabs();
    for (const std::string& name : *tabNames) {
        const Ref<UITabItem> tab = RegisterTab(name);
        // When currentTab is not among the names, no tab is selected.
        tab->SetSelected(name == currentTab);
        // Set here as well, so that the handler is in place even if a subclass overrides BuildTab
        // without setting it.
        tab->OnClicked = RaiseTabClicked;
    }
}

// Dispose must remove the tab from _displayedTabs, by way of OnTabRecycle; otherwise this loop
// would not end. CleanOptions relies on the same for rows.
void DebuggerViewRoot::CleanTabs() {
    while (!_displayedTabs.empty()) {
        _displayedTabs.front()->Dispose();
    }
}

void DebuggerViewRoot::CleanOptions() {
    while (!_displayedOptions.empty()) {
        _displayedOptions.front()->Dispose();
    }
    if (const auto scroll = _optContent->GetComponent<ScrollView>()) {
        scroll->SetOffset(0);
    }
}

// Tabs and rows go back to their pools, so the view can be filled again afterwards.
void DebuggerViewRoot::Dispose() {
    CleanTabs();
    CleanOptions();
}

Ref<UITabItem> DebuggerViewRoot::RegisterTab(const std::string& label) {
    return _displayedTabs.emplace_back(GetTab(label));
}

Ref<UIOptionItem> DebuggerViewRoot::RegisterOption(const std::string& label, const std::string& content) {
    const Ref<UIOptionItem> option = GetOption(label);
    // The content has to be in place before Refresh, because a pooled row may still hold that of
    // its last use.
    option->SetContent(content);
    option->Refresh();
    return _displayedOptions.emplace_back(option);
}

Ref<VButton> DebuggerViewRoot::AddOptionButton(UIOptionItem& option, const std::string& caption,
                                               Listener<> onClick) {
    Ref<VButton> button = BuildButton(option.Root(), caption, std::move(onClick));
    // The button already sits under the row's root; AddChild is what makes the row answerable for
    // removing it.
    option.AddChild(button->Owner());
    return button;
}

Ref<VLabel> DebuggerViewRoot::AddOptionLabel(UIOptionItem& option, const std::string& text,
                                             TextAnchor align) {
    Ref<VLabel> label = BuildLabel(option.Root(), text, align);
    option.AddChild(label->Owner());
    return label;
}

Ref<UITabItem> DebuggerViewRoot::GetTab(const std::string& label) {
    return _tabPools.empty() ? BuildTab(label) : Reuse(_tabPools, label, _tabContent);
}

Ref<UIOptionItem> DebuggerViewRoot::GetOption(const std::string& label) {
    return _optPools.empty() ? BuildOption(label) : Reuse(_optPools, label, _optContent);
}

void DebuggerViewRoot::OnTabRecycle(UITabItem& tab) {
    Recycle(tab, _displayedTabs, _tabPools, _binNode);
}

void DebuggerViewRoot::OnOptionRecycle(UIOptionItem& option) {
    Recycle(option, _displayedOptions, _optPools, _binNode);
}

Ref<UITabItem> DebuggerViewRoot::BuildTab(const std::string& label) {
    Ref<UITabItem> tab = Instantiate(_tabTemplate, _tabContent);
    tab->InitWithData(_tabIds++, label);
    tab->OnRecycle = {this, &DebuggerViewRoot::OnTabRecycle};
    tab->OnClicked = RaiseTabClicked;
    return tab;
}

Ref<UIOptionItem> DebuggerViewRoot::BuildOption(const std::string& label) {
    Ref<UIOptionItem> option = Instantiate(_optTemplate, _optContent);
    option->InitWithData(_optIds++, label);
    option->OnRecycle = {this, &DebuggerViewRoot::OnOptionRecycle};
    return option;
}

// Buttons and labels are not pooled: each one is a fresh clone.
Ref<VButton> DebuggerViewRoot::BuildButton(const Ref<SceneObject>& parent, const std::string& caption,
                                           Listener<> onClick) {
    Ref<VButton> button = Instantiate(_btnTemplate, parent);
    button->SetLabel(caption);
    button->OnClicked = std::move(onClick);
    button->SetSize({ButtonWidth, 0});
    return button;
}

Ref<VLabel> DebuggerViewRoot::BuildLabel(const Ref<SceneObject>& parent, const std::string& text,
                                         TextAnchor align) {
    Ref<VLabel> label = Instantiate(_labelTemplate, parent);
    label->Owner()->SetName(text);
    label->SetText(text);
    label->SetAlign(align);
    label->SetSize({LabelWidth, 0});
    return label;
}

} // namespace Kivo
