/*
 * Builds an autoreleased node anchored at (0, 0), reading the director's winSize once, at
 * construction.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace eng {

Scene* Scene::create() {
    Scene* scene = new Scene();
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    setAnchorPoint({0, 0});
    setContentSize(Director::shared()->winSize());
}

}  // namespace eng
