#!/usr/bin/env bash
# Takes the README's screenshots with the real program under a virtual display:
#   docs/screenshots/take.sh [path/to/tavron]     (default: the release preset's build)
# Each picture is 540x960 (wide.png 800x600). Saves go to throwaway folders, never to the
# player's own. The game is drawn with the software renderer, as on a machine without a GPU.
set -euo pipefail
cd "$(dirname "$0")/../.."
program="${1:-build/release/apps/tavron/tavron}"
out=docs/screenshots
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shoot() { xvfb-run -a -s '-screen 0 1024x1024x24' "$program" --software --window-size 540x960 "$@"; }
# A save that starts at level N: the levels before it played headless by their stored solutions.
save_at() {
  local level=$1 dir=$2
  if [ "$level" -gt 1 ]; then
    "$program" --headless --autoplay --levels $((level - 1)) --data-dir "$dir" > /dev/null
  fi
}
# The id of the level at catalogue index N (the catalogue's Nth file, counted from 0).
level_id() { grep -o '"file": *"[^"]*"' content/levels/catalogue.json | sed -n "$(($1 + 1))p" | sed 's/.*"\([^"]*\)\.json"/\1/'; }
first_tap() { cut -d, -f1 "content/levels/solutions/$(level_id "$1").txt" | tr -d '[:space:]'; }

# The start-up loading screen: a fresh player, four tenths of a second in, the fade of the cover over.
echo "loading"
shoot --data-dir "$work/fresh" --screenshot "$out/loading.png" --after-frames 26

# Level 25 with its first screw lifted.
echo "playing"
save_at 25 "$work/level25"
cp -r "$work/level25" "$work/level25-won"
shoot --data-dir "$work/level25" --script "$(first_tap 25)" --screenshot "$out/playing.png" --after-frames 40

# The catalogue index of a board file (counted from 0), wherever the catalogue has put it.
index_of() { grep -o '"file": *"[^"]*"' content/levels/catalogue.json | grep -n "\"$1\"" | cut -d: -f1 | head -1 | awk '{ print $1 - 1 }'; }

# The board with two ropes (level_015.json), its first screw lifted.
echo "rope"
rope=$(index_of level_015.json)
save_at "$rope" "$work/rope"
shoot --data-dir "$work/rope" --script "$(first_tap "$rope")" --screenshot "$out/rope.png" --after-frames 40

# Level 13, a sheet of ice, three moves in: a piece has broken.
echo "ice"
save_at 13 "$work/level13"
shoot --data-dir "$work/level13" --script "$(cut -d, -f1-6 "content/levels/solutions/$(level_id 13).txt" | tr -d '[:space:]')" \
      --screenshot "$out/ice.png" --after-frames 200

# Level 25 won by its stored solution, a second after the last plate left.
echo "won"
shoot --data-dir "$work/level25-won" --autoplay --levels 1 --screenshot "$out/won.png" --after-frames 60

# Level 1 won by its stored solution, a third of a second later: the reward's coins in flight
# from where the last plate left into the coin counter.
shoot --data-dir "$work/coins" --autoplay --levels 1 --screenshot "$out/coins.png" --after-frames 22

# Level 1 (a 30 s clock) started with one tap and left alone until the clock runs out.
echo "failed"
shoot --data-dir "$work/late" --script "$(first_tap 1)" --screenshot "$out/failed.png" --after-frames 2100

# A wide window: the board framed below the top bar.
echo "wide"
save_at 15 "$work/wide"
xvfb-run -a -s '-screen 0 1024x1024x24' "$program" --software --window-size 800x600 --data-dir "$work/wide" \
      --screenshot "$out/wide.png" --after-frames 40

# The settings pop-up, opened by a click on the level's settings button.
echo "settings"
shoot --data-dir "$work/settings" --open-settings --screenshot "$out/settings.png" --after-frames 40

# A new player's first level: the swipe hand, a second and a half after the level showed.
echo "tutorial"
shoot --data-dir "$work/tutorial" --screenshot "$out/tutorial.png" --after-frames 150

# A tap on level 1's empty hole with no screw lifted: the bubble at the hole says why
# nothing moved (the same touch sent the swipe hand away).
echo "bubble"
shoot --data-dir "$work/bubble" --script f1 --screenshot "$out/bubble.png" --after-frames 14

# Level 1 after its first tap (the swipe hand sent away, the screw lifted): the guided hand
# points at the hole the stored solution drives the screw into.
echo "guided"
shoot --data-dir "$work/guided" --script "$(first_tap 1)" --screenshot "$out/guided.png" --after-frames 60

# Level 25 being played (a screw lifted and put down again) and the Hint button clicked: the
# hand on the screw the hint lifts.
echo "hint"
save_at 25 "$work/hint"
shoot --data-dir "$work/hint" --script "$(first_tap 25),$(first_tap 25)" --press-hint --screenshot "$out/hint.png" \
      --after-frames 45

# A save placed straight at catalogue index N (no levels played before it).
place_at() {
  mkdir -p "$2"
  echo "{\"Velk.Level.CurrentLevelNumber\":$1,\"Velk.Level.HighestLevelNumber\":$1,\"Velk.Game.IsNewUser\":false}" > "$2/Save.dat"
}

# Level 41 as it starts: the difficulty under the level number, each plate's chevrons.
echo "directions"
place_at 41 "$work/directions"
shoot --data-dir "$work/directions" --screenshot "$out/directions.png" --after-frames 60

# Level 2 (a 30 s clock) started with one tap and left for 23 seconds: the clock is red.
echo "clock-warning"
place_at 2 "$work/clock"
shoot --data-dir "$work/clock" --script "$(first_tap 2)" --screenshot "$out/clock-warning.png" --after-frames 1386

# The help bar under a 9 by 12 board in a wide and in a tall window: the board is framed above it.
echo "help-bar"
place_at 111 "$work/bar-wide"
place_at 111 "$work/bar-tall"
xvfb-run -a -s '-screen 0 1400x1400x24' "$program" --software --window-size 1280x720 --data-dir "$work/bar-wide" \
      --screenshot "$out/help-bar-wide.png" --after-frames 60
xvfb-run -a -s '-screen 0 1400x1400x24' "$program" --software --window-size 540x1200 --data-dir "$work/bar-tall" \
      --screenshot "$out/help-bar-tall.png" --after-frames 60

# Level 1 won by its stored solution, a second and a half on: the watch-an-ad offer under
# the next button.
echo "offer"
shoot --data-dir "$work/offer" --autoplay --levels 1 --screenshot "$out/offer.png" --after-frames 90

# The local test provider's rewarded test ad: level 1 won by its stored solution, the won
# screen's watch-an-ad offer clicked, a second into the ad.
echo "test-ad"
shoot --data-dir "$work/test-ad" --autoplay --levels 1 --watch-ad --screenshot "$out/test-ad.png" --after-frames 60

# Our rating dialog, after the win that reaches level 3 (the level after the rate-us level).
echo "rating"
save_at 2 "$work/rating"
shoot --data-dir "$work/rating" --autoplay --levels 1 --screenshot "$out/rating.png" --after-frames 150
