#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "platform/engine/scene/type_registry.h"
#include "platform/engine/ui/widgets.h"
#include "platform/package/packages.h"

using namespace Kivo;

class SampleGame final : public Component {
public:
    static void Describe(TypeBuilder<SampleGame>& type) {
        type.Field("_title", &SampleGame::_title).Field("_motd", &SampleGame::_motd);
    }

private:
    void OnStart() override { StartTask(Play()); }

    Task Play() {
        const AssetHandle title = Packages::DefaultPackage().LoadAsset("title.txt");
        const AssetHandle motd = Packages::DefaultPackage().LoadAsset("motd.txt");
        co_await title;
        co_await motd;
        _title->SetText(std::string(Text::Trim(title.Text())));
        _motd->SetText(std::string(Text::Trim(motd.Text())));
        Debug::Log(Format("sample ready: {} / {}", _title->Text(), _motd->Text()));
        Debug::Log("sample done");
    }

    Ref<TextWidget> _title;
    Ref<TextWidget> _motd;
};

extern "C" void KivoRegisterTypes(Assembly& assembly) {
    assembly.Add<SampleGame>("SampleGame");
}
