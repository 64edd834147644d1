
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-codec/engine/base/AutoreleasePool.cpp" "CMakeFiles/engine_core.dir/engine/base/AutoreleasePool.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/base/AutoreleasePool.cpp.o.d"
  "/work/wt-codec/engine/base/Geometry.cpp" "CMakeFiles/engine_core.dir/engine/base/Geometry.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/base/Geometry.cpp.o.d"
  "/work/wt-codec/engine/base/Log.cpp" "CMakeFiles/engine_core.dir/engine/base/Log.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/base/Log.cpp.o.d"
  "/work/wt-codec/engine/base/Object.cpp" "CMakeFiles/engine_core.dir/engine/base/Object.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/base/Object.cpp.o.d"
  "/work/wt-codec/engine/core/Application.cpp" "CMakeFiles/engine_core.dir/engine/core/Application.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/Application.cpp.o.d"
  "/work/wt-codec/engine/core/Clock.cpp" "CMakeFiles/engine_core.dir/engine/core/Clock.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/Clock.cpp.o.d"
  "/work/wt-codec/engine/core/Director.cpp" "CMakeFiles/engine_core.dir/engine/core/Director.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/Director.cpp.o.d"
  "/work/wt-codec/engine/core/GLView.cpp" "CMakeFiles/engine_core.dir/engine/core/GLView.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/GLView.cpp.o.d"
  "/work/wt-codec/engine/core/Scheduler.cpp" "CMakeFiles/engine_core.dir/engine/core/Scheduler.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/Scheduler.cpp.o.d"
  "/work/wt-codec/engine/core/Services.cpp" "CMakeFiles/engine_core.dir/engine/core/Services.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/core/Services.cpp.o.d"
  "/work/wt-codec/engine/render/Texture2D.cpp" "CMakeFiles/engine_core.dir/engine/render/Texture2D.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/render/Texture2D.cpp.o.d"
  "/work/wt-codec/engine/res/FileUtils.cpp" "CMakeFiles/engine_core.dir/engine/res/FileUtils.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/res/FileUtils.cpp.o.d"
  "/work/wt-codec/engine/res/ImageDecoder.cpp" "CMakeFiles/engine_core.dir/engine/res/ImageDecoder.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/res/ImageDecoder.cpp.o.d"
  "/work/wt-codec/engine/res/SaxParser.cpp" "CMakeFiles/engine_core.dir/engine/res/SaxParser.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/res/SaxParser.cpp.o.d"
  "/work/wt-codec/engine/res/TextureCache.cpp" "CMakeFiles/engine_core.dir/engine/res/TextureCache.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/res/TextureCache.cpp.o.d"
  "/work/wt-codec/engine/res/UserDefaults.cpp" "CMakeFiles/engine_core.dir/engine/res/UserDefaults.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/res/UserDefaults.cpp.o.d"
  "/work/wt-codec/engine/res/ZipArchive.cpp" "CMakeFiles/engine_core.dir/engine/res/ZipArchive.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/res/ZipArchive.cpp.o.d"
  "/work/wt-codec/engine/scene/Label.cpp" "CMakeFiles/engine_core.dir/engine/scene/Label.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/scene/Label.cpp.o.d"
  "/work/wt-codec/engine/scene/Layer.cpp" "CMakeFiles/engine_core.dir/engine/scene/Layer.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/scene/Layer.cpp.o.d"
  "/work/wt-codec/engine/scene/Node.cpp" "CMakeFiles/engine_core.dir/engine/scene/Node.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/scene/Node.cpp.o.d"
  "/work/wt-codec/engine/scene/Scene.cpp" "CMakeFiles/engine_core.dir/engine/scene/Scene.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/scene/Scene.cpp.o.d"
  "/work/wt-codec/engine/scene/Sprite.cpp" "CMakeFiles/engine_core.dir/engine/scene/Sprite.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/scene/Sprite.cpp.o.d"
  "/work/wt-codec/engine/scene/SpriteFrame.cpp" "CMakeFiles/engine_core.dir/engine/scene/SpriteFrame.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/scene/SpriteFrame.cpp.o.d"
  "/work/wt-codec/engine/script/EngineBindings.cpp" "CMakeFiles/engine_core.dir/engine/script/EngineBindings.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/script/EngineBindings.cpp.o.d"
  "/work/wt-codec/engine/script/LuaArgs.cpp" "CMakeFiles/engine_core.dir/engine/script/LuaArgs.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/script/LuaArgs.cpp.o.d"
  "/work/wt-codec/engine/script/ScriptEngine.cpp" "CMakeFiles/engine_core.dir/engine/script/ScriptEngine.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/script/ScriptEngine.cpp.o.d"
  "/work/wt-codec/engine/text/FixedRasterizer.cpp" "CMakeFiles/engine_core.dir/engine/text/FixedRasterizer.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/text/FixedRasterizer.cpp.o.d"
  "/work/wt-codec/engine/text/Utf8.cpp" "CMakeFiles/engine_core.dir/engine/text/Utf8.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/text/Utf8.cpp.o.d"
  "/work/wt-codec/engine/ui/MessageBox.cpp" "CMakeFiles/engine_core.dir/engine/ui/MessageBox.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/ui/MessageBox.cpp.o.d"
  "/work/wt-codec/engine/ui/NotificationCenter.cpp" "CMakeFiles/engine_core.dir/engine/ui/NotificationCenter.cpp.o" "gcc" "CMakeFiles/engine_core.dir/engine/ui/NotificationCenter.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
