# tavro --stats on record files that once hung or ended it, started as a player starts it, under
# a limit of 1 GB of address space (reading such a file whole took more) and 20 s each: a sparse
# 64 GiB file, two rounds of the largest number of tokens, a round of 10^18 + 1 tokens, a 50 MB
# line of commas. Each ends with exit code 0 and says what it read.
# Usage: bash tests/tavro/stats_hostile_check.sh <path of tavro>
set -uo pipefail
tavro=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/flerin-tavro"
log="$work/flerin-tavro/rounds.csv"
header="time,event,played_by,seconds,tokens,score,clicks,ended,reason,version,run"
minutes_ago() { date -d "-$1 min" +%Y-%m-%dT%H:%M:%S%:z; }
round() { echo "$(minutes_ago "$1"),round,autoplay,40,$2,100,9,screen,,1.0,r"; }
status=0

# check NAME EXPECTED-TEXT: runs tavro --stats on $log and looks for the text in what it printed.
check() {
  local out="$work/out.txt" code
  (ulimit -v 1048576; XDG_DATA_HOME="$work" timeout 20 "$tavro" --stats) >"$out" 2>&1
  code=$?
  if [ $code -ne 0 ]; then
    echo "FAIL: $1: exit code $code"; sed 's/^/  /' "$out" | tail -5; status=1
  elif ! grep -qF "$2" "$out"; then
    echo "FAIL: $1: no \"$2\" in:"; sed 's/^/  /' "$out" | tail -8; status=1
  else
    echo "ok: $1"
  fi
}

{ echo "$header"; } >"$log"
truncate -s 64G "$log"
{ echo; round 5 3; round 4 4; } >>"$log"
check "a sparse 64 GiB file" "Last 24 hours: 2 rounds, 7 tokens."
check "a sparse 64 GiB file says the bound" "only its newest part was read"

{ echo "$header"; round 5 9223372036854775807; round 4 9223372036854775807; } >"$log"
check "two rounds of the largest number" "Last 24 hours: 2 rounds, 9223372036854775807 tokens."

{ echo "$header"; round 5 1000000000000000001; round 4 6; } >"$log"
check "a round of 10^18 + 1 tokens" "Last 24 hours: 2 rounds, 1000000000000000007 tokens."

{ echo "$header"; round 5 2; head -c 52428800 /dev/zero | tr '\0' ','; echo; round 4 3; } >"$log"
check "a 50 MB line of commas" "1 line could not be read."

[ $status -eq 0 ] && echo "ok: tavro --stats read every hostile file within its limits"
exit $status
