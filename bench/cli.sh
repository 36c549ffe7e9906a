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
# The export refuses a batch without the sender's account.
cat >"$work/nastaveni.ini" <<'INI'
[Konfigurace]
NazevKlienta=Velmora s.r.o.
CisloUctu=2900123456
SmerovyKod=2010
INI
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

# Best of RUNS runs: "wall-seconds cpu-seconds kilobytes", the least wall time,
# the least CPU time (user + system) and the largest peak, each over all runs.
# CPU time is printed too: on a loaded machine the wall clock also counts the
# other processes' turns. A run that fails stops the benchmark.
best() {
  local w="" c="" m=0 t
  for _ in $(seq "$runs"); do
    t=$(/usr/bin/time -f 'cas %e %U %S %M' "$@" 2>&1 >/dev/null | tail -2)
    if ! echo "$t" | tail -1 | grep -q '^cas ' || echo "$t" | grep -q 'non-zero status'; then
      echo "failed: $* :: $t" >&2
      exit 1
    fi
    t=$(echo "$t" | tail -1 | awk '{printf "%s %.2f %s", $2, $3 + $4, $5}')
    local tw=${t%% *} tc tm
    tc=$(echo "$t" | cut -d' ' -f2); tm=${t##* }
    if [ -z "$w" ] || [ "$(echo "$tw < $w" | bc)" = 1 ]; then w=$tw; fi
    if [ -z "$c" ] || [ "$(echo "$tc < $c" | bc)" = 1 ]; then c=$tc; fi
    if [ "$tm" -gt "$m" ]; then m=$tm; fi
  done
  echo "$w $c $m"
}
# a / b, or 0 when b rounds to zero (tiny inputs)
pomer() { if [ "$(echo "$2 == 0" | bc)" = 1 ]; then echo 0; else echo "$1 / $2" | bc -l; fi; }
pole() { echo "$1" | cut -d' ' -f"$2"; }

echo "machine: $(nproc) cores, $(uptime | sed 's/.*load average/load average/')"
# iconv writes to /dev/null; the export is measured the same way (to standard
# output, redirected to /dev/null) and also writing a real file with --output.
printf '%-5s %7s | %-6s | %-33s | %-27s | %s\n' kind input output "velmora-abo export (wall, CPU)" \
  "iconv -t CP1250 (wall, CPU)" "ratio wall, CPU"
for kind in csv xml json; do
  vstup="$work/davka.$kind"
  size=$(stat -c %s "$vstup")
  i=$(best iconv -f UTF-8 -t CP1250 "$vstup")
  for cil in null file; do
    if [ "$cil" = null ]; then
      e=$(best env LC_ALL=cs_CZ.UTF-8 "$build/src/cli/velmora-abo" export --date 2026-12-13 \
          --settings "$work/nastaveni.ini" "$vstup")
    else
      e=$(best env LC_ALL=cs_CZ.UTF-8 "$build/src/cli/velmora-abo" export --date 2026-12-13 \
          --settings "$work/nastaveni.ini" --output "$work/davka.abo" "$vstup")
    fi
    printf '%-5s %4.0f MB | %-6s | %5.2f s, %5.2f s, %5.0f MB peak | %5.2f s, %5.2f s, %4.0f MB | %5.2f, %5.2f\n' \
      "$kind" "$(echo "$size/1000000" | bc -l)" "$cil" "$(pole "$e" 1)" "$(pole "$e" 2)" \
      "$(echo "$(pole "$e" 3)/1000" | bc -l)" \
      "$(pole "$i" 1)" "$(pole "$i" 2)" "$(echo "$(pole "$i" 3)/1000" | bc -l)" \
      "$(pomer "$(pole "$e" 1)" "$(pole "$i" 1)")" "$(pomer "$(pole "$e" 2)" "$(pole "$i" 2)")"
  done
  printf '      memory target %4.0f MB (3 x input + 100 MB)\n' "$(echo "3*$size/1000000+100" | bc -l)"
done
echo "(ratio target: at most 3 for each kind; output null = standard output to /dev/null like iconv,"
echo " file = --output to a real file)"
echo "export part alone, tab-separated file (loaded, then checked, composed and written):"
"$build/bench/bench_abo" --csv "$work/davka.csv" "$work/davka2.abo" | sed 's/^/  /'
