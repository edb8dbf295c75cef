/*
 * Registers the component classes of this library under text names in one assembly.
 */
#include "sdk/extras/extras_types.h"

#include "platform/engine/scene/type_registry.h"
#include "sdk/extras/debugger/debugger_demo.h"
#include "sdk/extras/debugger/debugger_view_root.h"
#include "sdk/extras/text/text_font_helper.h"

namespace Kivo {

void RegisterExtrasTypes() {
    Assembly& assembly = TypeRegistry::Instance().GetOrAddAssembly("Kivo.Extras");
    // The text is independent of the C++ name: after a class is renamed, data that uses the old
    // text matches only if the text here stays.
    assembly.Add<DebuggerDemo>("DebuggerDemo");
    assembly.Add<DebuggerViewRoot>("DebuggerViewRoot");
    assembly.Add<TextFontHelper>("TextFontHelper");
    assembly.Add<UIOptionItem>("UIOptionItem");
    assembly.Add<UITabItem>("UITabItem");
    assembly.Add<VButton>("VButton");
    assembly.Add<VLabel>("VLabel");
}

} // namespace Kivo
