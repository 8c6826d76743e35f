#!/bin/sh
# CPU seconds the engine spends playing two 20 s 1920x1080 30 fps H.264 channels at x1.0 into
# headless windows, against `ffmpeg -threads 1` decoding the same two files. The same decode paced
# at real time (`-re`, both files at once, as the engine plays them) shows what pacing alone costs:
# a decoder that sleeps between pictures finds its caches cold each time it wakes.
#
#   tools/engine_benchmark.sh [build folder]      (default build/release)
set -eu
build=${1:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for name in front rear; do
  ffmpeg -nostdin -v error -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=20" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=20" -ac 2 \
    -c:v libx264 -preset veryfast -g 30 -pix_fmt yuv420p -c:a pcm_s16le "$work/$name.mov"
done

cpu_of() { # command... -> user+sys seconds of the command and its children
  /usr/bin/time -f "%U %S" -o "$work/time" "$@" >/dev/null 2>&1
  awk '{ printf "%.3f", $1 + $2 }' "$work/time"
}

decode=0
for name in front rear; do
  seconds=$(cpu_of ffmpeg -nostdin -threads 1 -i "$work/$name.mov" -f null -)
  decode=$(echo "$decode + $seconds" | bc)
done
paced_one() { # file -> CPU seconds of a decode paced at real time
  /usr/bin/time -f "%U %S" -o "$work/paced-$1" ffmpeg -nostdin -threads 1 -re -i "$work/$1.mov" -f null - \
    >/dev/null 2>&1
}
paced_one front &
paced_one rear
wait
paced=$(cat "$work/paced-front" "$work/paced-rear" | awk '{ s += $1 + $2 } END { printf "%.3f", s }')

engine=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MORVEL_BACKEND=headless \
  cpu_of "$build/bin/ffplay_engine_playback" "$work/front.mov" "$work/rear.mov")

bare=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MORVEL_BACKEND=headless \
  cpu_of "$build/bin/ffplay_engine_playback" --no-display "$work/front.mov" "$work/rear.mov")

echo "ffmpeg -threads 1 decode: ${decode} s CPU"
echo "the same paced (-re):     ${paced} s CPU ($(echo "scale=2; $paced / $decode" | bc) of the decode)"
echo "engine without display:   ${bare} s CPU ($(echo "scale=2; $bare / $decode" | bc))"
echo "engine playback:          ${engine} s CPU"
echo "ratio: $(echo "scale=2; $engine / $decode" | bc)"
