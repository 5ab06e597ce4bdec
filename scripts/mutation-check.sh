#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/mutation-check.sh [-l] [NAME...]
#   Plants each fault of scripts/mutations/ (or only those whose file name
#   contains one of the NAMEs) one at a time into a scratch copy of this tree,
#   builds the tests that matter for it, runs them, and prints per fault
#   "caught", "missed", "stale" (its edit no longer applies) or "broken" (the
#   mutant does not build), then "mutation check: N of M caught". Exits 0 only
#   when every fault is caught. -l lists the faults and their tests.
#
# Not part of the test command: run it by hand after changing the code that
# protects files, or a test of it. The working tree is copied, uncommitted
# changes included, to $NAMOREX_MUTATION_DIR (default build-mutation/ at the
# top of the tree, which git ignores) and built there with ccache; the working
# tree itself is never written to. A second run reuses the copy and the build.
#
# A fault is one file scripts/mutations/NN-name.mut:
#   # One line that says what the fault is (printed with the result).
#   file: src/dir/source.cpp           the one file the edit applies to
#   tests: tst_one tst_two             the test programs that must catch it
#   @@ find
#   <exact lines of the file, whitespace included>
#   @@ replace
#   <the lines put in their place>
# The find lines are whole lines, each with its line end, and must occur
# exactly once in the file, or the fault is stale. A fault that needs edits
# at two places of its file has a second "@@ find" / "@@ replace" pair, applied
# in order:
# re-target it at the code as it is now (keep the fault the same) rather than
# drop it. Faults whose file moved change only their "file:" line.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
mutations=$root/scripts/mutations
scratch=${NAMOREX_MUTATION_DIR:-$root/build-mutation}
tree=$scratch/tree
build=$scratch/build
jobs=${NAMOREX_MUTATION_JOBS:-$(nproc)}
timeout=${NAMOREX_MUTATION_TIMEOUT:-300} # seconds per test program

field() { sed -n "s/^$1:[[:space:]]*//p" "$2" | head -n 1; }

list_only=false
if [[ ${1:-} == -l ]]; then
  list_only=true
  shift
