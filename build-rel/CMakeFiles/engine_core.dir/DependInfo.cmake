
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-package/engine/base/AutoreleasePool.cpp" "CMakeFiles/engine_core.dir/engine/base/AutoreleasePool.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/base/AutoreleasePool.cpp.o.d"
  "/work/wt-package/engine/base/Geometry.cpp" "CMakeFiles/engine_core.dir/engine/base/Geometry.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/base/Geometry.cpp.o.d"
  "/work/wt-package/engine/base/Log.cpp" "CMakeFiles/engine_core.dir/engine/base/Log.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/base/Log.cpp.o.d"
  "/work/wt-package/engine/base/Object.cpp" "CMakeFiles/engine_core.dir/engine/base/Object.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/base/Object.cpp.o.d"
  "/work/wt-package/engine/core/Application.cpp" "CMakeFiles/engine_core.dir/engine/core/Application.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/Application.cpp.o.d"
  "/work/wt-package/engine/core/Clock.cpp" "CMakeFiles/engine_core.dir/engine/core/Clock.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/Clock.cpp.o.d"
  "/work/wt-package/engine/core/Director.cpp" "CMakeFiles/engine_core.dir/engine/core/Director.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/Director.cpp.o.d"
  "/work/wt-package/engine/core/GLView.cpp" "CMakeFiles/engine_core.dir/engine/core/GLView.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/GLView.cpp.o.d"
  "/work/wt-package/engine/core/Scheduler.cpp" "CMakeFiles/engine_core.dir/engine/core/Scheduler.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/Scheduler.cpp.o.d"
  "/work/wt-package/engine/core/Services.cpp" "CMakeFiles/engine_core.dir/engine/core/Services.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/Services.cpp.o.d"
  "/work/wt-package/engine/res/FileUtils.cpp" "CMakeFiles/engine_core.dir/engine/res/FileUtils.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/res/FileUtils.cpp.o.d"
  "/work/wt-package/engine/res/ZipArchive.cpp" "CMakeFiles/engine_core.dir/engine/res/ZipArchive.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/res/ZipArchive.cpp.o.d"
  "/work/wt-package/engine/scene/Layer.cpp" "CMakeFiles/engine_core.dir/engine/scene/Layer.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/scene/Layer.cpp.o.d"
  "/work/wt-package/engine/scene/Node.cpp" "CMakeFiles/engine_core.dir/engine/scene/Node.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/scene/Node.cpp.o.d"
  "/work/wt-package/engine/scene/Scene.cpp" "CMakeFiles/engine_core.dir/engine/scene/Scene.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/scene/Scene.cpp.o.d"
  "/work/wt-package/engine/ui/MessageBox.cpp" "CMakeFiles/engine_core.dir/engine/ui/MessageBox.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/ui/MessageBox.cpp.o.d"
  "/work/wt-package/engine/ui/NotificationCenter.cpp" "CMakeFiles/engine_core.dir/engine/ui/NotificationCenter.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/ui/NotificationCenter.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
