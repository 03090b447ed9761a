// A cut-scene script ("cutscenes/cutscene_NN.txt") through the scene's reader, then played: its
// pictures loaded, a few frames drawn across the change of picture, and the scene released.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/Globals.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MountedInput input("cutscenes/cutscene_01.txt", data, size);
    cutScene.cleanup();
    cutScene = CutScene();
    cutScene.setup(1);
    cutScene.load();
    cutScene.Play();
    // Frames 1.5 s apart: the first pictures change and "Continue..." comes up.
    for (int frame = 0; frame < 6 && !cutScene.finished; ++frame) {
        fuzzAdvanceClock(1500);
        cutScene.update();
    }
    cutScene.cleanup();
    return 0;
}
