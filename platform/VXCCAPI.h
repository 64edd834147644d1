// Device facts for the statistics module, asked of the platform shell (empty when the shell
// lacks the method), and the MD5 digest of a buffer as text.
#pragma once

#include <string>

class VXCCAPI {
public:
    static VXCCAPI* sharedInstance();
    static void purgeShared();

    std::string getProductBundleIdentifier();
    std::string getDeviceTypeString();
    std::string getSystemVersionString();
    // The MD5 digest of the bytes as 32 upper-case hexadecimal digits ("" when it fails).
    std::string getBufferMD5(const void* bytes, unsigned int length);

private:
    VXCCAPI() = default;
};
