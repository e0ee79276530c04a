#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

# libcurl: the engine's http and https requests; cpp-httplib: loopback servers in tests and
# benchmarks; curl: the command-line client the transfer benchmark measures beside the engine;
# tinyxml2: the purchase flow's product table. SDL2 with its font and image libraries and the CJK
# font: the desktop window and its off-screen renderer; xvfb (with xauth for xvfb-run): the test
# that opens a real window.
packages=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
          libcurl4-openssl-dev libcpp-httplib-dev curl libtinyxml2-dev libsdl2-dev libsdl2-ttf-dev
          libsdl2-image-dev fonts-wqy-microhei xvfb xauth)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    echo "installing: ${missing[*]}"
    $sudo apt-get update -qq
    # Through env: sudo drops the caller's environment.
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
