#!/usr/bin/env bash
# Takes the README's screenshots with the real program under a virtual display:
#   docs/screenshots/take.sh [path/to/tavron]     (default: the release preset's build)
# Each picture is 540x960. Saves go to throwaway folders, never to the player's own.
set -euo pipefail
cd "$(dirname "$0")/../.."
program="${1:-build/release/apps/tavron/tavron}"
out=docs/screenshots
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shoot() { xvfb-run -a -s '-screen 0 1024x1024x24' "$program" --window-size 540x960 "$@"; }

# The start-up loading screen: a fresh player, four tenths of a second in, the fade of the cover over.
shoot --data-dir "$work/fresh" --screenshot "$out/loading.png" --after-frames 26

# Level 25 (three ropes) with its first screw lifted: 24 levels played headless by their
# stored solutions first, so the save starts there.
"$program" --headless --autoplay --levels 24 --data-dir "$work/level25" > /dev/null
cp -r "$work/level25" "$work/level25-won"
first_tap="$(cut -d, -f1 content/levels/solutions/level_025.txt | tr -d '[:space:]')"
shoot --data-dir "$work/level25" --script "$first_tap" --screenshot "$out/playing.png" --after-frames 40

# The same level won by its stored solution, a second after the last plate left.
shoot --data-dir "$work/level25-won" --autoplay --levels 1 --screenshot "$out/won.png" --after-frames 60

# Level 1 won by its stored solution, a third of a second later: the reward's coins in flight
# from where the last plate left into the coin counter.
shoot --data-dir "$work/coins" --autoplay --levels 1 --screenshot "$out/coins.png" --after-frames 22

# Level 1 (a 30 s clock) started with one tap and left alone until the clock runs out.
shoot --data-dir "$work/late" --script "$(cut -d, -f1 content/levels/solutions/level_001.txt)" \
      --screenshot "$out/failed.png" --after-frames 2100
