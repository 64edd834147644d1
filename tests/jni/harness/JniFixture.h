// The fixture of the JNI harness: the headless engine fixture (virtual clock, recording
// renderer and log), a clean shell recorder, and a local frame around each test so the
// harness's own references do not pile up on the JVM's main thread.
#pragma once

#include <gtest/gtest.h>

#include "Jvm.h"
#include "engine/testing/EngineFixture.h"

#include <initializer_list>
#include <string>

class JniFixture : public eng::testing::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Calls a static native or method of a shell class through JNI, and expects no exception.
    void callVoid(const char* cls, const char* name, const char* signature, ...);

    void render(int frames);
};
