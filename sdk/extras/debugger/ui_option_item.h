#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/extras/debugger/debugger_widgets.h"

namespace Kivo {

/// One displayed row of the debug panel.
class UIOptionItem final : public UIComponent {
public:
    static void Describe(TypeBuilder<UIOptionItem>& type);

    void InitWithData(std::int64_t id, const std::string& label);

    /// Where the row's buttons and labels go.
    Ref<SceneObject> Root() const { return _root; }

    const std::string& Label() const { return _label->Text(); }
    void SetLabel(const std::string& label) { _label->SetText(label); }
    const std::string& Content() const { return _content->Text(); }
    void SetContent(const std::string& content);

    /// A clickable row hides its label and content, so that its button stands alone.
    bool Clickable() const { return _clickable; }
    void SetClickable(bool clickable);

    /// The object is destroyed by the next ClearChildren.
    void AddChild(const Ref<SceneObject>& child) { _children.push_back(child); }
    void ClearChildren();

    void Refresh() override;
    /// Empties the row and hands it back through OnRecycle.
    void Dispose();

    Listener<UIOptionItem&> OnRecycle;

private:
    Ref<SceneObject> _root;
    Ref<VLabel> _label;
    Ref<VLabel> _content;
    Ref<Image> _bgImage;
    std::vector<Ref<SceneObject>> _children;
    bool _clickable = false;
};

} // namespace Kivo
