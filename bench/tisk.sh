#!/usr/bin/env bash
# velmora-abo print of 100, 10,000 and 100,000 orders (the same kind of rows
# as bench/cli.sh, with long accented messages): wall and CPU time, peak
# memory, pages and size of the PDF. Each time is the best of RUNS runs.
#   bash bench/tisk.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${2:-3}
if [ ! -x "$build/src/cli/velmora-abo" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON >/dev/null
  cmake --build "$build" --target velmora-abo >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '[Konfigurace]\nNazevKlienta=Pekárna Úsvit\nCisloUctu=2900123456\nSmerovyKod=2010\n' >"$work/nastaveni.ini"
for n in 100 10000 100000; do
  python3 - "$work/davka$n.csv" "$n" <<'PY'
import random, sys
random.seed(7)
vahy = [6, 3, 7, 9, 10, 5, 8, 4, 2, 1]
def ucet():
    while True:
        c = [random.randrange(10) for _ in range(10)]
        if sum(a * b for a, b in zip(c, vahy)) % 11 == 0 and any(c):
            return "".join(map(str, c))
ucty = [ucet() for _ in range(500)]
zpravy = ["Faktura č. %d", "Nájem za září, sklad Žďár nad Sázavou, hala %d", "Záloha na mzdu %d"]
with open(sys.argv[1], "w", encoding="utf-8", newline="") as f:
    for i in range(int(sys.argv[2])):
        u, k = random.choice(ucty), random.choice(["0800", "0100", "2010", "0300", "5500", "6210"])
        f.write("%s\t%s\t%d,%02d\t%d\t0308\t\t%s\r\n"
                % (u, k, random.randrange(1, 100000), random.randrange(100), 2026000000 + i, random.choice(zpravy) % i))
PY
  nejlepsi=""
  for _ in $(seq "$runs"); do
    t=$(/usr/bin/time -f '%e %U %S %M' "$build/src/cli/velmora-abo" print --date 2026-12-14 \
          --settings "$work/nastaveni.ini" --output "$work/davka$n.pdf" "$work/davka$n.csv" 2>&1 | tail -1 |
        awk '{printf "%s %.2f %s", $1, $2 + $3, $4}')
    if [ -z "$nejlepsi" ] || [ "$(echo "${t%% *} < ${nejlepsi%% *}" | bc)" = 1 ]; then nejlepsi=$t; fi
  done
  read -r wall cpu kb <<<"$nejlepsi"
  stran=$(pdfinfo "$work/davka$n.pdf" | awk '/^Pages:/ {print $2}')
  bajty=$(stat -c %s "$work/davka$n.pdf")
  printf '%7d orders: %6.2f s wall, %6.2f s CPU, %7d KB peak, %6d pages, %9d bytes PDF\n' \
    "$n" "$wall" "$cpu" "$kb" "$stran" "$bajty"
done
