#pragma once

#include <deque>
#include <functional>
#include <string>

#include "launcher/patch/patch_messages.h"
#include "platform/engine/messaging/message_bus.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/ui/widgets.h"

namespace Kivo {

/// What the user sees while the launcher works: the download's progress and a line of tips. Every other
/// patch message goes to the log only.
class PatchWindow final : public Component {
public:
    static void Describe(TypeBuilder<PatchWindow>& type);

private:
    friend class PatchWindowAccess;

    /// A text with an OK button. It must stay where it is in memory, because its button refers to it.
    class MessageBox {
    public:
        void Create(const Ref<SceneObject>& cloneObject);
        void Show(std::string content, std::function<void()> clickOK);
        void Hide();
        bool ActiveSelf() const;

    private:
        void OnClickYes();

        Ref<SceneObject> _cloneObject;
        Ref<TextWidget> _content;
        Ref<Button> _btnOK;
        std::function<void()> _clickOK;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnHandleEventMessage(const IEventMessage& message);
    void ShowProgress(const PatchEventDefine::DownloadProgressUpdate& progress);
    void ShowMessageBox(std::string content, std::function<void()> ok);

    ListenerGroup _eventGroup;
    std::deque<MessageBox> _msgBoxList;
    Ref<SceneObject> _messageBoxObj;
    Ref<Slider> _slider;
    Ref<TextWidget> _tips;
};

} // namespace Kivo
