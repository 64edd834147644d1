/*
 * One settings object, built on first use, is shared by reference, so later readers see changes.
 */
#include "app/BuildConstants.h"

#include "res/keys/KeyMaterial.h"

namespace cc {

StartupSettings& startupSettings() {
    static StartupSettings settings;
    return settings;
}

int packageKeyIndex() {
    const KeyMaterial* keys = keyMaterial();
    return keys ? keys->packageKeyIndex() : 0;
}

}  // namespace cc
