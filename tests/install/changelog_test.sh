#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's changelog made from CHANGELOG.md (cmake/debian-changelog.awk): two versions
# laid out as Debian's changelog, read back by dpkg-parsechangelog without a complaint; the
# day of the week right across leap years, January and February and century years; and a
# section heading of another form refused.
#   changelog_test.sh SOURCE_DIR
set -uo pipefail
awk_script=$1/cmake/debian-changelog.awk
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
convert() { awk -v package=payquell -v "maintainer=The Payquell developers <maintainers@payquell.invalid>" \
  -f "$awk_script" "$@"; }

cat >"$work/CHANGELOG.md" <<'MD'
# Changelog

What this file is: left out of the package's changelog.

## 1.2 (2027-03-01)

A line of text.

### Fixed

- one item
  that goes on
- another

## 1.1 (2026-12-13)

- the first
MD
cat >"$work/expected" <<'TXT'
payquell (1.2) unstable; urgency=medium

  A line of text.

  Fixed:

  * one item
    that goes on
  * another

 -- The Payquell developers <maintainers@payquell.invalid>  Mon, 01 Mar 2027 00:00:00 +0000

payquell (1.1) unstable; urgency=medium

  * the first

 -- The Payquell developers <maintainers@payquell.invalid>  Sun, 13 Dec 2026 00:00:00 +0000
TXT
convert "$work/CHANGELOG.md" >"$work/changelog" || fail "the conversion failed"
diff -u "$work/expected" "$work/changelog" || fail "the changelog is not laid out as expected"
dpkg-parsechangelog -l "$work/changelog" --all >"$work/parsed" 2>"$work/parse.err" || fail "dpkg-parsechangelog"
[ ! -s "$work/parse.err" ] || { cat "$work/parse.err"; fail "dpkg-parsechangelog complains"; }
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = 1.2 ] || fail "the newest version is not 1.2"

for date in 2024-02-29 2000-01-01 2000-03-01 2100-02-28 2100-03-01 1999-12-31 2027-01-31 2026-12-13; do
  printf '## 9.9 (%s)\n\n- x\n' "$date" >"$work/one.md"
  got=$(convert "$work/one.md" | sed -n 's/^ -- .*  \([A-Z][a-z][a-z]\), .*/\1/p')
  want=$(LC_ALL=C date -u -d "$date" +%a)
  [ "$got" = "$want" ] || fail "$date is a $want, not a '$got'"
done

for heading in "## 1.2" "## 1.2 - 2027-03-01" "## v1.2 (2027-03-01)" "## 1.2 (2027-3-1)"; do
  printf '%s\n\n- x\n' "$heading" >"$work/bad.md"
  convert "$work/bad.md" >/dev/null 2>&1 && fail "\"$heading\" was taken as a section heading"
done

[ $failures -eq 0 ] && echo "changelog checked" || exit 1
