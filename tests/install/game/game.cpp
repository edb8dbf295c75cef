/*
 * Shows that a game built outside the project can use the engine, its packages and the SDK through
 * their headers. KivoRegisterTypes, with C linkage so that its name stays plain, adds the
 * component to the assembly. Once started, the component reads a text from the package, logs it or
 * the error, and only then starts the SDK.
 */
#include "platform/engine/core/log.h"
#include "platform/engine/scene/type_registry.h"
#include "platform/package/packages.h"
#include "sdk/facade/kivo_sdk.h"

#if defined(CURLINC_CURL_H) || defined(SQLITE3_H) || defined(OPENSSL_OPENSSLV_H) || defined(SDL_h_)
#error "The facade's header must not bring the headers of Kivo's own dependencies"
#endif

using namespace Kivo;

class Game final : public Component {
    void OnStart() override { StartTask(Start()); }

    /// The SDK starts after the read, so that its ready line comes last.
    Task Start() {
        const AssetHandle motd = Packages::DefaultPackage().LoadAsset("motd.txt");
        co_await motd;
        Debug::Log(motd.Succeeded() ? motd.Text() : motd.Error());

        // The handler is added before Init, so it cannot miss the ready event.
        KivoSDK::Callbacks::SDK::OnKivoServiceReady() += [] { Debug::Log("the outside game runs"); };
        KivoSDK::Init();
    }
};

extern "C" void KivoRegisterTypes(Assembly& assembly) {
    assembly.Add<Game>("Game");
}
