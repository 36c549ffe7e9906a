#!/usr/bin/env bash
# Builds the Debian package of both programs with CPack in build-package/
# (Release, installed under /usr) and checks it: dpkg-deb --info names the
# package, its version (the project's) and its dependencies, --contents the
# files; the package unpacked with dpkg-deb -x into a temporary folder runs
# velmora-abo --version and exports every example byte for byte as the
# build's own program does. Prints the package's file name at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

sestaveni=build-package
spoustec=()
command -v ccache >/dev/null && spoustec=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$sestaveni" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr "${spoustec[@]}" >/dev/null
cmake --build "$sestaveni" -j "$(nproc)"
rm -f "$sestaveni"/velmora-fio_*.deb
(cd "$sestaveni" && cpack -G DEB >/dev/null)

chyba() { echo "CHYBA: $*" >&2; exit 1; }
verze=$("$sestaveni/src/cli/velmora-abo" --version | sed 's/^velmora-abo //')
balicek=$sestaveni/velmora-fio_${verze}_$(dpkg --print-architecture).deb
[ -f "$balicek" ] || chyba "balíček $balicek nevznikl"

# Name, version and dependencies: the linked libraries found by
# dpkg-shlibdeps, and what Qt loads at run time, named by hand.
info=$(dpkg-deb --info "$balicek")
echo "$info"
grep -qx ' Package: velmora-fio' <<<"$info" || chyba "jméno balíčku"
grep -qx " Version: $verze" <<<"$info" || chyba "verze balíčku není $verze"
zavislosti=$(grep '^ Depends:' <<<"$info")
for z in libqt6core6 libqt6widgets6 libqt6network6 libexpat1 libqt6sql6-sqlite qt6-translations-l10n qt6-qpa-plugins; do
  grep -q "\b$z\b" <<<"$zavislosti" || chyba "závislost $z chybí"
done

obsah=$(dpkg-deb --contents "$balicek")
echo "$obsah"
for f in ./usr/bin/VelmoraFIO ./usr/bin/velmora-abo ./usr/libexec/velmora-fio/velmora-abo-tisk \
         ./usr/share/applications/cz.velmora.VelmoraFIO.desktop \
         ./usr/share/metainfo/cz.velmora.VelmoraFIO.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/cz.velmora.VelmoraFIO.svg \
         ./usr/share/icons/hicolor/16x16/apps/cz.velmora.VelmoraFIO.png \
         ./usr/share/icons/hicolor/256x256/apps/cz.velmora.VelmoraFIO.png \
         ./usr/share/velmora-fio/examples/dve-platby.xml; do
  grep -q " $f\$" <<<"$obsah" || chyba "v balíčku chybí $f"
done

# The unpacked programs run and give the build's bytes.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$balicek" "$tmp/koren"
abo=$tmp/koren/usr/bin/velmora-abo
[ "$("$abo" --version)" = "velmora-abo $verze" ] || chyba "velmora-abo --version z balíčku"
"$abo" --help | grep -qxF "  Ukázky: $tmp/koren/usr/share/velmora-fio/examples" || chyba "velmora-abo z balíčku nenajde ukázky"
pocet=0
for f in "$tmp"/koren/usr/share/velmora-fio/examples/*; do
  "$abo" export --date 2026-12-15 --settings tests/data/cli/priklad.ini --output "$tmp/z-balicku.abo" "$f"
  "$sestaveni/src/cli/velmora-abo" export --date 2026-12-15 --settings tests/data/cli/priklad.ini \
    --output "$tmp/ze-sestaveni.abo" "$f"
  cmp "$tmp/z-balicku.abo" "$tmp/ze-sestaveni.abo" || chyba "export $(basename "$f") z balíčku se liší"
  pocet=$((pocet + 1))
done
# print is handed to velmora-abo-tisk in the package's libexec.
"$abo" print --date 2026-12-15 --settings tests/data/cli/priklad.ini --output "$tmp/z-balicku.pdf" \
  "$tmp/koren/usr/share/velmora-fio/examples/dve-platby.xml" || chyba "tisk z balíčku"
[ "$(head -c 5 "$tmp/z-balicku.pdf")" = "%PDF-" ] || chyba "tisk z balíčku není PDF"
echo "Balíček v pořádku: $balicek ($(du -h "$balicek" | cut -f1)), $pocet ukázek exportováno shodně se sestavením."
