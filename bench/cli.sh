#!/usr/bin/env bash
# velmora-abo export of a 1,000,000-row tab-separated file: wall time and peak
# memory, beside `iconv -f UTF-8 -t CP1250` on the same input as the floor.
#   bash bench/cli.sh [BUILD_DIR] [ROWS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
rows=${2:-1000000}
if [ ! -x "$build/src/cli/velmora-abo" ] || [ ! -x "$build/bench/bench_abo" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON >/dev/null
  cmake --build "$build" --target velmora-abo bench_abo >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/davka.csv" "$rows" <<'PY'
import random, sys
random.seed(7)
vahy = [6, 3, 7, 9, 10, 5, 8, 4, 2, 1]
def ucet():
    while True:
        c = [random.randrange(10) for _ in range(10)]
        if sum(a * b for a, b in zip(c, vahy)) % 11 == 0 and any(c):
            return "".join(map(str, c))
ucty = [ucet() for _ in range(500)]
zpravy = ["Faktura č. %d", "Nájem za září, sklad Žďár %d", "Záloha na mzdu %d", "Servis tiskárny %d"]
with open(sys.argv[1], "w", encoding="utf-8", newline="") as f:
    f.write("CisloUctu\tSmerovyKod\tCastka\tVariabilniSymbol\tKonstantniSymbol\tSpecifickySymbol\tZprava\r\n")
    for i in range(int(sys.argv[2])):
        f.write("%s\t%s\t%d,%02d\t%d\t0308\t\t%s\r\n" % (
            random.choice(ucty), random.choice(["0800", "0100", "2010", "0300"]),
            random.randrange(1, 100000), random.randrange(100), 2026000000 + i,
            random.choice(zpravy) % i))
PY
size=$(stat -c %s "$work/davka.csv")
printf 'input: %d rows, %.1f MB\n' "$rows" "$(echo "$size/1000000" | bc -l)"
# Wall time, processor time (user + system: on a shared machine the wall clock
# also counts the other programs' turns) and peak memory.
measure() {
  /usr/bin/time -f '%e %U %S %M' "$@" 2>&1 >/dev/null | tail -1 |
    LC_ALL=C awk '{ printf "%.2f s, processor %.2f s, %d KB peak\n", $1, $2 + $3, $4 }'
}
best() { # the best wall time of three runs, with its peak memory
  for _ in 1 2 3; do measure "$@"; done | sort -n | head -1
}
export_time=$(LC_ALL=cs_CZ.UTF-8 best "$build/src/cli/velmora-abo" export --date 2026-12-13 --settings /dev/null/none --output "$work/davka.abo" "$work/davka.csv")
iconv_time=$(best iconv -f UTF-8 -t CP1250 "$work/davka.csv")
echo "velmora-abo export: $export_time"
echo "iconv floor:        $iconv_time"
cpu() { sed 's/.*processor \([0-9.]*\) s.*/\1/' <<<"$1"; }
printf 'ratio:              %.1f (processor time: %.1f)\n' "$(echo "${export_time%% s*}/${iconv_time%% s*}" | bc -l)" \
  "$(echo "$(cpu "$export_time")/$(cpu "$iconv_time")" | bc -l)"
echo "export part alone (the same file loaded, then checked, composed and written):"
"$build/bench/bench_abo" --csv "$work/davka.csv" "$work/davka2.abo" | sed 's/^/  /'
cmp -s "$work/davka.abo" "$work/davka2.abo" && echo "  (the same bytes as velmora-abo's file)"
printf 'memory target: %.0f MB (3 x input + 100 MB)\n' "$(echo "3*$size/1000000+100" | bc -l)"
