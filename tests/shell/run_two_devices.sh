#!/usr/bin/env bash
# Two new devices run side by side with tools/run: each serves its own
# weather on an address of its own, which its Today item is told and
# fetches from; each run's first screenshot shows its Today item painted.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
run="$QUILLON_BUILD/testruns/run_two_devices"
rm -rf "$run"
mkdir -p "$run"
fail() { echo "FAILED: $*"; exit 1; }

pids=()
for name in first second; do
  env -u DISPLAY "$root/tools/run" --no-build --device "$run/$name" --seconds 10 >"$run/$name.out" 2>&1 &
  pids+=($!)
done
for i in 0 1; do
  wait "${pids[$i]}" || { cat "$run"/*.out; fail "tools/run failed"; }
done
cat "$run"/*.out

addresses=()
for name in first second; do
  device="$run/$name"
  address=$(grep -o 'WeatherServer: listening on [0-9.]*' "$device.log" | tail -n 1 | cut -d' ' -f4)
  [ -n "$address" ] || fail "the $name device's weather server did not listen"
  addresses+=("$address")
  grep -qF "\"Quillon WeatherHost\"=\"$address\"" "$device.prefix/system.reg" \
    || fail "the $name device's Today item is not told $address"
  grep -q 'WeatherServer: connection 1: sent [1-9]' "$device.log" || fail "the $name device's server served no feed"
  grep -q 'Glimmor: weather stored' "$device.log" || fail "the $name device's Today item stored no weather"
  # The Today item painted under the top bar: not a white screen.
  inked=$(convert "$device-screens/screen-0001.png" -crop 240x294+0+26 +repage -fill black +opaque white \
          -format '%[fx:int((1-mean)*w*h+0.5)]' info:)
  [ "$inked" -ge 1000 ] || fail "the $name device's first screenshot is blank ($inked pixels drawn)"
done
[ "${addresses[0]}" != "${addresses[1]}" ] || fail "both devices' weather servers are on ${addresses[0]}"
echo "run two devices: passed (${addresses[*]})"
