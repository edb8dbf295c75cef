#pragma once

#include "platform/engine/scene/type_registry.h"
#include "platform/engine/ui/widgets.h"

/// A game of one screen that starts the SDK and has a button for each thing that games commonly ask of it.
class SampleGame final : public Kivo::Component {
public:
    static void Describe(Kivo::TypeBuilder<SampleGame>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Kivo::Task Greet();
    void PlayLevel();
    void ToggleBanner();
    void EarnCoins();
    void ShowProgress();

    Kivo::Ref<Kivo::TextWidget> _title;
    Kivo::Ref<Kivo::TextWidget> _motd;
    Kivo::Ref<Kivo::TextWidget> _progress;
    Kivo::Ref<Kivo::Button> _level;
    Kivo::Ref<Kivo::Button> _banner;
    Kivo::Ref<Kivo::Button> _interstitial;
    Kivo::Ref<Kivo::Button> _rewarded;
    Kivo::Ref<Kivo::Button> _debugPanel;
    bool _bannerShown = false;
};
