#!/usr/bin/env bash
# Renders the program's images in resources/images/ from the SVG drawings in
# resources/images/src/. The rendered files are kept in the repository, so this
# only needs running after a drawing changes.
#
# Needs the Debian packages:
#   librsvg2-bin  (rsvg-convert: SVG to PNG)
#   imagemagick   (convert: the .ico window icon and the .gif busy animation)
#
# Usage: scripts/render-images.sh   (from any directory)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/resources/images"
src="$out/src"

die() { echo "render-images.sh: $*" >&2; exit 1; }

command -v rsvg-convert >/dev/null 2>&1 \
  || die "rsvg-convert not found (apt-get install librsvg2-bin)"

# A 'convert' earlier on PATH may be something other than ImageMagick's.
convert_bin=""
for c in "$(command -v convert 2>/dev/null || true)" /usr/bin/convert; do
  if [ -n "$c" ] && [ -x "$c" ] && "$c" -version 2>/dev/null | grep -q '^Version: ImageMagick'; then
    convert_bin="$c"
    break
  fi
done
[ -n "$convert_bin" ] || die "ImageMagick's convert not found (apt-get install imagemagick)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# rsvg-convert with a fixed size; the output carries no time stamps, so
# re-rendering unchanged drawings gives identical files.
render_to() { # svg png width height
  rsvg-convert --width="$3" --height="$4" --format=png -o "$2" "$1"
}

# Tool-bar icons, 64x64.
icons=(SystemSet RCRDevice Electrometer StandardizerManagers Standardizer CyclicFile
       Layout Calibrate DataExport Admin AuditLog Help)
for name in "${icons[@]}"; do
  render_to "$src/$name.svg" "$out/$name.png" 64 64
done

# Grey variants (shown while that page is open): the same drawing with the
# palette swapped for greys. Outline, accent, light tint; white stays white.
greys=(RCRDevice Electrometer Layout DataExport Admin AuditLog SystemSet Standardizer Calibrate)
for name in "${greys[@]}"; do
  sed -e 's/#263238/#4d4d4d/gI' \
      -e 's/#1b8a9e/#9a9a9a/gI' \
      -e 's/#bfe6ec/#dcdcdc/gI' \
      "$src/$name.svg" > "$work/${name}_grey.svg"
  if grep -qiE '#(1b8a9e|bfe6ec|263238)' "$work/${name}_grey.svg"; then
    die "colour left in the grey $name"
  fi
  render_to "$work/${name}_grey.svg" "$out/${name}_grey.png" 64 64
done

# Check-box indicators, 23x23.
render_to "$src/Checkbox_checked.svg" "$out/Checkbox_checked.png" 23 23
render_to "$src/Checkbox_unchecked.svg" "$out/Checkbox_unchecked.png" 23 23

# Splash screen.
render_to "$src/Open.svg" "$out/Open.png" 600 360

# Logo: the About picture and the window icon.
render_to "$src/logo.svg" "$out/pic.png" 200 200
ico_parts=()
for size in 16 32 48 256; do
  render_to "$src/logo.svg" "$work/logo-$size.png" "$size" "$size"
  ico_parts+=("$work/logo-$size.png")
done
"$convert_bin" "${ico_parts[@]}" -define png:exclude-chunks=date,time "$out/PCR.ico"

# Busy animation: the spinner turned 30 degrees a frame, 12 frames, looping.
frames=()
for i in $(seq 0 11); do
  angle=$((i * 30))
  sed -e "s/<g transform=\"rotate(0 24 24)\">/<g transform=\"rotate($angle 24 24)\">/" \
      "$src/wait.svg" > "$work/wait-$i.svg"
  grep -q "rotate($angle 24 24)\">" "$work/wait-$i.svg" || die "wait.svg: spinner group not found"
  render_to "$work/wait-$i.svg" "$work/wait-$(printf '%02d' "$i").png" 48 48
  frames+=("$work/wait-$(printf '%02d' "$i").png")
done
"$convert_bin" -delay 8 -dispose Background -loop 0 "${frames[@]}" \
  -channel A -threshold 50% +channel "$out/wait.gif"

echo "rendered $(( ${#icons[@]} + ${#greys[@]} + 6 )) images into $out"
