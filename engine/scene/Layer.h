// Layer: a window-size node with anchor (0, 0), the base of the UI's full-screen layers.
// Touch handling joins it with the touch dispatcher.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create();
    Layer();
};

}  // namespace eng
