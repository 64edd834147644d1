# Cross build for 64-bit ARM (the phones' architecture) with Debian's gcc-aarch64-linux-gnu,
# the arm64 libraries of the multiarch packages (scripts/setup-arm) and qemu-user to run the
# tests on this machine:
#   cmake -S . -B build/arm -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries and pkg-config files of the arm64 packages only; headers are shared.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Debian's tolua++ keeps its static archive outside the multiarch folders, so its arm64
# package cannot sit beside the amd64 one: scripts/setup-arm unpacks it here instead.
set(CARDCORE_ARM64_TOLUA /opt/cardcore-arm64/tolua CACHE PATH "unpacked libtolua++5.1-dev:arm64")
set(TOLUA_INCLUDE_DIR ${CARDCORE_ARM64_TOLUA}/usr/include CACHE PATH "")
set(TOLUA_LIBRARY ${CARDCORE_ARM64_TOLUA}/usr/lib/libtolua++5.1.a CACHE FILEPATH "")

# The arm64 loader and libraries are installed by multiarch, so qemu finds them as they are.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
