
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-package/engine/testing/EngineFixture.cpp" "CMakeFiles/engine_testing.dir/engine/testing/EngineFixture.cpp.o" "gcc" "CMakeFiles/engine_testing.dir/engine/testing/EngineFixture.cpp.o.d"
  "/work/wt-package/engine/testing/FrameDriver.cpp" "CMakeFiles/engine_testing.dir/engine/testing/FrameDriver.cpp.o" "gcc" "CMakeFiles/engine_testing.dir/engine/testing/FrameDriver.cpp.o.d"
  "/work/wt-package/engine/testing/Recorders.cpp" "CMakeFiles/engine_testing.dir/engine/testing/Recorders.cpp.o" "gcc" "CMakeFiles/engine_testing.dir/engine/testing/Recorders.cpp.o.d"
  "/work/wt-package/engine/testing/ZipWriter.cpp" "CMakeFiles/engine_testing.dir/engine/testing/ZipWriter.cpp.o" "gcc" "CMakeFiles/engine_testing.dir/engine/testing/ZipWriter.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
