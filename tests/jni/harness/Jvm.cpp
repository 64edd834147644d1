/*
 * Starts one JVM inside the test process and gives the tests plain C++ helpers to talk to it. A
 * global test environment creates the JVM before the first test and loads the library through the
 * renderer class. The helpers then share that thread's JNIEnv and a cache of classes. The set
 * functions and throwFrom tell the Java Recorder how to answer, and recordedCalls and
 * recordedArgCodePoints read back what the library called. A JNI exception met on the way becomes
 * a test failure and is cleared.
 */
#include "Jvm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

namespace jvm {
namespace {

JavaVM* g_vm = nullptr;
// A JNIEnv belongs to one thread, here the one that created the JVM, so the helpers must not be
// called from a worker thread.
JNIEnv* g_env = nullptr;
std::map<std::string, jclass> g_classes;

// Takes the pending exception away and returns its toString() text, or an empty string when there
// is none; callers read empty as success. The exception is cleared first because the lookups that
// follow may not run while it is pending.
std::string describePending(JNIEnv* e) {
    jthrowable thrown = e->ExceptionOccurred();
    if (!thrown) return {};
    e->ExceptionClear();
    jclass object = e->FindClass("java/lang/Object");
    jmethodID toString = e->GetMethodID(object, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(e->CallObjectMethod(thrown, toString));
    std::string out = "an exception";
    if (text && !e->ExceptionCheck()) {
        const char* chars = e->GetStringUTFChars(text, nullptr);
        out = chars;
        e->ReleaseStringUTFChars(text, chars);
    }
    // toString() may itself throw. That second exception is dropped, and the text stays "an
    // exception".
    e->ExceptionClear();
    return out;
}

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::vector<std::string> options = {
            std::string("-Djava.class.path=") + CARDCORE_SHELL_JAR,
            std::string("-Djava.library.path=") + CARDCORE_SHELL_LIBRARY_DIR,
            "-Xmx256m",
            "-XX:+UseSerialGC",
        };
        // The second run of the harness adds -Xcheck:jni here.
        if (const char* extra = std::getenv("CARDCORE_JVM_OPTIONS")) {
            // Splits at white space, so "-Xcheck:jni -Xint" adds two options, and a single option
            // cannot contain a space.
            std::istringstream words(extra);
            for (std::string word; words >> word;) options.push_back(word);
        }
        std::vector<JavaVMOption> vmOptions(options.size());
        // The JVM options point into the strings of the vector, so it must not change between here
        // and the creation of the JVM.
        for (size_t i = 0; i < options.size(); ++i) vmOptions[i] = {options[i].data(), nullptr};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(vmOptions.size());
        args.options = vmOptions.data();
        // An option the JVM does not know makes the creation fail instead of being passed over, so
        // a mistyped extra option is noticed.
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
        // Initialising the renderer class runs its System.loadLibrary("cardcore").
        jclass renderer = findClass("cardcore/shell/GameRenderer");
        ASSERT_NE(renderer, nullptr);
        // The method ID is dropped: the lookup is made because GetStaticMethodID initialises the
        // class. If loading the library throws, the error is pending afterwards and becomes the
        // failure message.
        g_env->GetStaticMethodID(renderer, "nativeRender", "()V");
        std::string failure = describePending(g_env);
        ASSERT_TRUE(failure.empty()) << "loading the library failed: " << failure;
    }
};

// Registered while globals are constructed, before the tests run. GoogleTest owns the object and
// deletes it, so nothing here may do so.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

jmethodID recorderMethod(const char* name, const char* signature) {
    return staticMethod("cardcore/shell/Recorder", name, signature);
}

}  // namespace

JNIEnv* env() { return g_env; }

jclass findClass(const char* name) {
    auto found = g_classes.find(name);
    if (found != g_classes.end()) return found->second;
    jclass local = g_env->FindClass(name);
    if (!local) {
        ADD_FAILURE() << "no class " << name << ": " << describePending(g_env);
        return nullptr;
    }
    // A local reference would die with the frame that JniFixture pops after each test, while the
    // cache lasts for the whole run. Only found classes are stored, so a failed name is looked up
    // again next time.
    auto global = static_cast<jclass>(g_env->NewGlobalRef(local));
    g_env->DeleteLocalRef(local);
    g_classes[name] = global;
    return global;
}

jmethodID staticMethod(const char* cls, const char* name, const char* signature) {
    jmethodID method = g_env->GetStaticMethodID(findClass(cls), name, signature);
    if (!method) ADD_FAILURE() << "no method " << cls << "." << name << signature << ": " << describePending(g_env);
    return method;
}

// Reading the exception also clears it, so one failure does not spill over into the next JNI call.
void expectNoException(const char* what) {
    std::string failure = describePending(g_env);
    EXPECT_TRUE(failure.empty()) << what << " left " << failure << " pending";
}

// Sends the code points as ints and lets Java build the string, so a lone surrogate such as D83D
// can be passed as it is. The caller gets a local reference.
jstring stringOf(const std::u32string& codePoints) {
    jintArray array = g_env->NewIntArray(static_cast<jsize>(codePoints.size()));
    std::vector<jint> values(codePoints.begin(), codePoints.end());
    g_env->SetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    auto text = static_cast<jstring>(g_env->CallStaticObjectMethod(
        findClass("cardcore/shell/Recorder"), recorderMethod("fromCodePoints", "([I)Ljava/lang/String;"), array));
    expectNoException("fromCodePoints");
    g_env->DeleteLocalRef(array);
    return text;
}

