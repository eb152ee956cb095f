#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the desktop application need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build pkg-config git
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev
    # storage (sqlcipher: the command-line reader the database tests check the file with), web, formats
    libsqlcipher-dev sqlcipher libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev
    libpodofo-dev libzip-dev libssl-dev libpcre2-dev libcpp-httplib-dev
    # inference
    libopencv-dnn-dev
    # window, rendering, pictures, fonts
    libsdl2-dev libimgui-dev libstb-dev libegl-dev libgles-dev libgl-dev libegl1-mesa-dev
    libgl1-mesa-dri fonts-dejavu-core fonts-droid-fallback
    # tools the tests call: display server, PDF and zip checks, model generator
    xvfb xauth qpdf poppler-utils unzip zip python3 python3-onnx python3-numpy
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
