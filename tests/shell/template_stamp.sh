#!/usr/bin/env bash
# The Wine template's stamp is the same from checkouts at other paths with
# the same template registry, so that one sharing a build folder keeps the
# template in use.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
other="$QUILLON_BUILD/testruns/template_stamp/checkout"
rm -rf "$QUILLON_BUILD/testruns/template_stamp"
mkdir -p "$other/tools/lib"
cp "$root/tools/lib/template.reg" "$other/tools/lib/"
stamp_from() { (QUILLON_ROOT=$1; source "$root/tools/lib/wine.sh"; qw_template_stamp); }
here=$(stamp_from "$root")
there=$(stamp_from "$other")
[ -n "$here" ] && [ "$here" = "$there" ] || { echo "FAILED: stamps differ: $here here, $there from $other"; exit 1; }
# A changed registry is a new template.
echo '; changed' >>"$other/tools/lib/template.reg"
[ "$(stamp_from "$other")" != "$here" ] || { echo "FAILED: a changed template registry keeps the stamp"; exit 1; }
echo "template stamp: passed ($here)"
