#!/usr/bin/env bash
# Draws the program's icon at the sizes the desktop and the window use, from
# data/ikony/cz.velmora.VelmoraFIO.svg into data/ikony/NxN/. The PNG files
# are kept in git; run this after changing the SVG (needs rsvg-convert,
# Debian librsvg2-bin, installed when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v rsvg-convert >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq librsvg2-bin >/dev/null
fi
for n in 16 24 32 48 64 128 256; do
  mkdir -p "data/ikony/${n}x${n}"
  rsvg-convert -w "$n" -h "$n" data/ikony/cz.velmora.VelmoraFIO.svg -o "data/ikony/${n}x${n}/cz.velmora.VelmoraFIO.png"
done
