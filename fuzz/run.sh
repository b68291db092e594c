#!/usr/bin/env bash
# Runs the channel text fuzz target for a bounded time on a copy of the seed
# corpus (in a temporary folder; nothing is written into the repository).
# Exits non-zero when the target crashes or a check fails; the input that
# did it is then kept and its path printed.
# Usage: fuzz/run.sh <build folder> <seconds>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: fuzz/run.sh <build folder> <seconds>}"
seconds="${2:?usage: fuzz/run.sh <build folder> <seconds>}"
target="$(cd "$build" && pwd)/bin/fuzz_channel_text"
if [ ! -x "$target" ]; then
  echo "no fuzz target at $target (configure with -DQV3_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++)" >&2
  exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/qv3-fuzz.XXXXXX")"
mkdir "$work/corpus" "$work/artifacts"
cp "$here"/corpus/* "$work/corpus/"

status=0
(cd "$work" && "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus") || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz run failed (status $status); the failing input is in $work/artifacts" >&2
  exit "$status"
fi
rm -rf "$work"
echo "fuzz run of $seconds s passed"
