#!/usr/bin/env bash
# Installs the build into a temporary prefix (cmake --install --prefix) and
# checks what lands there: the list of files, the desktop entry and the
# metainfo (each validated by its Debian tool), the icons' sizes, and the
# installed velmora-abo on every example, byte for byte as the build's own.
#
#   test_instalace.sh BUILD SOURCE VELMORA_ABO "ICON SIZES"
set -euo pipefail
sestaveni=$1 zdroje=$2 abo=$3 velikosti=${4//;/ }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chyba() { echo "CHYBA: $*" >&2; exit 1; }

cmake --install "$sestaveni" --prefix "$tmp/pfx" >/dev/null
id=cz.velmora.VelmoraFIO

# The file list.
{
  echo ./bin/VelmoraFIO
  echo ./bin/velmora-abo
  echo ./libexec/velmora-fio/velmora-abo-tisk
  echo ./share/applications/$id.desktop
  echo ./share/metainfo/$id.metainfo.xml
  echo ./share/icons/hicolor/scalable/apps/$id.svg
  for n in $velikosti; do echo ./share/icons/hicolor/${n}x${n}/apps/$id.png; done
  for f in "$zdroje"/examples/*; do echo ./share/velmora-fio/examples/"$(basename "$f")"; done
} | LC_ALL=C sort >"$tmp/ocekavano"
(cd "$tmp/pfx" && find . \( -type f -o -type l \) | LC_ALL=C sort) >"$tmp/nainstalovano"
diff -u "$tmp/ocekavano" "$tmp/nainstalovano" || chyba "seznam nainstalovaných souborů nesouhlasí"
[ -x "$tmp/pfx/bin/VelmoraFIO" ] && [ -x "$tmp/pfx/bin/velmora-abo" ] || chyba "programy nejsou spustitelné"

# The desktop entry: valid, with the fields the menu shows, and no MimeType
# (the program takes no file argument).
polozka=$tmp/pfx/share/applications/$id.desktop
desktop-file-validate "$polozka" || chyba "desktop-file-validate"
for radek in 'Name=Velmora FIO' 'GenericName=Příkazy k úhradě do banky' 'Categories=Office;Finance;' \
             "Icon=$id" 'Exec=VelmoraFIO' 'Type=Application'; do
  grep -qxF "$radek" "$polozka" || chyba "v $id.desktop chybí $radek"
done
grep -q '^Comment=.' "$polozka" || chyba "v $id.desktop chybí Comment"
! grep -q '^MimeType' "$polozka" || chyba "$id.desktop nesmí mít MimeType"

# The metainfo: valid, naming the desktop entry and this version.
metainfo=$tmp/pfx/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream" 2>&1 || { cat "$tmp/appstream"; chyba "appstreamcli validate"; }
verze=$("$tmp/pfx/bin/velmora-abo" --version | sed 's/^velmora-abo //')
[ "$verze" = "$("$abo" --version | sed 's/^velmora-abo //')" ] || chyba "nainstalovaný program má jinou verzi"
grep -q "<release version=\"$verze\"" "$metainfo" || chyba "metainfo neuvádí verzi $verze"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || chyba "metainfo neuvádí $id.desktop"

# Each PNG is the size its folder names (width and height from the IHDR chunk).
for n in $velikosti; do
  read -r w h < <(od -An -tu1 -j16 -N8 "$tmp/pfx/share/icons/hicolor/${n}x${n}/apps/$id.png" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w $h" = "$n $n" ] || chyba "ikona ${n}x${n} má rozměr $w x $h"
done

# The installed velmora-abo finds the installed examples and exports each as
# the build's program does.
"$tmp/pfx/bin/velmora-abo" --help | grep -qxF "  Ukázky: $tmp/pfx/share/velmora-fio/examples" ||
  chyba "velmora-abo --help neuvádí nainstalované ukázky"
for f in "$tmp"/pfx/share/velmora-fio/examples/*; do
  "$tmp/pfx/bin/velmora-abo" export --date 2026-12-15 --settings "$zdroje/tests/data/cli/priklad.ini" \
    --output "$tmp/nainstalovany.abo" "$f" || chyba "export $(basename "$f") nainstalovaným programem"
  "$abo" export --date 2026-12-15 --settings "$zdroje/tests/data/cli/priklad.ini" --output "$tmp/sestaveni.abo" "$f"
  cmp "$tmp/nainstalovany.abo" "$tmp/sestaveni.abo" || chyba "export $(basename "$f") se liší"
done
# `print` is handed to the installed velmora-abo-tisk in libexec.
prvni=$(ls "$tmp"/pfx/share/velmora-fio/examples/* | head -1)
"$tmp/pfx/bin/velmora-abo" print --date 2026-12-15 --settings "$zdroje/tests/data/cli/priklad.ini" \
  --output "$tmp/nainstalovany.pdf" "$prvni" || chyba "tisk nainstalovaným programem"
[ "$(head -c 5 "$tmp/nainstalovany.pdf")" = "%PDF-" ] || chyba "tisk nainstalovaným programem není PDF"
echo "instalace v pořádku: $(wc -l <"$tmp/nainstalovano") souborů"
