/*
 * Connects the Java renderer class to the engine. registerRendererNatives stores the game's init
 * entry and binds a table of native functions, which the JVM then calls for set-up, frames,
 * touches, pause, resume and keyboard text. Each native runs its body inside guardedNative, so a
 * C++ exception becomes a Java one instead of unwinding through the JVM. The paths and services
 * have to be installed before the native init, since the game starts from them.
 */
#include "engine/backend/jni/RendererNatives.h"

#include "engine/backend/jni/JniStrings.h"
#include "engine/backend/jni/NativeGuard.h"
#include "engine/backend/jni/ShellInput.h"
#include "engine/backend/jni/ShellServices.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Services.h"
#include "engine/input/ImeDispatcher.h"

#include <iterator>

namespace eng::jni {
namespace {

// The game's start-up entry, given at registration.
NativeInitEntry g_nativeInit = nullptr;

// Archive path and writable directory, before the native init.
void JNICALL nativeSetPaths(JNIEnv* env, jclass, jstring archivePath, jstring writableDir) {
    guardedNative(env, "nativeSetPaths", [&] {
        // Works on a copy of the installed services, so the fields not set here keep their values
        // when the whole set is installed again.
        Services services = eng::services();
        services.archivePath = fromJavaString(env, archivePath);
        services.writableDir = fromJavaString(env, writableDir);
        services.messageBox = shellMessageBox();
        services.ime = shellKeyboard();
        installServices(services);
    });
}

void JNICALL nativeInit(JNIEnv* env, jclass, jint width, jint height) {
    guardedNative(env, "nativeInit", [&] {
        // The entry is null when registration was given none; the call then does nothing.
        if (g_nativeInit) g_nativeInit(width, height);
    });
}

void JNICALL nativeRender(JNIEnv* env, jclass) {
    guardedNative(env, "nativeRender", [] { Director::shared()->mainLoop(); });
}

// One touch in view pixels; the GL view hands it to the touch dispatcher in GL points.
void JNICALL nativeTouch(JNIEnv* env, jclass, jint phase, jint id, jfloat x, jfloat y) {
    guardedNative(env, "nativeTouch", [&] {
        GLView* view = GLView::shared();
        // Java sends a plain int. The enum is stored as an int, so a number outside 0 to 3 is
        // still a defined value and ends in the default case, logged and dropped.
        switch (static_cast<TouchPhase>(phase)) {
            case TouchPhase::Began: view->handleTouchBegan(id, x, y); break;
            case TouchPhase::Moved: view->handleTouchMoved(id, x, y); break;
            case TouchPhase::Ended: view->handleTouchEnded(id, x, y); break;
            case TouchPhase::Cancelled: view->handleTouchCancelled(id, x, y); break;
            default: eng::log("JNI error: nativeTouch: unknown phase %d ignored", static_cast<int>(phase)); break;
        }
    });
}

void JNICALL nativeOnPause(JNIEnv* env, jclass) {
    guardedNative(env, "nativeOnPause", [] {
        // The shell can pause before the game has made its application; there is nobody to tell
        // then.
        if (Application* application = Application::shared()) application->applicationDidEnterBackground();
    });
}

void JNICALL nativeOnResume(JNIEnv* env, jclass) {
    guardedNative(env, "nativeOnResume", [] {
        if (Application* application = Application::shared()) application->applicationWillEnterForeground();
    });
}

// Keyboard text for the delegate attached to the IME dispatcher (nothing without one).
void JNICALL nativeInsertText(JNIEnv* env, jclass, jstring text) {
    guardedNative(env, "nativeInsertText", [&] {
        const std::string utf8 = fromJavaString(env, text);
        // An empty std::function tests false, so the text falls through to the dispatcher of the
        // director.
        if (const auto& receiver = shellInput().insertText)
            receiver(utf8);
        else
            Director::shared()->imeDispatcher()->insertText(utf8);
    });
}

void JNICALL nativeDeleteBackward(JNIEnv* env, jclass) {
    guardedNative(env, "nativeDeleteBackward", [] {
        if (const auto& receiver = shellInput().deleteBackward)
            receiver();
        else
            Director::shared()->imeDispatcher()->deleteBackward();
    });
}

// Name, signature and function must agree with the Java declaration: "(IIFF)V" is two ints and two
// floats returning void, matching the phase, id, x and y of nativeTouch. The casts are there
// because JNINativeMethod may declare its text fields as plain char*.
const JNINativeMethod kRendererNatives[] = {
    {const_cast<char*>("nativeSetPaths"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
     reinterpret_cast<void*>(&nativeSetPaths)},
    {const_cast<char*>("nativeInit"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(&nativeInit)},
    {const_cast<char*>("nativeRender"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeRender)},
    {const_cast<char*>("nativeTouch"), const_cast<char*>("(IIFF)V"), reinterpret_cast<void*>(&nativeTouch)},
    {const_cast<char*>("nativeOnPause"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeOnPause)},
    {const_cast<char*>("nativeOnResume"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeOnResume)},
    {const_cast<char*>("nativeInsertText"), const_cast<char*>("(Ljava/lang/String;)V"),
     reinterpret_cast<void*>(&nativeInsertText)},
    {const_cast<char*>("nativeDeleteBackward"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(&nativeDeleteBackward)},
};

}  // namespace

bool registerRendererNatives(JNIEnv* env, jclass rendererClass, NativeInitEntry init) {
    // Stored before the natives are bound, so that a nativeInit called right after registration
    // finds it.
    g_nativeInit = init;
    if (env->RegisterNatives(rendererClass, kRendererNatives, static_cast<jint>(std::size(kRendererNatives))) != 0) {
        // A failed RegisterNatives leaves a Java exception pending. It is cleared because few JNI
        // calls are allowed while one is pending; the caller learns of the failure from the false
        // result.
        env->ExceptionClear();
        eng::log("JNI error: cannot register the natives of the renderer class");
        return false;
    }
    return true;
}

}  // namespace eng::jni
