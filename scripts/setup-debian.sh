#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, running and testing need.
# Safe to run again: it only asks apt for what is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqscintilla2-qt6-dev libgl-dev qt6-qpa-plugins
  clang libclang-rt-14-dev clang-format
  xvfb xauth imagemagick fonts-dejavu-core
  appstream desktop-file-utils dpkg-dev groff-base man-db file lintian
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-gtk-platformtheme
  libexiv2-dev libtag1-dev libimage-exiftool-perl
  doctest-dev g++-mingw-w64-x86-64-posix wine64
  dosfstools
  # Disks the way a desktop mounts them: exFAT, FAT and NTFS through FUSE.
  fuse3 exfat-fuse exfatprogs fusefat ntfs-3g mount util-linux
  # A network share: sshfs, served by the SFTP server alone (no ssh daemon).
  sshfs openssh-sftp-server
  # A FUSE driver of the tests' own, slow to take in closes.
  libfuse3-dev
  libpcre2-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
