#!/usr/bin/env bash
# Takes the colour-blind screenshots of docs/colours.md with the real program under a virtual
# display, as take.sh does the README's:
#   docs/screenshots/take-colours.sh [path/to/tavron]     (default: the release preset's build)
# Level 55 (ten colours) plain and with the Colour-blind switch on, the same board with
# coloured screws, the settings pop-up with the switch on, and the plain and patterned boards
# as a player without green cones sees them (tavron-levels vision).
set -euo pipefail
cd "$(dirname "$0")/../.."
program="${1:-build/release/apps/tavron/tavron}"
levels="$(dirname "$program")/../tavron-levels/tavron-levels"
out=docs/screenshots
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shoot() { xvfb-run -a -s '-screen 0 1024x1024x24' "$program" --software --window-size 540x960 "$@"; }

# A save at level 55 (the levels before played headless by their stored solutions), and a
# copy with the switch on, set in the save the way the settings pop-up leaves it.
"$program" --headless --autoplay --levels 54 --data-dir "$work/plain" > /dev/null
cp -r "$work/plain" "$work/patterns"
grep -q '"Velk.ColourBlind.Patterns":false' "$work/patterns/Save.dat"
sed -i 's/"Velk.ColourBlind.Patterns":false/"Velk.ColourBlind.Patterns":true/' "$work/patterns/Save.dat"
shoot --data-dir "$work/plain" --screenshot "$out/colours-plain.png" --after-frames 40
shoot --data-dir "$work/patterns" --screenshot "$out/colours-patterns.png" --after-frames 40
for picture in colours-plain colours-patterns; do
  "$levels" vision "$out/$picture.png" "$out/$picture-deuteranopia.png" --as deuteranopia
done

# The same board with the screws of six plates in their plate's colour: each carries its
# plate's mark. A content folder of its own, the board at every catalogue place.
mkdir -p "$work/screws/levels" "$work/screws-save"
marked="$work/screws/levels/marked.json"
cp content/levels/level_071.json "$marked"
for pair in n:825636 y:CFA90B g:8EBA77 b:6A90FF l:DAEC32 t:029881; do
  code=${pair%%:*} hex=${pair##*:}
  sed -i "s/{\"name\":\"s-$code\([0-9]\)\",\"hole\":\"$code\([0-9]\)\"}/{\"name\":\"s-$code\1\",\"hole\":\"$code\2\",\"colour\":\"#$hex\"}/" "$marked"
done
grep -q '"colour":"#825636"}' "$marked"
entries=""
for _ in $(seq 12); do entries+='{"file": "marked.json"},'; done
echo "{\"levels\": [${entries%,}]}" > "$work/screws/levels/catalogue.json"
sed 's/"Velk.Level.CurrentLevelNumber":[0-9]*/"Velk.Level.CurrentLevelNumber":1/' "$work/patterns/Save.dat" \
  > "$work/screws-save/Save.dat"
shoot --content "$work/screws" --data-dir "$work/screws-save" --screenshot "$out/colours-screws.png" --after-frames 40

# The settings pop-up with the switch on.
shoot --data-dir "$work/patterns" --open-settings --screenshot "$out/colours-settings.png" --after-frames 40
