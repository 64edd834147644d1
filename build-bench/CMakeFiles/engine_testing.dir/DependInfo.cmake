
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-codec/engine/testing/EngineFixture.cpp" "CMakeFiles/engine_testing.dir/engine/testing/EngineFixture.cpp.o" "gcc" "CMakeFiles/engine_testing.dir/engine/testing/EngineFixture.cpp.o.d"
  "/work/wt-codec/engine/testing/FrameDriver.cpp" "CMakeFiles/engine_testing.dir/engine/testing/FrameDriver.cpp.o" "gcc" "CMakeFiles/engine_testing.dir/engine/testing/FrameDriver.cpp.o.d"
  "/work/wt-codec/engine/testing/Recorders.cpp" "CMakeFiles/engine_testing.dir/engine/testing/Recorders.cpp.o" "gcc" "CMakeFiles/engine_testing.dir/engine/testing/Recorders.cpp.o.d"
  "/work/wt-codec/engine/testing/RecordingRenderer.cpp" "CMakeFiles/engine_testing.dir/engine/testing/RecordingRenderer.cpp.o" "gcc" "CMakeFiles/engine_testing.dir/engine/testing/RecordingRenderer.cpp.o.d"
  "/work/wt-codec/engine/testing/TestImages.cpp" "CMakeFiles/engine_testing.dir/engine/testing/TestImages.cpp.o" "gcc" "CMakeFiles/engine_testing.dir/engine/testing/TestImages.cpp.o.d"
  "/work/wt-codec/engine/testing/ZipWriter.cpp" "CMakeFiles/engine_testing.dir/engine/testing/ZipWriter.cpp.o" "gcc" "CMakeFiles/engine_testing.dir/engine/testing/ZipWriter.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
