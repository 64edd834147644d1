// Scene: the root node the director runs; anchor (0, 0) and the window size.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    // An empty scene of window size, autoreleased.
    static Scene* create();
    Scene();
};

}  // namespace eng
