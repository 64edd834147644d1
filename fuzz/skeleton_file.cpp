// libFuzzer target for skeleton files (".sdp", XML): the input is read into a fresh
// skeleton with the pictures of one skin. A file that reads is written out and must read
// again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "skeleton/SkeletonDataSerializer.h"
#include "skeleton/SkeletonKeyFrameData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::headlessEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSkeletonDataSerializerImpl* serializer = CSkeletonDataSerializerImpl::sharedSkeletonDataSerializerImpl();
    CSkeletonKeyFrameData* skeleton = CSkeletonKeyFrameData::create("fuzz");
    if (serializer->ReadSkeletonPartsFromBuffer(skeleton, reinterpret_cast<const char*>(data), size, "hero", "input")) {
        const std::string path = fuzz::tempDir() + "again.sdp";
        if (serializer->WriteSkeletonParts(skeleton, path.c_str(), "hero") == 1) {
            CSkeletonKeyFrameData* again = CSkeletonKeyFrameData::create("again");
            if (!serializer->ReadSkeletonParts(again, path.c_str(), "hero")) __builtin_trap();
        }
    }
    fuzz::afterInput();
    return 0;
}
