# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the packaging tests: the files an installation must hold (relative
# to the root, prefix /usr) and small helpers.

app_id=io.github.namorex.Namorex
icon_sizes=(16 24 32 48 64 128 256)

expected_files=(
  usr/bin/namorex
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/icons/hicolor/scalable/apps/namorex.svg
  usr/share/namorex/translations/namorex_de.qm
)
for size in "${icon_sizes[@]}"; do
  expected_files+=("usr/share/icons/hicolor/${size}x${size}/apps/namorex.png")
done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The installed manual page: compressed when the build had gzip.
man_page_in() {
  local root=$1
  if [ -f "$root/usr/share/man/man1/namorex.1.gz" ]; then
    echo "$root/usr/share/man/man1/namorex.1.gz"
  elif [ -f "$root/usr/share/man/man1/namorex.1" ]; then
    echo "$root/usr/share/man/man1/namorex.1"
  fi
}

# Width and height of a PNG file from its IHDR chunk, or nothing when the file
# is no PNG.
png_size() {
  local file=$1
  [ "$(od -An -tx1 -N8 "$file" | tr -d ' \n')" = 89504e470d0a1a0a ] || return 0
  [ "$(od -An -c -j12 -N4 "$file" | tr -d ' \n')" = IHDR ] || return 0
  local w h
  w=$(od -An -tu1 -j16 -N4 "$file" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  h=$(od -An -tu1 -j20 -N4 "$file" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  echo "${w}x${h}"
}

# Value of a key in the [Desktop Entry] group of a desktop file.
desktop_value() {
  local file=$1 key=$2
  awk -v key="$key" '
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$file"
}
