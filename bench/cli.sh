#!/usr/bin/env bash
# velmora-abo export of 1,000,000 rows in each kind of order file (the same
# rows as tab-separated text, XML and JSON): wall time and peak memory, beside
# `iconv -f UTF-8 -t CP1250` on the same input as the floor, and their ratio.
# Each time is the best of RUNS runs (the machine is shared).
#   bash bench/cli.sh [BUILD_DIR] [ROWS] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
rows=${2:-1000000}
runs=${3:-3}
if [ ! -x "$build/src/cli/velmora-abo" ] || [ ! -x "$build/bench/bench_abo" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON >/dev/null
  cmake --build "$build" --target velmora-abo bench_abo >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sender's account and bank code, without which the export is refused.
printf '[Konfigurace]\r\nCisloUctu=2900123456\r\nSmerovyKod=2010\r\n' >"$work/VelmoraFIO.ini"
python3 - "$work/davka" "$rows" <<'PY'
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
zaklad = sys.argv[1]
csv = open(zaklad + ".csv", "w", encoding="utf-8", newline="")
xml = open(zaklad + ".xml", "w", encoding="utf-8", newline="")
jsn = open(zaklad + ".json", "w", encoding="utf-8", newline="")
csv.write("CisloUctu\tSmerovyKod\tCastka\tVariabilniSymbol\tKonstantniSymbol\tSpecifickySymbol\tZprava\r\n")
xml.write('<?xml version="1.0" encoding="UTF-8"?>\n<objednavka>\n')
jsn.write("[\n")
n = int(sys.argv[2])
for i in range(n):
    u, k = random.choice(ucty), random.choice(["0800", "0100", "2010", "0300"])
    kc, hal, vs = random.randrange(1, 100000), random.randrange(100), 2026000000 + i
    z = random.choice(zpravy) % i
    csv.write("%s\t%s\t%d,%02d\t%d\t0308\t\t%s\r\n" % (u, k, kc, hal, vs, z))
    xml.write("  <zaznam><CisloUctu>%s</CisloUctu><SmerovyKod>%s</SmerovyKod><Castka>%d,%02d</Castka>"
              "<VariabilniSymbol>%d</VariabilniSymbol><KonstantniSymbol>0308</KonstantniSymbol>"
              "<SpecifickySymbol></SpecifickySymbol><Zprava>%s</Zprava></zaznam>\n" % (u, k, kc, hal, vs, z))
    # Amounts as numbers, as a program exporting JSON would write them.
    jsn.write('  {"CisloUctu": "%s", "SmerovyKod": "%s", "Castka": %d.%02d, "VariabilniSymbol": "%d", '
              '"KonstantniSymbol": "0308", "SpecifickySymbol": "", "Zprava": "%s"}%s\n'
              % (u, k, kc, hal, vs, z, "," if i + 1 < n else ""))
xml.write("</objednavka>\n")
jsn.write("]\n")
PY

# The run with the best wall time: "wall-seconds cpu-seconds kilobytes".
# CPU time (user + system) is printed too: on a loaded machine the wall
# clock also counts the other processes' turns.
best() {
  local nejlepsi="" t
  for _ in $(seq "$runs"); do
    t=$(/usr/bin/time -f '%e %U %S %M' "$@" 2>&1 >/dev/null | tail -1 | awk '{printf "%s %.2f %s", $1, $2 + $3, $4}')
    if [ -z "$nejlepsi" ] || [ "$(echo "${t%% *} < ${nejlepsi%% *}" | bc)" = 1 ]; then nejlepsi=$t; fi
  done
  echo "$nejlepsi"
}
pole() { echo "$1" | cut -d' ' -f"$2"; }

echo "machine: $(nproc) cores, $(uptime | sed 's/.*load average/load average/')"
printf '%-5s %7s | %-33s | %-27s | %s\n' kind input "velmora-abo export (wall, CPU)" "iconv -t CP1250 (wall, CPU)" \
  "ratio wall, CPU"
for kind in csv xml json; do
  vstup="$work/davka.$kind"
  size=$(stat -c %s "$vstup")
  e=$(best env LC_ALL=cs_CZ.UTF-8 "$build/src/cli/velmora-abo" export --date 2026-12-13 \
      --settings "$work/VelmoraFIO.ini" --output "$work/davka.abo" "$vstup")
  i=$(best iconv -f UTF-8 -t CP1250 "$vstup")
  printf '%-5s %4.0f MB | %5.2f s, %5.2f s, %5.0f MB peak | %5.2f s, %5.2f s, %4.0f MB | %5.2f, %5.2f\n' \
    "$kind" "$(echo "$size/1000000" | bc -l)" "$(pole "$e" 1)" "$(pole "$e" 2)" "$(echo "$(pole "$e" 3)/1000" | bc -l)" \
    "$(pole "$i" 1)" "$(pole "$i" 2)" "$(echo "$(pole "$i" 3)/1000" | bc -l)" \
    "$(echo "$(pole "$e" 1) / $(pole "$i" 1)" | bc -l)" "$(echo "$(pole "$e" 2) / $(pole "$i" 2)" | bc -l)"
  printf '      memory target %4.0f MB (3 x input + 100 MB)\n' "$(echo "3*$size/1000000+100" | bc -l)"
done
echo "(ratio target: at most 5 for each kind)"
echo "export part alone, tab-separated file (loaded, then checked, composed and written):"
"$build/bench/bench_abo" --csv "$work/davka.csv" "$work/davka2.abo" | sed 's/^/  /'
