/*
 * Turns patch messages into what the launcher window shows. OnCreate looks up the widgets and
 * subscribes one handler, which updates the slider or the tips for some messages and only writes a
 * log line for others. Message boxes are a separate path: ShowMessageBox takes a hidden box or
 * clones a new one, and a click on its button runs the stored callback and hides the box for
 * reuse.
 */
#include "launcher/patch_window.h"

#include <algorithm>
#include <cmath>

#include "launcher/hot_update_config.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/type_registry.h"

namespace Kivo {
namespace {

using namespace PatchEventDefine;

/// With one decimal, halves rounded up.
std::string Megabytes(std::int64_t bytes, float atLeast = 0) {
    // The floor applies before the rounding: 10,000 bytes with a floor of 0.1 gives 0.1, not 0.0.
    const float megabytes = std::max(static_cast<float>(bytes) / 1048576, atLeast);
    // A value of 1.25 becomes 12.5, then 13, then 1.3, so the format has no tie left to settle.
    return Format("{:.1f}", std::round(static_cast<double>(megabytes) * 10) / 10);
}

} // namespace

void PatchWindow::Describe(TypeBuilder<PatchWindow>& type) {
    type.Field("_messageBoxObj", &PatchWindow::_messageBoxObj);
}

void PatchWindow::OnCreate() {
    _slider = Owner()->Find("UIWindow/Slider")->GetComponent<Slider>();
    _tips = Owner()->Find("UIWindow/Slider/txt_tips")->GetComponent<TextWidget>();
    if (!IsHotUpdateEnabled()) {
        // The tips text is a child of the slider, so it goes out of view too, until ShowProgress
        // activates the slider again.
        _slider->Owner()->SetActive(false);
    }

    // Each type registered here needs its branch in OnHandleEventMessage, or the message ends in
    // the throw there.
    const MessageListener listener(this, &PatchWindow::OnHandleEventMessage);
    _eventGroup.AddListener<InitializeFailed>(listener);
    _eventGroup.AddListener<PatchStatesChange>(listener);
    _eventGroup.AddListener<FoundUpdateFiles>(listener);
    _eventGroup.AddListener<DownloadProgressUpdate>(listener);
    _eventGroup.AddListener<PackageVersionUpdateFailed>(listener);
    _eventGroup.AddListener<PatchManifestUpdateFailed>(listener);
    _eventGroup.AddListener<WebFileDownloadFailed>(listener);
}

void PatchWindow::OnDestroy() {
    _eventGroup.RemoveAllListeners();
}

void PatchWindow::OnHandleEventMessage(const IEventMessage& message) {
    if (MessageAs<InitializeFailed>(message)) {
        Debug::Log("Failed to initialize package !");
    } else if (const auto* change = MessageAs<PatchStatesChange>(message)) {
        _tips->SetText(change->Tips);
    } else if (const auto* found = MessageAs<FoundUpdateFiles>(message)) {
        Debug::Log(Format("Found update patch files, Total count {0} Total szie {1}MB", found->TotalCount,
                          Megabytes(found->TotalSizeBytes, 0.1F)));
    } else if (const auto* progress = MessageAs<DownloadProgressUpdate>(message)) {
        ShowProgress(*progress);
    } else if (MessageAs<PackageVersionUpdateFailed>(message)) {
        Debug::Log("Failed to update, please check the network status.");
    } else if (MessageAs<PatchManifestUpdateFailed>(message)) {
        Debug::Log("Failed! code#002");
    } else if (const auto* failure = MessageAs<WebFileDownloadFailed>(message)) {
        Debug::Log("Failed to download file : " + failure->FileName);
    } else {
        throw NotImplementedMessage(message);
    }
}

void PatchWindow::ShowProgress(const DownloadProgressUpdate& progress) {
    _slider->Owner()->SetActive(true);
    // The bar follows the number of files, not their size: 3 of 12 files sets 0.25 however large
    // they are.
    _slider->SetValue(static_cast<float>(progress.CurrentDownloadCount) /
                      static_cast<float>(progress.TotalDownloadCount));
    Debug::Log(Format("{0}/{1} {2}MB/{3}MB", progress.CurrentDownloadCount, progress.TotalDownloadCount,
                      Megabytes(progress.CurrentDownloadSizeBytes),
                      Megabytes(progress.TotalDownloadSizeBytes)));
}

void PatchWindow::ShowMessageBox(std::string content, std::function<void()> ok) {
    auto box = std::ranges::find(_msgBoxList, false, &MessageBox::ActiveSelf);
    if (box == _msgBoxList.end()) {
        const Ref<SceneObject> clone = Scene::Clone(_messageBoxObj, _messageBoxObj->Parent());
        // Emplacing invalidates the iterator, so it is taken anew. The other boxes of the deque
        // stay where they are, and their buttons keep a valid target.
        box = _msgBoxList.emplace(_msgBoxList.end());
        box->Create(clone);
    }
    box->Show(std::move(content), std::move(ok));
}

void PatchWindow::MessageBox::Create(const Ref<SceneObject>& cloneObject) {
    _cloneObject = cloneObject;
    _content = cloneObject->Find("txt_content")->GetComponent<TextWidget>();
    _btnOK = cloneObject->Find("btn_ok")->GetComponent<Button>();
    // Connected once per box. Show only swaps the callback, so a reused box does not collect
    // handlers.
    _btnOK->Clicked += {this, &MessageBox::OnClickYes};
}

void PatchWindow::MessageBox::Show(std::string content, std::function<void()> clickOK) {
    _content->SetText(std::move(content));
    _clickOK = std::move(clickOK);
    _cloneObject->SetActive(true);
    _cloneObject->SetAsLastSibling();
}

void PatchWindow::MessageBox::Hide() {
    _content->SetText("");
    _clickOK = nullptr;
    _cloneObject->SetActive(false);
}

bool PatchWindow::MessageBox::ActiveSelf() const {
    return _cloneObject->ActiveSelf();
}

void PatchWindow::MessageBox::OnClickYes() {
    if (_clickOK) {
        _clickOK();
    }
    // Hiding comes last so that a message shown from the callback takes another box. Were this one
    // already hidden, Show would replace _clickOK while it runs.
    Hide();
}

} // namespace Kivo
