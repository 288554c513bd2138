#!/bin/bash
# Renders the PNG icons from their SVG drawings. The 16 pixel images have drawings of their own,
# laid out on the pixel grid; the larger sizes are rendered from the scalable drawing.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail

icons="$(cd "$(dirname "$0")/../res/icons" && pwd)"

for name in tolmaven channel; do
    rsvg-convert -w 16 -h 16 "$icons/$name-16.svg" -o "$icons/$name-16.png"
    for size in 32 48 128; do
        rsvg-convert -w "$size" -h "$size" "$icons/$name.svg" -o "$icons/$name-$size.png"
    done
done
