# Third-party libraries, all from Debian packages (scripts/setup installs them).
# Each one becomes an imported target named dep::<name> so the rest of the build never
# spells out include paths or library files.

find_package(PkgConfig REQUIRED)

pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(ZLIB_PC REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
pkg_check_modules(LZO2 REQUIRED IMPORTED_TARGET lzo2)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)

add_library(dep::lua ALIAS PkgConfig::LUA51)
add_library(dep::xml2 ALIAS PkgConfig::LIBXML2)
add_library(dep::zlib ALIAS PkgConfig::ZLIB_PC)
add_library(dep::minizip ALIAS PkgConfig::MINIZIP)
add_library(dep::crypto ALIAS PkgConfig::CRYPTO)
# libcurl's headers only: the library is opened on the first transfer
# (engine/backend/curl/CurlLibrary.cpp), so its dependencies are not loaded at start.
add_library(dep_curl INTERFACE)
target_include_directories(dep_curl INTERFACE ${CURL_INCLUDE_DIRS})
target_link_libraries(dep_curl INTERFACE ${CMAKE_DL_LIBS})
# The sanitizer builds link it all the same: the leak checker of gcc 12 stumbles over the
# thread-local blocks of libraries opened later (a crash in its tracer at exit), and linked,
# libcurl's thread-local data is static. The loader then finds the library already there.
if(CARDCORE_SANITIZE)
    target_link_libraries(dep_curl INTERFACE PkgConfig::CURL)
endif()
add_library(dep::curl ALIAS dep_curl)
add_library(dep::jsoncpp ALIAS PkgConfig::JSONCPP)
add_library(dep::uuid ALIAS PkgConfig::UUID)
add_library(dep::lzo ALIAS PkgConfig::LZO2)
add_library(dep::deflate ALIAS PkgConfig::LIBDEFLATE)

# Debian's tolua++ ships a static archive and one header, without a pkg-config file.
find_path(TOLUA_INCLUDE_DIR tolua++.h REQUIRED)
find_library(TOLUA_LIBRARY NAMES tolua++5.1 libtolua++5.1.a REQUIRED)
add_library(dep_tolua STATIC IMPORTED GLOBAL)
set_target_properties(dep_tolua PROPERTIES
    IMPORTED_LOCATION "${TOLUA_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${TOLUA_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES PkgConfig::LUA51)
add_library(dep::tolua ALIAS dep_tolua)

# iconv lives in glibc; nothing to link.

# The LZMA SDK comes as sources (package lzma-dev); build the three files we use,
# single-threaded.
find_path(LZMA_SDK_DIR LzmaEnc.c PATH_SUFFIXES lzma REQUIRED)
add_library(lzma_sdk STATIC
    ${LZMA_SDK_DIR}/LzmaEnc.c
    ${LZMA_SDK_DIR}/LzmaDec.c
    ${LZMA_SDK_DIR}/LzFind.c)
target_compile_definitions(lzma_sdk PUBLIC _7ZIP_ST)
target_include_directories(lzma_sdk SYSTEM PUBLIC ${LZMA_SDK_DIR})
target_compile_options(lzma_sdk PRIVATE -w)
add_library(dep::lzma ALIAS lzma_sdk)

find_package(Threads REQUIRED)

# The JDK (openjdk-17-jdk-headless): jni.h for the Android entry points, libjvm and javac for
# their tests. FindJNI and FindJava search JAVA_HOME, so point it at Debian's JDK 17 unless
# the caller has chosen one.
set(CARDCORE_JDK_HOME /usr/lib/jvm/java-17-openjdk-amd64)
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS ${CARDCORE_JDK_HOME})
    set(ENV{JAVA_HOME} ${CARDCORE_JDK_HOME})
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
add_library(dep_jni INTERFACE)
target_include_directories(dep_jni SYSTEM INTERFACE ${JNI_INCLUDE_DIRS})
add_library(dep::jni ALIAS dep_jni)
add_library(dep_jvm INTERFACE)
target_link_libraries(dep_jvm INTERFACE dep_jni ${JAVA_JVM_LIBRARY})
add_library(dep::jvm ALIAS dep_jvm)
