#!/usr/bin/env bash
# Makes the game's voices and effects from assets/kit/sounds.table into assets/kit/sounds/, with
# espeak-ng and sox, and the kit library assets/kit/sounds.lib that names each of them as a sound
# class (the table's name) with its length. The files are kept in the repository; run again after
# changing the table (the same table gives the same bytes). Needs: apt-get install espeak-ng sox
set -euo pipefail
cd "$(dirname "$0")/.."
table=assets/kit/sounds.table
out=assets/kit/sounds
command -v espeak-ng >/dev/null && command -v sox >/dev/null && command -v soxi >/dev/null || { echo "needs espeak-ng and sox" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
voice() {
  case "$1" in
    child) echo "-v en-us+f4 -p 95 -s 150" ;;
    granny) echo "-v en-gb+f2 -p 45 -s 130" ;;
    grandpa) echo "-v en-gb+m3 -p 25 -s 130" ;;
    mum) echo "-v en-us+f3 -p 60 -s 145" ;;
    teacher) echo "-v en-us+f5 -p 70 -s 150" ;;
    crowd) echo "-v en-us+m4 -p 60 -s 140" ;;
    duz) echo "-v en-us+f2 -p 75 -s 145" ;;
    vez) echo "-v en-gb+f4 -p 90 -s 155" ;;
    rose) echo "-v en-us+f1 -p 85 -s 140" ;;
    zizuz) echo "-v en-gb+f3 -p 99 -s 160" ;;
    dad) echo "-v en-us+m1 -p 35 -s 140" ;;
    judge) echo "-v en-gb+f5 -p 45 -s 135" ;;
    duzmom) echo "-v en-gb+f1 -p 55 -s 145" ;;
    *) echo "unknown voice $1" >&2; exit 1 ;;
  esac
}
# The loudest RMS (dB of full scale) each kind is made at: a voice line, an effect, a music loop
# (music-NAME). Played at any volume the game gives them, none then sits more than 3 dB above the
# voice lines said at the effects volume (the art tests hold every file to that).
voice_ceiling=-18.5
effect_ceiling=-19
music_ceiling=-17
mkdir -p "$out"
lib=assets/kit/sounds.lib
{
  echo "# Made by scripts/make-sounds.sh from sounds.table: every sound of the kit by its table name,"
  echo "# with its length (a library frame says one with \"frame LABEL sound=NAME\"); a voice line is"
  echo "# marked voice, so that it waits while another one is said."
} >"$tmp/sounds.lib"
made=()
while IFS= read -r line; do
  line="${line%%#*}"
  [[ "$line" =~ ^[[:space:]]*$ ]] && continue
  name=$(awk '{print $1}' <<<"$line")
  kind=$(awk '{print $2}' <<<"$line")
  rest="${line#*"$kind"}"
  raw="$tmp/$name.raw.wav"
  voiceflag=""
  [ "$kind" = say ] && voiceflag=" voice"
  case "$kind" in
    say)
      who=$(awk '{print $1}' <<<"$rest")
      words=$(sed -E 's/^[^"]*"([^"]*)".*/\1/' <<<"$rest")
      effects=""
      [[ "$rest" == *"|"* ]] && effects="${rest#*|}"
      # shellcheck disable=SC2046
      espeak-ng $(voice "$who") --stdout "$words" >"$tmp/$name.voice.wav"
      # shellcheck disable=SC2086
      sox -R "$tmp/$name.voice.wav" -r 16000 -c 1 "$raw" $effects
      ;;
    tone)
      i=0
      parts=()
      while read -r seg; do
        [ -z "$seg" ] && continue
        i=$((i + 1))
        # shellcheck disable=SC2086
        sox -R -n -r 16000 -c 1 -b 16 "$tmp/$name.$i.wav" $seg
        parts+=("$tmp/$name.$i.wav")
      done < <(grep -o '"[^"]*"' <<<"$rest" | tr -d '"')
      if [ "$i" -eq 1 ]; then cp "${parts[0]}" "$raw"; else sox -R "${parts[@]}" "$raw"; fi
      ;;
    *) echo "$table: unknown kind '$kind' for $name" >&2; exit 1 ;;
  esac
  # Peaks 3 dB under full scale; then, so that nothing startles, turned down where its RMS is above
  # its kind's ceiling (the game plays some sounds at full volume, some tunes at 80 %).
  case "$kind:$name" in
    say:*) ceiling=$voice_ceiling ;;
    tone:music-*) ceiling=$music_ceiling ;;
    *) ceiling=$effect_ceiling ;;
  esac
  rms=$(sox -R "$raw" -n norm -3 stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  down=$(awk -v rms="$rms" -v ceiling="$ceiling" 'BEGIN { if (rms > ceiling) printf "%.2f", ceiling - rms }')
  sox -R "$raw" -r 16000 -c 1 -e ima-adpcm "$out/$name.wav" norm -3 ${down:+gain "$down"}
  made+=("$name.wav")
  ms=$(soxi -D "$out/$name.wav" | awk '{ printf "%d", $1 * 1000 + 0.999 }')
  echo "sound $name file=sounds/$name.wav ms=$ms${voiceflag}" >>"$tmp/sounds.lib"
done <"$table"
cp "$tmp/sounds.lib" "$lib"
# Files no longer in the table go.
for f in "$out"/*.wav; do
  base=$(basename "$f")
  [[ " ${made[*]} " == *" $base "* ]] || rm -f "$f"
done
echo "made ${#made[@]} sounds in $out"
