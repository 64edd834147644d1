// The process-wide resource settings.
#include "res/ResourceSettings.h"

namespace cc {

ResourceSettings& resourceSettings() {
    static ResourceSettings settings;
    return settings;
}

}  // namespace cc
