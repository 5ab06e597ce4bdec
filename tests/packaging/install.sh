#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch root with prefix /usr and checks the
# desktop integration: every file in place, icons of the sizes their folders
# name, a desktop entry that opens folders and points at the installed program
# and icon, AppStream metadata and manual page that validate and carry the
# project's version.
#
# Usage: install.sh <build dir> <project version> <source dir>
# Exits 77 (skipped) when all checks passed but a validator is not installed.
set -euo pipefail
build=$1
version=$2
source_dir=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$here/common.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  echo "FAIL: cmake --install failed" >&2
  exit 1
fi

missing_tools=()

# Every expected file, nothing outside the prefix.
for file in "${expected_files[@]}"; do
  [ -s "$root/$file" ] || fail "not installed or empty: $file"
done
[ -x "$root/usr/bin/namorex" ] || fail "usr/bin/namorex is not executable"
man_page=$(man_page_in "$root")
[ -n "$man_page" ] || fail "no manual page in usr/share/man/man1"
stray=$(cd "$root" && find . -type f ! -path './usr/bin/*' ! -path './usr/share/*')
[ -z "$stray" ] || fail "files outside usr/bin and usr/share: $stray"

# Icons: the SVG as drawn, the PNGs real images of their folder's size.
cmp -s "$source_dir/src/app/icons/namorex.svg" "$root/usr/share/icons/hicolor/scalable/apps/namorex.svg" ||
  fail "the installed SVG icon differs from src/app/icons/namorex.svg"
for size in "${icon_sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/namorex.png
  [ -f "$png" ] || continue
  got=$(png_size "$png")
  [ "$got" = "${size}x${size}" ] || fail "${size}x${size}/apps/namorex.png is '${got:-not a PNG}'"
done

# Desktop entry.
desktop=$root/usr/share/applications/$app_id.desktop
if [ -f "$desktop" ]; then
  if command -v desktop-file-validate >/dev/null; then
    # It reports hints with a zero exit status: any output fails.
    out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
  else
    missing_tools+=(desktop-file-validate)
  fi
  exec_line=$(desktop_value "$desktop" Exec)
  read -r exec_program exec_args <<<"$exec_line"
  [ -x "$root/usr/bin/$exec_program" ] || fail "Exec runs '$exec_program', which is not installed in usr/bin"
  [[ " $exec_args " =~ \ %[fFuU]\  ]] || fail "Exec takes no file or folder argument: '$exec_line'"
  [[ ";$(desktop_value "$desktop" MimeType)" == *";inode/directory;"* ]] ||
    fail "MimeType does not offer the program for folders (inode/directory)"
  icon=$(desktop_value "$desktop" Icon)
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] &&
    [ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] ||
    fail "Icon=$icon names no installed hicolor icon (scalable SVG and 48x48 PNG)"
  for key in Name GenericName Comment Categories; do
    [ -n "$(desktop_value "$desktop" "$key")" ] || fail "the desktop entry has no $key"
  done
fi

# AppStream metadata: valid, about the installed desktop entry, current release.
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
  if command -v appstreamcli >/dev/null; then
    # validate-tree also checks that the launchable desktop entry is installed.
    out=$(appstreamcli validate-tree --no-net --strict "$root" 2>&1) || fail "appstreamcli validate-tree: $out"
  else
    missing_tools+=(appstreamcli)
  fi
  id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo" | head -n 1)
  [ "$id" = "$app_id" ] || fail "AppStream id '$id', expected '$app_id'"
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
  [ "$launchable" = "$app_id.desktop" ] || fail "AppStream launchable '$launchable', expected '$app_id.desktop'"
  binary=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
  [ -x "$root/usr/bin/$binary" ] || fail "AppStream provides binary '$binary', which is not installed"
  newest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
  [ "$newest" = "$version" ] || fail "newest AppStream release is '$newest', the project is $version"
  license=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
  [ "$license" = GPL-3.0-or-later ] || fail "AppStream project_license is '$license', expected GPL-3.0-or-later"
fi

# Manual page: no formatter warnings, the project's version in its title line.
if [ -n "$man_page" ]; then
  if command -v man >/dev/null && command -v groff >/dev/null; then
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man_page" 2>&1 >/dev/null) &&
      [ -z "$out" ] || fail "man --warnings: $out"
    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$man_page" 2>/dev/null | col -b)
    for section in NAME SYNOPSIS DESCRIPTION FILES "KEYBOARD SHORTCUTS" "EXIT STATUS"; do
      grep -qx "$section" <<<"$rendered" || fail "the manual page has no $section section"
    done
  else
    missing_tools+=(man groff)
  fi
  title=$(zcat -f "$man_page" | grep -m 1 '^\.TH')
  [[ "$title" == *"\"Namorex $version\""* ]] || fail "the manual page's title line names no version $version: $title"
fi

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
if ((${#missing_tools[@]})); then
  echo "SKIPPED: file checks passed, but not installed: ${missing_tools[*]} (scripts/setup-debian.sh installs them)"
  exit 77
fi
echo "OK: ${#expected_files[@]} files and the manual page installed and valid"