namespace {
// Null becomes "<null>" so that it differs from an empty string. JNI gives modified UTF-8 here, in
// which an emoji is two three-byte surrogates, so text beyond the basic plane is better compared
// by code points.
std::string utfChars(jstring text) {
    if (!text) return "<null>";
    const char* chars = g_env->GetStringUTFChars(text, nullptr);
    std::string out = chars;
    g_env->ReleaseStringUTFChars(text, chars);
    return out;
}
}  // namespace

std::string codePointsOf(jstring text) {
    auto points = static_cast<jstring>(g_env->CallStaticObjectMethod(
        findClass("cardcore/shell/Recorder"), recorderMethod("codePoints", "(Ljava/lang/String;)Ljava/lang/String;"),
        text));
    expectNoException("codePoints");
    std::string out = utfChars(points);
    g_env->DeleteLocalRef(points);
    return out;
}

// Writes upper-case hex without leading zeros, parted by single spaces, to match the Recorder's
// format: "a" followed by U+FFFD gives "61 FFFD".
std::string codePointsOf(const std::u32string& codePoints) {
    std::ostringstream out;
    for (size_t i = 0; i < codePoints.size(); ++i) {
        if (i) out << ' ';
        out << std::uppercase << std::hex << static_cast<unsigned long>(codePoints[i]);
    }
    return out.str();
}

std::vector<std::vector<std::string>> recordedCalls() {
    jclass recorder = findClass("cardcore/shell/Recorder");
    jmethodID countMethod = recorderMethod("count", "()I");
    jmethodID callMethod = recorderMethod("call", "(I)[Ljava/lang/String;");
    jint count = g_env->CallStaticIntMethod(recorder, countMethod);
    expectNoException("Recorder.count");
    std::vector<std::vector<std::string>> calls;
    for (jint i = 0; i < count; ++i) {
        auto parts = static_cast<jobjectArray>(g_env->CallStaticObjectMethod(recorder, callMethod, i));
        expectNoException("Recorder.call");
        // A null entry ends the list early, so the caller sees fewer calls than the Recorder
        // counted.
        if (!parts) break;
        std::vector<std::string> call;
        for (jsize j = 0; j < g_env->GetArrayLength(parts); ++j) {
            auto part = static_cast<jstring>(g_env->GetObjectArrayElement(parts, j));
            call.push_back(utfChars(part));
            // References are let go inside the loops, as a long record would otherwise fill the
            // test's local frame.
            if (part) g_env->DeleteLocalRef(part);
        }
        g_env->DeleteLocalRef(parts);
        calls.push_back(call);
    }
    return calls;
}

// Both indexes start at 0, and arg does not count the method name. The text of a message box is
// arg 1 here but element 2 of its row in recordedCalls().
std::string recordedArgCodePoints(int call, int arg) {
    auto points = static_cast<jstring>(g_env->CallStaticObjectMethod(
        findClass("cardcore/shell/Recorder"), recorderMethod("argCodePoints", "(II)Ljava/lang/String;"), call, arg));
    expectNoException("argCodePoints");
    std::string out = utfChars(points);
    g_env->DeleteLocalRef(points);
    return out;
}

void clearRecorder() {
    g_env->CallStaticVoidMethod(findClass("cardcore/shell/Recorder"), recorderMethod("clear", "()V"));
    expectNoException("clear");
}

// Only the name is released here; the value's reference stays with the caller.
void setString(const char* method, jstring value) {
    jstring name = ascii(method);
    g_env->CallStaticVoidMethod(findClass("cardcore/shell/Recorder"),
                                recorderMethod("setString", "(Ljava/lang/String;Ljava/lang/String;)V"), name, value);
    g_env->DeleteLocalRef(name);
    expectNoException("setString");
}

void setInt(const char* method, int value) {
    jstring name = ascii(method);
    g_env->CallStaticVoidMethod(findClass("cardcore/shell/Recorder"),
                                recorderMethod("setInt", "(Ljava/lang/String;I)V"), name, value);
    g_env->DeleteLocalRef(name);
    expectNoException("setInt");
}

void setArray(const char* method, const std::vector<std::string>& values) {
    jobjectArray array =
        g_env->NewObjectArray(static_cast<jsize>(values.size()), findClass("java/lang/String"), nullptr);
    for (size_t i = 0; i < values.size(); ++i) {
        jstring value = ascii(values[i].c_str());
        g_env->SetObjectArrayElement(array, static_cast<jsize>(i), value);
        // The array keeps the string alive, so the local reference can go at once; 200 values then
        // need no more room than one. An empty vector gives an array of length zero, not null.
        g_env->DeleteLocalRef(value);
    }
    jstring name = ascii(method);
    g_env->CallStaticVoidMethod(findClass("cardcore/shell/Recorder"),
                                recorderMethod("setArray", "(Ljava/lang/String;[Ljava/lang/String;)V"), name, array);
    g_env->DeleteLocalRef(name);
    g_env->DeleteLocalRef(array);
    expectNoException("setArray");
}

void throwFrom(const char* method) {
    jstring name = ascii(method);
    g_env->CallStaticVoidMethod(findClass("cardcore/shell/Recorder"),
                                recorderMethod("throwFrom", "(Ljava/lang/String;)V"), name);
    g_env->DeleteLocalRef(name);
    expectNoException("throwFrom");
}

// For plain ASCII, modified UTF-8 and ASCII are the same bytes. Other texts should go through
// stringOf(). The result is a local reference.
jstring ascii(const char* text) { return g_env->NewStringUTF(text); }

}  // namespace jvm
