#include "engine/scene/Layer.h"

#include "engine/core/Director.h"

namespace eng {

Layer* Layer::create() {
    Layer* layer = new Layer();
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    setAnchorPoint({0, 0});
    setContentSize(Director::shared()->winSize());
}

}  // namespace eng
