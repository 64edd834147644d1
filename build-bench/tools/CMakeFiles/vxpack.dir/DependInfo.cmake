
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-codec/tools/vxpack/Vxpack.cpp" "tools/CMakeFiles/vxpack.dir/vxpack/Vxpack.cpp.o" "gcc" "tools/CMakeFiles/vxpack.dir/vxpack/Vxpack.cpp.o.d"
  "/work/wt-codec/tools/vxpack/main.cpp" "tools/CMakeFiles/vxpack.dir/vxpack/main.cpp.o" "gcc" "tools/CMakeFiles/vxpack.dir/vxpack/main.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-codec/build-bench/CMakeFiles/lzma_sdk.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