fi
faults=()
for mutation in "$mutations"/*.mut; do
  name=$(basename "$mutation" .mut)
  if (($# > 0)); then
    wanted=false
    for pattern in "$@"; do [[ $name == *"$pattern"* ]] && wanted=true; done
    $wanted || continue
  fi
  faults+=("$mutation")
done
if ((${#faults[@]} == 0)); then
  echo "no fault matches: $*" >&2
  exit 2
fi
if $list_only; then
  for mutation in "${faults[@]}"; do
    printf '%-40s %-40s %s\n' "$(basename "$mutation" .mut)" "$(field file "$mutation")" \
      "$(field tests "$mutation")"
  done
  exit 0
fi

# Writes the mutant of $2 (a file of the scratch tree) as the fault $1 says;
# exits 3 when the find lines do not occur exactly once.
plant() {
  perl -e '
    my ($mutation, $target) = @ARGV;
    open(my $m, "<", $mutation) or die "$mutation: $!\n";
    my ($section, @finds, @replaces) = ("");
    while (my $line = <$m>) {
      if ($line =~ /^\@\@ (find|replace)\s*$/) {
        $section = $1;
        push @finds, "" if $section eq "find";
        push @replaces, "" if $section eq "replace";
        next;
      }
      $finds[-1] .= $line if $section eq "find";
      $replaces[-1] .= $line if $section eq "replace";
    }
    exit 3 if !@finds || @finds != @replaces || grep { $_ eq "" } @finds;
    open(my $t, "<", $target) or exit 3;
    local $/;
    my $text = <$t>;
    close $t;
    for my $i (0 .. $#finds) {
      my $find = $finds[$i];
      my $count = () = $text =~ /\Q$find\E/g;
      exit 3 if $count != 1;
      $text =~ s/\Q$find\E/$replaces[$i]/;
    }
    open(my $o, ">", $target) or die "$target: $!\n";
    print $o $text;
    close $o;
  ' "$1" "$2"
}

# The scratch tree follows the working tree: changed files are copied (and so
# get a new time, which the build sees), unchanged ones are left alone.
sync_tree() {
  mkdir -p "$tree"
  local list=$scratch/files
  (cd "$root" && git ls-files --cached --others --exclude-standard | sort -u) >"$list.new"
  while IFS= read -r file; do
    [[ -f $root/$file ]] || continue
    if ! cmp -s "$root/$file" "$tree/$file"; then
      mkdir -p "$(dirname "$tree/$file")"
      cp "$root/$file" "$tree/$file"
    fi
  done <"$list.new"
  # Files gone from the working tree go from the copy too (tests are globbed).
  if [[ -f $list ]]; then
    comm -23 "$list" "$list.new" | while IFS= read -r file; do
      [[ -f $root/$file ]] || rm -f "$tree/$file"
    done
  fi
  mv "$list.new" "$list"
}

# Puts back the unmutated file after a fault, even on Ctrl+C. Copying it gives
# it a new time, so the next build compiles it again.
planted=""
restore() {
  if [[ -n $planted && -f $root/$planted ]]; then
    cp "$root/$planted" "$tree/$planted"
  fi
  planted=""
}
trap 'restore; echo; echo "mutation check interrupted" >&2; exit 130' INT TERM
trap restore EXIT

build_targets() { cmake --build "$build" -j "$jobs" --target "$@" >"$scratch/build.log" 2>&1; }
run_tests() {
  local pattern
  pattern="^($(tr ' ' '|' <<<"$*"))\$"
  ctest --test-dir "$build" -R "$pattern" --timeout "$timeout" -j "$jobs" >"$scratch/test.log" 2>&1
}

mkdir -p "$scratch"
echo "scratch copy: $scratch"
sync_tree
# ccache, where it is installed, makes each mutant's rebuild cheap.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [[ ! -f $build/build.ninja ]]; then
  cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNAMOREX_WERROR=OFF \
    "${launcher[@]}" >"$scratch/configure.log" 2>&1 || {
    cat "$scratch/configure.log" >&2
    echo "mutation check: the scratch copy does not configure" >&2
    exit 2
  }
fi

# Every test named must exist and pass on the unmutated tree, or a failure
# would say nothing about the fault.
all_tests=()
for mutation in "${faults[@]}"; do
  read -r -a tests <<<"$(field tests "$mutation")"
  all_tests+=("${tests[@]}")
done
read -r -a all_tests <<<"$(printf '%s\n' "${all_tests[@]}" | sort -u | tr '\n' ' ')"
echo "building and running ${#all_tests[@]} test programs on the unmutated tree"
if ! build_targets "${all_tests[@]}"; then
  tail -n 40 "$scratch/build.log" >&2
  echo "mutation check: the unmutated tree does not build" >&2
  exit 2
fi
if ! run_tests "${all_tests[@]}"; then
  grep -E 'Failed|Timeout|Not Run' "$scratch/test.log" >&2
  echo "mutation check: tests fail on the unmutated tree (see $scratch/test.log)" >&2
  exit 2
fi

caught=0
total=0
for mutation in "${faults[@]}"; do
  name=$(basename "$mutation" .mut)
  file=$(field file "$mutation")
  read -r -a tests <<<"$(field tests "$mutation")"
  what=$(sed -n '1s/^#[[:space:]]*//p' "$mutation")
  total=$((total + 1))
  started=$SECONDS
  planted=$file
  if ! plant "$mutation" "$tree/$file"; then
    result=stale
    planted="" # nothing was written
  elif ! build_targets "${tests[@]}"; then
    result=broken
    cp "$scratch/build.log" "$scratch/$name.build.log"
  elif run_tests "${tests[@]}"; then
    result=missed
  else
    result=caught
    caught=$((caught + 1))
  fi
  [[ $result == missed ]] && cp "$scratch/test.log" "$scratch/$name.test.log"
  restore
  printf '%-7s %-40s %4ds  %s\n' "$result" "$name" $((SECONDS - started)) "$what"
done
echo "mutation check: $caught of $total caught"
((caught == total))
