#!/usr/bin/env bash
# The desktop's e-Sfinge send form over the large TCE-SC company, offscreen: fills the grids for
# a period, ticks, unticks and turns over every entry row, expands a slip, scrolls to the last
# row and groups by "Conta TCE", printing each step's time (targets: first rows within 2 s of the
# fill's end, each step under 1 s), the longest the window went without repainting, and the peak
# memory over these steps (target under 256 MiB); then searches, clearing the search and two
# sorts (each under 3 s), and the peak after them. Exits 1 when a target is missed.
# Usage: bench/desktop.sh [entries] [accounts]   (defaults 1000000 and 2000)
# ULMO_BENCH_DB=FILE uses a database that already holds company 101 (bench/todos.sh with
# ULMO_BENCH_KEEP=1 leaves one); ULMO_BUILD_DIR picks the build; ULMO_BENCH_PERIODO="dd/mm/aaaa
# dd/mm/aaaa" the period (default the year 2024).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ULMO_BUILD_DIR:-$here/build}/bin
entries=${1:-1000000}
accounts=${2:-2000}
read -r inicio fim <<<"${ULMO_BENCH_PERIODO:-01/01/2024 31/12/2024}"
for p in ulmo ulmo_bench_desktop; do
  [ -x "$bin/$p" ] || { echo "missing $bin/$p: build first (ninja -C build)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=UTC LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu
export XDG_RUNTIME_DIR=$work HOME=$work  # the form's saved layouts stay in the scratch folder
db=$work/bench.db
if [ -n "${ULMO_BENCH_DB:-}" ]; then
  cp "$ULMO_BENCH_DB" "$db"
else
  echo "Building company 101: $entries entries, $accounts accounts"
  "$bin/ulmo" --db "$db" demo --empresa 101 --lancamentos "$entries" --contas "$accounts" --tribunal SC >/dev/null
  sqlite3 "$db" "ANALYZE;"
fi
echo "load $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) CPUs"
"$bin/ulmo_bench_desktop" "$db" 101 "$inicio" "$fim" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
