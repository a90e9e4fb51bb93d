#!/bin/bash
# Installs the built component into a scratch prefix, builds the consumer
# project against it with find_package, and runs it offscreen.
# Usage: run.sh <build directory>
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$here/consumer" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" >/dev/null
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$work/build/consumer"
echo "package: the installed component builds and draws in another project"
