#pragma once

#include <cstdint>
#include <string>

#include "sdk/extras/debugger/debugger_widgets.h"

namespace Kivo {

/// One tab of the debug panel's tab bar.
class UITabItem final : public UIComponent {
public:
    static void Describe(TypeBuilder<UITabItem>& type);

    void InitWithData(std::int64_t id, const std::string& label);

    const std::string& Label() const { return _label; }
    void SetLabel(const std::string& label);
    bool Selected() const { return _selected; }
    void SetSelected(bool selected);

    void Refresh() override;
    /// Hands the item back through OnRecycle.
    void Dispose();

    /// Takes the tab's name. It may dispose of this item and use it for another tab.
    Listener<const std::string&> OnClicked;
    Listener<UITabItem&> OnRecycle;

private:
    void OnCreated() override;
    void OnTabClickedEvent();

    Ref<VButton> _btn;
    std::string _label;
    bool _selected = false;
};

} // namespace Kivo
