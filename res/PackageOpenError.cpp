#include "res/PackageOpenError.h"

#include "res/package/vxpk.h"

namespace cc {

std::string describePackageOpenFailure(const std::string& path, int code) {
    uint32_t version = 0;
    const bool header = vxpk_file_version(path.c_str(), &version) == 1;
    if (header && (version < VXPK_VERSION_MIN || version > VXPK_VERSION)) {
        return "version " + std::to_string(version) + " is not supported; " + std::to_string(VXPK_VERSION_MIN) +
               "-" + std::to_string(VXPK_VERSION) + " are";
    }
    // A file too short for a header and without the package mark is no package at all.
    if (!header && code == VXPK_ERR_PACKAGE_NOT_READY) code = VXPK_ERR_NOT_PACKAGE;
    std::string text = vxpk_error_to_str(code);
    // Past a readable header of a known version, a table that makes no sense was most
    // likely deciphered with another key.
    if (code == VXPK_ERR_BAD_KEY || (header && code == VXPK_ERR_NOT_PACKAGE)) text += " (wrong key?)";
    return text;
}

}  // namespace cc
