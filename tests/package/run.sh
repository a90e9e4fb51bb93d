#!/bin/bash
# Builds the consumer project two ways and runs it offscreen: against the
# built component installed into a scratch prefix (find_package), and
# against the source tree taken in with add_subdirectory while GoogleTest
# and Google Benchmark are out of reach, so the subproject must configure
# and build without its tests, benchmarks, demonstration and examples.
# Usage: run.sh <build directory> <source directory> [compiler and linker flags]
set -euo pipefail
build=$1
source=$(cd "$2" && pwd)
flags=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

consume() {
  local name=$1
  shift
  cmake -S "$here/consumer" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" "$@" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; return 1; }
  cmake --build "$work/$name" -j 4 >>"$work/$name.log" 2>&1 || { tail -n 60 "$work/$name.log"; return 1; }
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$work/$name/consumer"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
consume installed -DCMAKE_PREFIX_PATH="$work/prefix"
echo "package: the installed component builds and draws in another project"

consume subdirectory -DTURTLE_SOURCE_DIR="$source" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
extra=$(ninja -C "$work/subdirectory" -t targets all | grep -E '^(test_|bench_|fuzz_|turtledemo|squares)' || true)
if [ -n "$extra" ]; then
  echo "package: the subproject builds what only its own checkout needs:" >&2
  echo "$extra" >&2
  exit 1
fi
echo "package: the source tree builds and draws as a subdirectory of another project"
