// libFuzzer target for particle files (property lists): the system is made from the input
// and run for a few steps of the virtual clock, emitting and moving its particles.
#include <cstddef>
#include <cstdint>

#include "engine/scene/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::headlessEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::inputFile("particles.plist", data, size);
    if (eng::ParticleSystem* system = eng::ParticleSystem::create(path)) {
        for (int step = 0; step < 4; ++step) system->update(0.25f);
        if (system->particleCount() > system->maxParticles()) __builtin_trap();
    }
    fuzz::afterInput();
    return 0;
}
