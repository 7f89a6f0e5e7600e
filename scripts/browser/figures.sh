#!/usr/bin/env bash
# Browser figures beside the desktop window's, in one run: the download per file
# (as served, gzip), the page's frame work on the main menu and in the jumping
# game in headless Chromium with the phone's profile (WebGL, and SDL's software
# renderer), the page's memory, and the desktop window at the same drawing size
# (720x1560) under SDL's software renderer on Xvfb. Cold and warm start-up times
# come from the phone smoke test (build/web/phone-smoke/figures.json).
# Needs build/web (./scripts/web --build) and build/release (scripts/window-figures builds it).
set -euo pipefail
cd "$(dirname "$0")/../.."
site=build/web/site
echo "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== download, per file (bytes as served with gzip / raw)"
for f in index.html page.js plonky.js plonky.wasm plonky.data manifest.webmanifest sw.js text.json \
         icons/192x192/apps/icon.png icons/512x512/apps/icon.png; do
  raw=$(stat -c %s "$site/$f")
  gz=$([ -f "$site/$f.gz" ] && stat -c %s "$site/$f.gz" || echo "$raw")
  printf '%-32s %9s %9s\n' "$f" "$gz" "$raw"
done | awk '{print; s += $2} END {printf "%-32s %9d\n", "total", s}'
echo "== browser (headless Chromium, 360x780 CSS px at 2x)"
node tests/web/figures.mjs --site "$site" --seconds 4
echo "== desktop window, 720x1560, PLONKY_RENDERER=software, Xvfb"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/visit.script" <<'SCRIPT'
wait 2.3
tap @Languages.contentoflangpan2/English
wait 0.3
type @AutManager.IF "Zia"
tap @AutManager.savebtn
wait 3
wait 4
tap @MajorSc.mainmenupan/Buttons/ModeButton
wait 0.6
tap @MajorSc.ContentModeChoose/Mode0
wait 1.5
tap @MiniGameManager.Jump_Btn
wait 4.3
quit
SCRIPT
PLONKY_RENDERER=software PLONKY_FRAME_STATS="$work/frames.txt" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" \
  xvfb-run -a -s "-screen 0 1280x1700x24" build/release/plonky-stars --window-size 720x1560 \
  --data-dir "$work/data" --seed 1 --script "$work/visit.script" >/dev/null 2>&1
# The console's waits run 60 frames a second of script time: frames 337-576 are the
# four seconds on the menu, the last 240 the jumping game.
awk '
  /^first_frame_ms/ { printf "first frame drawn %.0f ms after start\n", $2 }
  /^frame / { n++; t[n] = $2 }
  function show(name, from, to,   m, i, j, x, a) {
    m = 0; for (i = from; i <= to; i++) a[++m] = t[i]
    for (i = 2; i <= m; i++) { x = a[i]; j = i - 1; while (j > 0 && a[j] > x) { a[j + 1] = a[j]; j-- } a[j + 1] = x }
    printf "%s: %d frames, median %.2f ms, 99th percentile %.2f ms\n", name, m, a[int(m * 0.5) + 1], a[int(m * 0.99) + 1]
  }
  END { show("menu", 337, 576); show("jumping game", n - 239, n) }' "$work/frames.txt"
