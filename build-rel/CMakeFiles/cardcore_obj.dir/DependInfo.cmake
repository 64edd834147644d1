
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-package/net/AutoRegistMessage.cpp" "CMakeFiles/cardcore_obj.dir/net/AutoRegistMessage.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/AutoRegistMessage.cpp.o.d"
  "/work/wt-package/net/Connector.cpp" "CMakeFiles/cardcore_obj.dir/net/Connector.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/Connector.cpp.o.d"
  "/work/wt-package/net/Frame.cpp" "CMakeFiles/cardcore_obj.dir/net/Frame.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/Frame.cpp.o.d"
  "/work/wt-package/net/PktFactoryManager.cpp" "CMakeFiles/cardcore_obj.dir/net/PktFactoryManager.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/PktFactoryManager.cpp.o.d"
  "/work/wt-package/net/SocketUtil.cpp" "CMakeFiles/cardcore_obj.dir/net/SocketUtil.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/SocketUtil.cpp.o.d"
  "/work/wt-package/net/VyxBuffer.cpp" "CMakeFiles/cardcore_obj.dir/net/VyxBuffer.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/VyxBuffer.cpp.o.d"
  "/work/wt-package/res/FileData.cpp" "CMakeFiles/cardcore_obj.dir/res/FileData.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/FileData.cpp.o.d"
  "/work/wt-package/res/PackageAccess.cpp" "CMakeFiles/cardcore_obj.dir/res/PackageAccess.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/PackageAccess.cpp.o.d"
  "/work/wt-package/res/PackageFileSource.cpp" "CMakeFiles/cardcore_obj.dir/res/PackageFileSource.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/PackageFileSource.cpp.o.d"
  "/work/wt-package/res/ResourceSettings.cpp" "CMakeFiles/cardcore_obj.dir/res/ResourceSettings.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/ResourceSettings.cpp.o.d"
  "/work/wt-package/res/keys/KeyGenerator.cpp" "CMakeFiles/cardcore_obj.dir/res/keys/KeyGenerator.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/keys/KeyGenerator.cpp.o.d"
  "/work/wt-package/res/keys/KeyMaterial.cpp" "CMakeFiles/cardcore_obj.dir/res/keys/KeyMaterial.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/keys/KeyMaterial.cpp.o.d"
  "/work/wt-package/res/package/PackageIo.cpp" "CMakeFiles/cardcore_obj.dir/res/package/PackageIo.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/PackageIo.cpp.o.d"
  "/work/wt-package/res/package/TeaNeon.cpp" "CMakeFiles/cardcore_obj.dir/res/package/TeaNeon.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/TeaNeon.cpp.o.d"
  "/work/wt-package/res/package/TeaX86.cpp" "CMakeFiles/cardcore_obj.dir/res/package/TeaX86.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/TeaX86.cpp.o.d"
  "/work/wt-package/res/package/tea.cpp" "CMakeFiles/cardcore_obj.dir/res/package/tea.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/tea.cpp.o.d"
  "/work/wt-package/res/package/vxpk_entity.cpp" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_entity.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_entity.cpp.o.d"
  "/work/wt-package/res/package/vxpk_error.cpp" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_error.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_error.cpp.o.d"
  "/work/wt-package/res/package/vxpk_package.cpp" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_package.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_package.cpp.o.d"
  "/work/wt-package/res/package/vxpk_save.cpp" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_save.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_save.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
