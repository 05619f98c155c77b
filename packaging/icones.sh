#!/usr/bin/env bash
# Renders the desktop icon's PNG sizes from ulmo-desktop.svg (needs rsvg-convert and optipng:
# Debian's librsvg2-bin and optipng). Run by hand after changing the SVG; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")"
for n in 48 128 256; do
  rsvg-convert -w "$n" -h "$n" ulmo-desktop.svg -o "icones/ulmo-desktop-$n.png"
  optipng -quiet -o7 "icones/ulmo-desktop-$n.png"
done
