// The director: owns the scheduler, the action manager (stepped first in every frame), the
// touch and IME dispatchers, knows the GL view, the window size and the running
// scene, and runs one frame per mainLoop() call (clock delta, scheduler, draw, pool drain).
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <vector>

namespace eng {

class ActionManager;
class GLView;
class ImeDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    static Director* shared();
    // Ends the running scene (exit, cleanup, release), drops the scheduler and drains the pool.
    static void purge();

    GLView* openGLView() const { return glView_; }
    void setOpenGLView(GLView* view) { glView_ = view; }

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool displayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }

    // Retina on doubles the content scale factor; off (the default) keeps it at 1.
    bool enableRetinaDisplay(bool on);
    void setContentScaleFactor(float factor);
    float contentScaleFactor() const { return contentScaleFactor_; }
    // Frame size ÷ content scale factor, in points.
    Size winSize() const;

    // Makes the scene the running scene at once (retained, entered) and starts the animation.
    void runWithScene(Scene* scene);
    // Replaces the running scene at once: the old one exits, is cleaned up and released.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return runningScene_; }

    // The next frame after startAnimation has dt 0. While stopped, mainLoop does nothing.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }

    // One frame: dt from the clock (0 on the first frame, never negative), total time,
    // scheduler update, draw of the running scene, autorelease pool drain.
    void mainLoop();

    void setGLDefaultValues();
    void setClearColor(Color4B color) { clearColor_ = color; }

    Scheduler* scheduler() const { return scheduler_; }
    ActionManager* actionManager() const { return actionManager_; }
    TouchDispatcher* touchDispatcher() const { return touchDispatcher_.get(); }
    ImeDispatcher* imeDispatcher() const { return imeDispatcher_.get(); }
    double totalTime() const { return totalTime_; }
    unsigned frameCount() const { return frames_; }
    float lastDeltaTime() const { return lastDt_; }

private:
    Director();
    ~Director();
    friend struct DirectorDeleter;

    GLView* glView_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<ImeDispatcher> imeDispatcher_;
    Scene* runningScene_ = nullptr;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 38;
    float contentScaleFactor_ = 1.0f;
    bool animating_ = false;
    bool nextDeltaZero_ = true;
    double lastTime_ = 0;
    double totalTime_ = 0;
    float lastDt_ = 0;
    unsigned frames_ = 0;
    // The matrix stack of the frames' visits, kept so that a frame allocates none.
    std::vector<Affine> drawStack_;
    Color4B clearColor_{0, 0, 0, 255};
};

}  // namespace eng
