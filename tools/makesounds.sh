#!/bin/sh
# Synthesises the program's fifteen sound effects with sox and encodes them
# as MP3 (96 kbit/s, mono) with lame into resources/sounds/n_SFX.mp3.
# Index 0 is the start-up sound; 1..14 are the short arrival effects.
# Needs the Debian packages sox and lame.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/resources/sounds"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# make n "synth arguments" "effects": the tones of the synth are mixed down
# to one channel before the effects run.
make() {
    n=$1
    # shellcheck disable=SC2086
    sox -n -r 44100 -b 16 "$tmp/$n.wav" synth $2 remix - gain -6 $3
    lame --quiet -b 96 -m m --noreplaygain "$tmp/$n.wav" "$out/${n}_SFX.mp3"
}

# 0: start-up: a slow shimmering chord that swells and fades (about 3.5 s).
make 0 "3.5 sine 220 sine 277.18 sine 329.63 sine 440 tremolo 5 30" "fade q 1.2 3.5 1.6 chorus 0.6 0.9 55 0.4 0.25 2 -t reverb 60 gain -n -3"
# 1..14: short effects, one or two seconds each.
make 1 "1.2 sine 880-1320" "fade q 0.05 1.2 0.6 gain -n -4"
make 2 "1.5 pinknoise band 1200 400" "fade h 0.4 1.5 0.9 gain -n -6"
make 3 "1.0 sine 660 sine 990" "fade t 0.01 1.0 0.8 reverb 40 gain -n -4"
make 4 "1.4 sine 300-1200 tremolo 12 40" "fade q 0.1 1.4 0.5 gain -n -4"
make 5 "1.3 triangle 523.25 triangle 659.25" "fade t 0.02 1.3 1.0 reverb 50 gain -n -5"
make 6 "1.6 brownnoise lowpass 600" "fade h 0.6 1.6 0.8 gain -n -5"
make 7 "1.1 sine 1568 sine 2093" "fade l 0.005 1.1 1.0 reverb 70 gain -n -6"
make 8 "1.5 sine 1000-400" "fade q 0.05 1.5 0.7 echo 0.8 0.7 120 0.4 gain -n -4"
make 9 "1.2 square 392 lowpass 1500" "fade t 0.01 1.2 1.0 gain -n -8"
make 10 "1.8 sine 146.83 sine 220 tremolo 3 50" "fade q 0.5 1.8 0.9 reverb 50 gain -n -4"
make 11 "1.0 pluck 440 pluck 554.37" "fade t 0 1.0 0.6 gain -n -4"
make 12 "1.4 whitenoise highpass 3000 tremolo 20 80" "fade h 0.2 1.4 1.0 gain -n -9"
make 13 "1.3 sine 1200-2400 sine 600-1200" "fade q 0.05 1.3 0.6 reverb 30 gain -n -5"
make 14 "2.0 sine 98 sine 196 sine 392" "fade q 0.3 2.0 1.2 chorus 0.7 0.9 50 0.4 0.25 2 -t gain -n -4"
ls -l "$out"
