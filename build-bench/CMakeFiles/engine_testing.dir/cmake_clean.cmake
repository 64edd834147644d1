file(REMOVE_RECURSE
  "CMakeFiles/engine_testing.dir/engine/testing/EngineFixture.cpp.o"
  "CMakeFiles/engine_testing.dir/engine/testing/EngineFixture.cpp.o.d"
  "CMakeFiles/engine_testing.dir/engine/testing/FrameDriver.cpp.o"
  "CMakeFiles/engine_testing.dir/engine/testing/FrameDriver.cpp.o.d"
  "CMakeFiles/engine_testing.dir/engine/testing/Recorders.cpp.o"
  "CMakeFiles/engine_testing.dir/engine/testing/Recorders.cpp.o.d"
  "CMakeFiles/engine_testing.dir/engine/testing/RecordingRenderer.cpp.o"
  "CMakeFiles/engine_testing.dir/engine/testing/RecordingRenderer.cpp.o.d"
  "CMakeFiles/engine_testing.dir/engine/testing/TestImages.cpp.o"
  "CMakeFiles/engine_testing.dir/engine/testing/TestImages.cpp.o.d"
  "CMakeFiles/engine_testing.dir/engine/testing/ZipWriter.cpp.o"
  "CMakeFiles/engine_testing.dir/engine/testing/ZipWriter.cpp.o.d"
  "libengine_testing.a"
  "libengine_testing.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/engine_testing.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
