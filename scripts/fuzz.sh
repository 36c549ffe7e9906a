#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for SECONDS, one after another, each on its own
# corpus in fuzz/corpus-<target> (outside git), seeded from examples/ and
# the test fixtures. Prints executions per second and coverage per target.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Targets: xml xml_rychle json csv nastaveni castka ucet abo kody_bank http odpoved (default: all), with or
# without the fuzz_ prefix. A finding is saved under fuzz/corpus-nalezy/
# and the script ends with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

sekund=60
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
  sekund=$1
  shift
fi
vsechny=(xml xml_rychle json csv nastaveni castka ucet abo kody_bank http odpoved)
cile=()
for c in "${@:-${vsechny[@]}}"; do
  cile+=("fuzz_${c#fuzz_}")
done

# clang and its fuzzer runtime (Debian 12: clang 14), installed when missing.
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'install ok installed'; then
  VELMORA_WITH_CLANG=1 bash scripts/deps.sh
fi

sestaveni=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$sestaveni" -G Ninja -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$sestaveni" -j 2 --target "${cile[@]}"

# Seeds: order files, settings files and a few texts for the two targets
# that read a single value.
zasej() {
  local cil=$1 korpus=$2
  mkdir -p "$korpus"
  local vzory=()
  case $cil in
    fuzz_xml | fuzz_xml_rychle) vzory=(examples/*.xml tests/data/*/*.xml) ;;
    fuzz_json) vzory=(examples/*.json tests/data/*/*.json) ;;
    fuzz_csv | fuzz_abo) vzory=(examples/*.csv tests/data/*/*.csv tests/data/bad/*.txt) ;;
    fuzz_nastaveni) vzory=(tests/data/*/*.ini) ;;
    fuzz_http | fuzz_odpoved) vzory=(tests/data/http/*) ;;
    fuzz_kody_bank) vzory=(data/kody_bank_CR.csv) ;;
  esac
  for f in "${vzory[@]}"; do
    [[ -f $f ]] && cp -n "$f" "$korpus/$(echo "$f" | tr '/' '_')"
  done
  local i=0
  case $cil in
    fuzz_castka)
      for t in '1234' ' 1 234.5 ' '1234,567' '' '0' 'abc' '1 234,50 Kč' '-12,5' '1.234,50' '12.345.678' \
               '9999999999999,995' '0,005' '-0,004' '12-' '1,2,3' '1e400'; do
        printf '\000%s' "$t" >"$korpus/seminko-$((i++))"
        printf '\001%s' "$t" >"$korpus/seminko-$((i++))"
      done ;;
    fuzz_ucet)
      for t in '35-1234567899' '1234567899' '123' '' '-' '35-1234567899/0800' '35-123/0800' '1-2-3' \
               '1234567-1' '000000-1234567899' '00000001234567899' '1901234567899' 'Účet 12'; do
        printf '\000%s' "$t" >"$korpus/seminko-$((i++))"
      done ;;
  esac
}

vysledky=()
nalez=0
for cil in "${cile[@]}"; do
  korpus=fuzz/corpus-${cil#fuzz_}
  nalezy=fuzz/corpus-nalezy
  mkdir -p "$nalezy"
  zasej "$cil" "$korpus"
  slovnik=()
  druh=${cil#fuzz_}
  druh=${druh%_rychle} # the fast road's target shares its reader's dictionary
  [[ -f fuzz/$druh.dict ]] && slovnik=(-dict="fuzz/$druh.dict")
  zaznam=$(mktemp)
  echo "== $cil: $sekund s"
  set +e
  ASAN_OPTIONS=detect_leaks=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  QT_QPA_PLATFORM=offscreen \
    "$sestaveni/fuzz/$cil" "$korpus" "${slovnik[@]}" -max_total_time="$sekund" -timeout=10 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$nalezy/$cil-" >"$zaznam" 2>&1
  stav=$?
  set -e
  # libFuzzer's last status line: "#runs DONE cov: N ft: N corp: ... exec/s: N rss: ..."
  # (none when the target stopped on its first inputs)
  posledni=$(grep -E '^#[0-9]+' "$zaznam" | tail -n 1 || true)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$posledni")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$posledni")
  execs=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+)/\1/p' "$zaznam")
  behu=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$zaznam")
  korpusu=$(find "$korpus" -type f | wc -l)
  if [[ $stav -ne 0 ]]; then
    nalez=1
    echo "!! $cil found a problem (status $stav); the input is in $nalezy/:"
    grep -E 'ERROR|broken promise|\*\*\*|SUMMARY|Test unit written' "$zaznam" | head -n 20 || true
    cp "$zaznam" "$nalezy/$cil.log"
  fi
  echo "   $posledni"
  vysledky+=("$(printf '%-16s %10s %10s %8s %8s %8s %s' "$cil" "${behu:-?}" "${execs:-?}" "${cov:-?}" \
    "${ft:-?}" "$korpusu" "$([[ $stav -eq 0 ]] && echo ok || echo NALEZ)")")
  rm -f "$zaznam"
done

echo
printf '%-16s %10s %10s %8s %8s %8s %s\n' target runs exec/s cov ft corpus result
printf '%s\n' "${vysledky[@]}"
exit $nalez
