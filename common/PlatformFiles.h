// The platform's directory listing (the platform handler's "list" method): the names of
// the files in a folder. The desktop and headless platform reads the folder itself; the
// Android shell answers through JNI.
#pragma once

#include <string>
#include <vector>

namespace cc {

class PlatformFiles {
public:
    virtual ~PlatformFiles() = default;
    // Fills `names` with the names (no folder part) of the files in `directory`, sorted; a
    // folder that does not exist gives none. False when the platform has no listing.
    virtual bool list(const std::string& directory, std::vector<std::string>* names) = 0;
};

// Desktop and headless: an absolute folder is read from disk. A relative folder is read
// below the engine's resource folder when one is set, else it is the entries directly
// inside "assets/" + folder of the application archive.
class DesktopPlatformFiles : public PlatformFiles {
public:
    bool list(const std::string& directory, std::vector<std::string>* names) override;
};

// The installed listing (the desktop one unless another was installed).
PlatformFiles* platformFiles();
// Installs a listing owned by the caller; null restores the desktop one.
void setPlatformFiles(PlatformFiles* files);

}  // namespace cc
