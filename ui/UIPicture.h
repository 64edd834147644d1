// How widgets show pictures: a name is looked up as an atlas frame first, then as a whole
// image; the widget keeps the name without its directory part.
#pragma once

#include <string>

namespace eng {
class Sprite;
}

namespace cc {

// Shows the picture of the name in the sprite; false (the sprite unchanged) when the name
// finds nothing, null and "" included.
bool ShowPicture(eng::Sprite* sprite, const char* name);
// Takes the picture away: no texture and an empty rectangle.
void ClearPicture(eng::Sprite* sprite);

}  // namespace cc
