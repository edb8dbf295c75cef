/*
 * Adds one row through the chained calls of AddOption, then shows the first used tab, "INFO"
 * unless another came earlier.
 */
#include "sdk/extras/debugger/debugger_demo.h"

#include "platform/engine/core/log.h"
#include "sdk/extras/debugger/kivo_debugger.h"

namespace Kivo {

void DebuggerDemo::OnStart() {
    KivoDebugger::Init();
    KivoDebugger::Instance()
        .AddOption("INFO/page1", "DebugDemo")
        ->AddButton("AAA", [] { Debug::Log("AAA"); })
        ->AddLabel("Test");
    KivoDebugger::Show("");
}

} // namespace Kivo
