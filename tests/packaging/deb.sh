#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack in a scratch directory and checks its
# control fields (Depends names the package of every Qt library the program
# links and of the plugins the window needs at run time), its file list and
# the files themselves, unpacked into a scratch root.
#
# Usage: deb.sh <build dir> <project version> [Qt plugin file...]
# Exits 77 (skipped) on a machine without the Debian package tools.
set -euo pipefail
build=$1
version=$2
shift 2
plugins=("$@")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$here/common.sh"

for tool in cpack dpkg dpkg-deb dpkg-query readelf ldd lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack -G DEB failed" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$scratch/out/namorex_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb"); cpack wrote: $(cd "$scratch/out" && ls -- *.deb 2>/dev/null)" >&2
  exit 1
fi

# Control fields, read once.
control=$(dpkg-deb -f "$deb")
field() {
  awk -v key="$1" '
    index($0, key ": ") == 1 { print substr($0, length(key) + 3); found = 1; next }
    found && /^ / { print substr($0, 2); next }
    { found = 0 }
  ' <<<"$control"
}
[ "$(field Package)" = namorex ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project is $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', expected $arch"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\ ]+@[^\>\ ]+\>$ ]] || fail "Maintainer is not 'Name <address>': '$(field Maintainer)'"
description=$(field Description)
[ -n "$(head -n 1 <<<"$description")" ] || fail "the Description has no summary line"
[ "$(wc -l <<<"$description")" -ge 2 ] || fail "the Description has no extended text"
long_lines=$(awk 'length($0) > 80' <<<"$description")
[ -z "$long_lines" ] || fail "Description lines longer than 80 columns: $long_lines"

# Package names in Depends, versions and alternatives taken apart.
mapfile -t depends < <(field Depends | tr ',|' '\n' | sed 's/(.*)//; s/:any//; s/[[:space:]]//g' | grep -v '^$' | sort -u)
depends_has() {
  local name
  for name in "${depends[@]}"; do
    [ "$name" = "$1" ] && return 0
  done
  return 1
}
for name in "${depends[@]}"; do
  dpkg-query -W "$name" >/dev/null 2>&1 || apt-cache show "$name" >/dev/null 2>&1 ||
    fail "Depends names '$name', which is no known package"
done
for name in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
  depends_has "$name" || fail "Depends lacks the Qt runtime package $name"
done

# The packages that hold files, asked under their own paths and the paths they
# resolve to, with and without the /usr prefix (merged /usr). One query for
# all of them: each one reads the whole package database.
declare -A owner_by_path
candidate_paths() {
  local path
  for path in "$1" "$(readlink -f "$1")"; do
    printf '%s\n' "$path" "${path#/usr}"
    [[ "$path" == /usr/* ]] || printf '%s\n' "/usr$path"
  done
}
find_owners() {
  local file line packages package
  local -a paths=()
  for file in "$@"; do
    mapfile -t -O "${#paths[@]}" paths < <(candidate_paths "$file")
  done
  ((${#paths[@]})) || return 0
  while IFS= read -r line; do
    [[ "$line" == diversion* ]] && continue
    packages=${line%%: /*}
    package=${packages%%,*}
    owner_by_path[${line#*: }]=${package%%:*}
  done < <(dpkg-query -S "${paths[@]}" 2>/dev/null || true)
}
owner_of() {
  local candidate
  while IFS= read -r candidate; do
    if [ -n "${owner_by_path[$candidate]:-}" ]; then
      echo "${owner_by_path[$candidate]}"
      return 0
    fi
  done < <(candidate_paths "$1")
  return 1
}

# Unpack and check the files.
root=$scratch/root
dpkg -x "$deb" "$root"
for file in "${expected_files[@]}"; do
  [ -s "$root/$file" ] || fail "the package lacks $file"
done
[ -f "$root/usr/share/man/man1/namorex.1.gz" ] || fail "the package lacks the compressed manual page usr/share/man/man1/namorex.1.gz"
copyright=$root/usr/share/doc/namorex/copyright
if [ ! -s "$copyright" ]; then
  fail "the package lacks usr/share/doc/namorex/copyright"
elif ! grep -q '^License: GPL-3+$' "$copyright"; then
  fail "the copyright file names no GPL-3+ license"
fi
changelog=$root/usr/share/doc/namorex/changelog.gz
if [ -f "$changelog" ]; then
  first=$(gzip -dc "$changelog" | head -n 1)
  [ "$first" = "namorex ($version) unstable; urgency=medium" ] || fail "the changelog starts '$first', not at version $version"
else
  fail "the package lacks usr/share/doc/namorex/changelog.gz"
fi
# Debian's own checker: no errors (warnings and notes are shown, not failed).
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1 || true)
if [ -n "$lintian_out" ]; then echo "$lintian_out"; fi
lintian_errors=$(grep '^E: ' <<<"$lintian_out" || true)
[ -z "$lintian_errors" ] || fail "lintian reports errors: $lintian_errors"
listing=$(dpkg-deb -c "$deb")
bad_owner=$(awk '$2 != "root/root"' <<<"$listing")
[ -z "$bad_owner" ] || fail "entries not owned by root: $bad_owner"
bad_path=$(awk '{ print $6 }' <<<"$listing" | grep -v -e '^\./usr/$' -e '^\./usr/bin/' -e '^\./usr/share/' || true)
[ -z "$bad_path" ] || fail "entries outside usr/bin and usr/share: $bad_path"
bad_mode=$(awk '$1 ~ /^-/ && $6 != "./usr/bin/namorex" && $1 != "-rw-r--r--"' <<<"$listing")
[ -z "$bad_mode" ] || fail "data files not mode 644: $bad_mode"
awk '$6 == "./usr/bin/namorex" { found = $1 == "-rwxr-xr-x" } END { exit !found }' <<<"$listing" ||
  fail "usr/bin/namorex is not mode 755"

# Every Qt library the packaged program links, and every plugin the window
# needs, comes from a package in Depends; with dpkg-shlibdeps every linked
# library does.
program=$root/usr/bin/namorex
declare -A path_of
if [ -f "$program" ]; then
  mapfile -t needed < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ "${#needed[@]}" -gt 0 ] || fail "usr/bin/namorex links no shared library"
  libraries=$(ldd "$program")
  for soname in "${needed[@]}"; do
    [[ "$soname" == libQt6* ]] || command -v dpkg-shlibdeps >/dev/null || continue
    # The dynamic loader is listed by its path, without "=>".
    path_of[$soname]=$(awk -v so="$soname" '($1 == so && $2 == "=>") { print $3 }
      ($2 != "=>" && substr($1, length($1) - length(so)) == "/" so) { print $1 }' <<<"$libraries")
  done
fi
for plugin in "${plugins[@]}"; do
  path_of[$(basename "$plugin")]=$plugin
done
find_owners "${path_of[@]}"
for name in "${!path_of[@]}"; do
  path=${path_of[$name]}
  if [ -z "$path" ] || [ ! -e "$path" ]; then
    fail "$name is not found on this machine"
  elif ! package=$(owner_of "$path"); then
    fail "no installed package holds $path"
  else
    depends_has "$package" || fail "Depends lacks $package, which holds $name"
  fi
done

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "OK: $(basename "$deb"), Depends: $(field Depends)"
