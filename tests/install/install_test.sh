#!/bin/sh
# Installs the built program into a fresh prefix (with a space in its name)
# and runs it from there, started from an unrelated working folder, so that
# only the installed copy's own VERSION, data/, docx/templates/ and assets/
# can be found: --version, check, fix, selfcheck, and the window's start
# under a virtual display when xvfb-run is present.
#   install_test.sh <build dir> <source dir>
set -eu
build=$1
src=$2
root=$(mktemp -d "${TMPDIR:-/tmp}/mq-install-XXXXXX")
trap 'rm -rf "$root"' EXIT
prefix="$root/pre fix"
work="$root/work"
mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$root/install.log" || { cat "$root/install.log"; fail "cmake --install"; }
prog="$prefix/bin/margentquire"
[ -x "$prog" ] || fail "no $prog"
for d in VERSION data docx/templates assets/icon.png; do
  [ -e "$prefix/lib/margentquire/$d" ] || fail "missing $d in the program folder"
done

cd "$work"
# Keep the window's settings and recents out of the real home folder.
HOME="$work"
export HOME
cp "$src/examples/sample-paper.docx" "paper one.docx"
cp "paper one.docx" original.docx

version=$(tr -d ' \r\nvV' <"$src/VERSION")
"$prog" --version | grep -qx "Margent Quire $version" || fail "--version does not read the installed VERSION"

"$prog" check "paper one.docx" --spec MLA --out report.md >check.out || fail "check exited $?"
grep -q "^# Margent Quire" report.md || fail "check wrote no Markdown report"
"$prog" check "paper one.docx" --json >check.json || fail "check --json exited $?"
grep -q '"spec_key": "APA-Student"' check.json || fail "check --json printed no result"

"$prog" fix "paper one.docx" --out fixed.docx >fix.out || fail "fix exited $?"
[ -s fixed.docx ] || fail "fix wrote no copy"
cmp -s "paper one.docx" original.docx || fail "fix changed the input paper"
"$prog" check fixed.docx --out fixed.md >/dev/null || fail "the fixed copy cannot be checked"

"$prog" selfcheck >selfcheck.json || fail "selfcheck exited $?"
grep -q "\"templates_dir\": \"$prefix/lib/margentquire/docx/templates\"" selfcheck.json ||
  fail "selfcheck found the templates elsewhere: $(grep templates_dir selfcheck.json)"
grep -q '"blank_doc": "ok"' selfcheck.json || fail "selfcheck: no blank document"
grep -q '"header_create": "ok"' selfcheck.json || fail "selfcheck: no page header"

if command -v xvfb-run >/dev/null 2>&1; then
  # The window runs until it is closed: still running after a few seconds,
  # with nothing on its error stream, is a good start.
  rc=0
  xvfb-run -a timeout 4 "$prog" gui >gui.out 2>gui.err || rc=$?
  [ "$rc" -eq 124 ] || { cat gui.out gui.err; fail "the window ended early ($rc)"; }
  [ ! -s gui.err ] || { cat gui.err; fail "the window reported errors"; }
else
  echo "xvfb-run is missing: the window's start is not tried"
fi
echo "installed program works from $prefix"
