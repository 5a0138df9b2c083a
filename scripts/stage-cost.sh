# Sourced by .ci/run: the wall and CPU seconds (user + system, of every process the stage
# ran) of each stage, printed together at the end, so that a landing shows its own cost.
stage_log=()
stage_times_file=$(mktemp)
stage_started=$SECONDS
stage_cpu_started=0

# Sets children_cpu_now to the CPU seconds of every finished child of this shell so far. Run in
# this shell, never in $(...), which would be a subshell of no children.
children_cpu() {
  local line
  # Not through a pipe or $(...): `times` there would speak for a subshell without children.
  times >"$stage_times_file"
  line=$(tail -1 "$stage_times_file") # "1m2.500s 0m3.250s": user and system of the children
  children_cpu_now=$(awk -v t="$line" 'BEGIN {
    n = split(t, part, " "); total = 0
    for (i = 1; i <= n; i++) { split(part[i], ms, "m"); sub("s", "", ms[2]); total += ms[1] * 60 + ms[2] }
    printf "%d", total }')
}

stage_begin() {
  stage_started=$SECONDS
  children_cpu
  stage_cpu_started=$children_cpu_now
}

# stage_end NAME
stage_end() {
  local cpu
  children_cpu
  cpu=$((children_cpu_now - stage_cpu_started))
  stage_log+=("$(printf '%-28s %6d s wall %8d s CPU' "$1" $((SECONDS - stage_started)) "$cpu")")
  echo "[ci] $1 took $((SECONDS - stage_started)) s wall, $cpu s CPU;" \
    "$(df -h --output=avail . | tail -1 | tr -d ' ') left on disk"
}

# The stages so far and the ten slowest tests of the last ctest run in BUILD_DIR.
stage_report() {
  echo "[ci] cost of each stage:"
  local line
  for line in "${stage_log[@]}"; do echo "[ci]   $line"; done
  local timings="${1:-build/test}/Testing/Temporary/CTestCostData.txt"
  if [ -f "$timings" ]; then
    echo "[ci] the ten slowest tests (seconds of their last run):"
    # Each line: name, runs, seconds of the last run; the failed ones follow a "---" line.
    awk '/^---/ { exit } NF >= 3 { printf "%9.1f  %s\n", $3, $1 }' "$timings" | sort -rn | head -10 |
      sed 's/^/[ci]   /'
  fi
}
