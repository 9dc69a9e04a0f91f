#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix with `cmake --install` and checks what a desktop
# and a user find there: the programs, the desktop entry and the metainfo (validated), the
# icon at each size, the MIME types of both kinds of plan file (a name in any letter case, and
# the content without the name), the man pages (compressed, rendered), the copyright and the
# changelog, both programs' version and licence, and the installed payquell-cli run on the
# installed example plan.
#   install_test.sh BUILD_DIR
set -uo pipefail
build=$1
id=org.payquell.Payquell
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

# Installed under umask 000, every folder is still 0755 and no file is writable by others.
loose=$(mktemp -d)
(umask 000 && cmake --install "$build" --prefix "$loose" >"$work/loose.log" 2>&1) || cat "$work/loose.log"
bad=$(find "$loose" -mindepth 1 \( -type d ! -perm 0755 \) -o \( -type f -perm /022 \) | sed "s|^$loose/||")
[ -z "$bad" ] || fail "installed under umask 000, these are writable by others or not 0755: $bad"
rm -rf "$loose"

# The installed tree.
for f in bin/payquell bin/payquell-cli; do
  [ -x "$prefix/$f" ] || fail "$f is not an installed program"
done
for f in share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml share/man/man1/payquell.1.gz share/man/man1/payquell-cli.1.gz \
         share/doc/payquell/examples/household.PQL share/doc/payquell/copyright \
         share/doc/payquell/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "$f is missing"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size" || fail "no ${size}x${size} PNG icon"
done

# The desktop entry and the metainfo pass their validators.
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
  { cat "$work/as.log"; fail "appstreamcli validate"; }
entry=$prefix/share/applications/$id.desktop
grep -qx "Icon=$id" "$entry" || fail "the desktop entry names another icon"
grep -qx "Exec=payquell %f" "$entry" || fail "the desktop entry does not pass the file to payquell"
grep -qx "MimeType=application/x-payquell-plan;application/x-payquell-pql;" "$entry" ||
  fail "the desktop entry does not declare both kinds of plan file"

# Plan files of both kinds are recognised by name in any case, and by their content without
# a name: the mark at byte 11 of a .PQL, the "payquell-plan" tag of Payquell's own file.
update-mime-database "$prefix/share/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database"
cp "$prefix/share/doc/payquell/examples/household.PQL" "$work/UPPER.PQL"
cp "$work/UPPER.PQL" "$work/lower.pql"
cp "$work/UPPER.PQL" "$work/no-extension"
"$prefix/bin/payquell-cli" convert "$work/UPPER.PQL" -o "$work/own.payquell" --start-year 2026 ||
  fail "payquell-cli convert failed"
cp "$work/own.payquell" "$work/OWN.PAYQUELL"
cp "$work/own.payquell" "$work/own-no-extension"
printf 'not a plan' >"$work/text.txt"
printf '{"format": "something else"}' >"$work/other.json"
typeOf() {
  XDG_DATA_DIRS="$prefix/share:/usr/share" gio info -a standard::content-type "$work/$1" 2>/dev/null |
    sed -n 's/.*standard::content-type: //p'
}
for f in UPPER.PQL lower.pql no-extension; do
  [ "$(typeOf "$f")" = application/x-payquell-pql ] || fail "$f is taken for '$(typeOf "$f")'"
done
for f in own.payquell OWN.PAYQUELL own-no-extension; do
  [ "$(typeOf "$f")" = application/x-payquell-plan ] || fail "$f is taken for '$(typeOf "$f")'"
done
for f in text.txt other.json; do
  case "$(typeOf "$f")" in application/x-payquell-*) fail "$f is taken for a plan" ;; esac
done

# The installed tool on the installed example plan: six debts, the four scenarios.
"$prefix/bin/payquell-cli" reduce "$prefix/share/doc/payquell/examples/household.PQL" --start-year 2026 \
  >"$work/reduce.txt" 2>&1 || fail "payquell-cli reduce failed"
grep -Eq "No\. of Debts +6" "$work/reduce.txt" || fail "the example plan does not hold six debts"
grep -q "Debt Free Date" "$work/reduce.txt" || fail "payquell-cli reduce printed no scenarios"

# The version set in CMakeLists.txt, in both programs, the changelog and the metainfo; the
# licence in --version and --help.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/payquell" --version >"$work/version.txt" 2>&1 ||
  fail "payquell --version failed"
"$prefix/bin/payquell-cli" --version >>"$work/version.txt" 2>&1 || fail "payquell-cli --version failed"
for line in "payquell $version" "payquell-cli $version"; do
  grep -qx "$line" "$work/version.txt" || fail "--version does not say \"$line\""
done
[ "$(grep -c '^License GPLv3+: GNU GPL version 3 or later' "$work/version.txt")" = 2 ] ||
  fail "--version does not name the licence in both programs"
for program in payquell payquell-cli; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --help 2>&1 |
    grep -q "Free software under the GNU GPL, version 3 or later" || fail "$program --help names no licence"
done
gzip -cd "$prefix/share/doc/payquell/changelog.gz" | head -n 1 | grep -q "^payquell ($version) " ||
  fail "the changelog does not begin with $version"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo has no release $version"
grep -q "^License: GPL-3.0-or-later" "$prefix/share/doc/payquell/copyright" || fail "copyright names no licence"

# The man pages render, found by name as `man payquell-cli` finds them.
for page in payquell-cli payquell; do
  MANPATH="$prefix/share/man" MANWIDTH=80 man "$page" >"$work/$page.txt" 2>"$work/$page.err" ||
    fail "man $page"
  grep -q "^NAME" "$work/$page.txt" || fail "man $page shows no NAME section"
  [ ! -s "$work/$page.err" ] || { cat "$work/$page.err"; fail "man $page warns"; }
done
grep -q "payquell-cli - the figures of a Payquell debt plan" "$work/payquell-cli.txt" || fail "man payquell-cli"
grep -q "Payquell $version" "$work/payquell-cli.txt" || fail "man payquell-cli does not show version $version"

[ $failures -eq 0 ] && echo "installed tree checked" || exit 1
