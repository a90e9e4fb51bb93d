# Cross-building for 64-bit ARM Linux (aarch64, where long double is IEEE
# quadruple precision) with Debian's cross compiler and the arm64 libraries
# of a multiarch install (dpkg --add-architecture arm64: Qt, GoogleTest).
# The programs and tests run under qemu-aarch64, whose loader and C library
# are the arm64 ones of that install, so no -L is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and package files under /usr/lib/aarch64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Qt's build tools (moc) are the host's.
set(QT_HOST_PATH /usr)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
