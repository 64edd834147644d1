// The picture lookup of every widget and skeleton: a name is an atlas frame when the
// texture sets know it, else a picture file of its own.
#pragma once

namespace eng {
class SpriteFrame;
}

namespace cc {

// The frame for a picture name, or null (also for null or ""). Before the resource paths
// are initialised the name is looked up as it is; afterwards by its base name, first in the
// frame cache, then in the atlas the texture sets name for it. Otherwise the file is
// loaded as a whole image and cached as a frame under the name.
eng::SpriteFrame* spriteFrameByFile(const char* name);

}  // namespace cc
