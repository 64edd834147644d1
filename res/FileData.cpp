// Loading a CCFileData through the engine's file loader.
#include "res/FileData.h"

#include "engine/res/FileUtils.h"

CCFileData::CCFileData(const char* name, const char* mode) {
    buffer_ = eng::FileUtils::shared()->getFileData(name, mode, &size_);
    if (!buffer_) size_ = 0;
}
