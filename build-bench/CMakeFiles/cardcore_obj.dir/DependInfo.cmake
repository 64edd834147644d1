
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-codec/net/AutoRegistMessage.cpp" "CMakeFiles/cardcore_obj.dir/net/AutoRegistMessage.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/AutoRegistMessage.cpp.o.d"
  "/work/wt-codec/net/Connector.cpp" "CMakeFiles/cardcore_obj.dir/net/Connector.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/Connector.cpp.o.d"
  "/work/wt-codec/net/Frame.cpp" "CMakeFiles/cardcore_obj.dir/net/Frame.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/Frame.cpp.o.d"
  "/work/wt-codec/net/PktFactoryManager.cpp" "CMakeFiles/cardcore_obj.dir/net/PktFactoryManager.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/PktFactoryManager.cpp.o.d"
  "/work/wt-codec/net/SocketUtil.cpp" "CMakeFiles/cardcore_obj.dir/net/SocketUtil.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/SocketUtil.cpp.o.d"
  "/work/wt-codec/net/VyxBuffer.cpp" "CMakeFiles/cardcore_obj.dir/net/VyxBuffer.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/net/VyxBuffer.cpp.o.d"
  "/work/wt-codec/res/FileData.cpp" "CMakeFiles/cardcore_obj.dir/res/FileData.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/FileData.cpp.o.d"
  "/work/wt-codec/res/PackageAccess.cpp" "CMakeFiles/cardcore_obj.dir/res/PackageAccess.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/PackageAccess.cpp.o.d"
  "/work/wt-codec/res/PackageFileSource.cpp" "CMakeFiles/cardcore_obj.dir/res/PackageFileSource.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/PackageFileSource.cpp.o.d"
  "/work/wt-codec/res/ResourceSettings.cpp" "CMakeFiles/cardcore_obj.dir/res/ResourceSettings.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/ResourceSettings.cpp.o.d"
  "/work/wt-codec/res/codec/FileBytes.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/FileBytes.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/FileBytes.cpp.o.d"
  "/work/wt-codec/res/codec/QuickLz.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/QuickLz.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/QuickLz.cpp.o.d"
  "/work/wt-codec/res/codec/VXAesCrypt.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/VXAesCrypt.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/VXAesCrypt.cpp.o.d"
  "/work/wt-codec/res/codec/VXCompress.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/VXCompress.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/VXCompress.cpp.o.d"
  "/work/wt-codec/res/codec/VXCrypt.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/VXCrypt.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/VXCrypt.cpp.o.d"
  "/work/wt-codec/res/codec/VXCryptModule.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/VXCryptModule.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/VXCryptModule.cpp.o.d"
  "/work/wt-codec/res/codec/VXDesCrypt.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/VXDesCrypt.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/VXDesCrypt.cpp.o.d"
  "/work/wt-codec/res/codec/VXLzmaCompress.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/VXLzmaCompress.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/VXLzmaCompress.cpp.o.d"
  "/work/wt-codec/res/codec/VXLzoCompress.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/VXLzoCompress.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/VXLzoCompress.cpp.o.d"
  "/work/wt-codec/res/codec/VXMd5Crypt.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/VXMd5Crypt.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/VXMd5Crypt.cpp.o.d"
  "/work/wt-codec/res/codec/VXRc4Crypt.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/VXRc4Crypt.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/VXRc4Crypt.cpp.o.d"
  "/work/wt-codec/res/codec/VXRsaCrypt.cpp" "CMakeFiles/cardcore_obj.dir/res/codec/VXRsaCrypt.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/codec/VXRsaCrypt.cpp.o.d"
  "/work/wt-codec/res/keys/KeyGenerator.cpp" "CMakeFiles/cardcore_obj.dir/res/keys/KeyGenerator.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/keys/KeyGenerator.cpp.o.d"
  "/work/wt-codec/res/keys/KeyMaterial.cpp" "CMakeFiles/cardcore_obj.dir/res/keys/KeyMaterial.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/keys/KeyMaterial.cpp.o.d"
  "/work/wt-codec/res/package/PackageIo.cpp" "CMakeFiles/cardcore_obj.dir/res/package/PackageIo.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/PackageIo.cpp.o.d"
  "/work/wt-codec/res/package/TeaNeon.cpp" "CMakeFiles/cardcore_obj.dir/res/package/TeaNeon.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/TeaNeon.cpp.o.d"
  "/work/wt-codec/res/package/TeaX86.cpp" "CMakeFiles/cardcore_obj.dir/res/package/TeaX86.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/TeaX86.cpp.o.d"
  "/work/wt-codec/res/package/tea.cpp" "CMakeFiles/cardcore_obj.dir/res/package/tea.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/tea.cpp.o.d"
  "/work/wt-codec/res/package/vxpk_entity.cpp" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_entity.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_entity.cpp.o.d"
  "/work/wt-codec/res/package/vxpk_error.cpp" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_error.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_error.cpp.o.d"
  "/work/wt-codec/res/package/vxpk_package.cpp" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_package.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_package.cpp.o.d"
  "/work/wt-codec/res/package/vxpk_save.cpp" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_save.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/res/package/vxpk_save.cpp.o.d"
  "/work/wt-codec/ui/Method.cpp" "CMakeFiles/cardcore_obj.dir/ui/Method.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/ui/Method.cpp.o.d"
  "/work/wt-codec/ui/ValueCast.cpp" "CMakeFiles/cardcore_obj.dir/ui/ValueCast.cpp.o" "gcc" "CMakeFiles/cardcore_obj.dir/ui/ValueCast.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
