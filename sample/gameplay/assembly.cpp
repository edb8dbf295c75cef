#include "sample/gameplay/autoplay.h"
#include "sample/gameplay/sample_game.h"

/// The launcher calls this when it has loaded the assembly, so that the scene can name these types.
extern "C" void KivoRegisterTypes(Kivo::Assembly& assembly) {
    assembly.Add<SampleGame>("SampleGame");
    assembly.Add<Autoplay>("Autoplay");
}
