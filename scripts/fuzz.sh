#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each for a number of inputs
# from its seed corpus in fuzz/corpus; exits non-zero when any target crashed.
#
#   scripts/fuzz.sh [RUNS] [TARGET...]   RUNS: executions per target (default 20000, or FUZZ_RUNS)
#   FUZZ_FORK=N       run N fuzzing processes per target and go on past crashes, collecting them
#   FUZZ_JOBS=N       parallel build jobs (default: the number of cores)
#   FUZZ_MAX_LEN=N    longest input tried (default 65536)
#   FUZZ_SEED=N       libFuzzer's random seed (default: a new one each run); a fixed one repeats
#                     the same inputs, for a run that must give the same verdict each time
#
# Crashing inputs are written to build/fuzz/findings/<target>/; the corpus that grew during a run
# is kept there too, so fuzz/corpus stays the small committed seed set.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-${FUZZ_RUNS:-20000}}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_scene fuzz_template fuzz_input_script fuzz_input_map fuzz_lang fuzz_record
           fuzz_physics_settings fuzz_nav_settings fuzz_material fuzz_mesh_name fuzz_anim_controller
           fuzz_sprites fuzz_sound_bank fuzz_build_list fuzz_saver_keys)
fi
max_len="${FUZZ_MAX_LEN:-65536}"
fork="${FUZZ_FORK:-0}"
build_dir=build/fuzz

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake --preset fuzz >/dev/null
fi
mkdir -p "$build_dir"
if ! cmake --build --preset fuzz -j "${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}" \
  >"$build_dir/fuzz_build.log" 2>&1; then
  cat "$build_dir/fuzz_build.log" >&2
  echo "fuzz.sh: the fuzz build failed" >&2
  exit 1
fi

findings="$build_dir/findings"
failed=()
printf '%-24s %12s %9s %8s\n' target executions seconds crashes
for t in "${targets[@]}"; do
  out="$findings/$t"
  rm -rf "$out"
  mkdir -p "$out/corpus"
  args=(-runs="$runs" -max_len="$max_len" -timeout=30 -rss_limit_mb=2048
        -artifact_prefix="$out/" -print_final_stats=1 -dict=fuzz/json.dict)
  if [ -n "${FUZZ_SEED:-}" ]; then
    args+=(-seed="$FUZZ_SEED")
  fi
  if [ "$fork" -gt 0 ]; then
    args+=(-fork="$fork" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  fi
  start=$(date +%s%N)
  status=0
  # New inputs go to the first folder (the run's own); the seeds are only read. The inputs that
  # once crashed a reader are seeds too, so every run tries them again first.
  seeds=("fuzz/corpus/$t")
  [ -d "fuzz/crashes/$t" ] && seeds+=("fuzz/crashes/$t")
  "$build_dir/fuzz/$t" "${args[@]}" "$out/corpus" "${seeds[@]}" >"$out/log.txt" 2>&1 ||
    status=$?
  end=$(date +%s%N)
  execs=$(grep -a -oE '^#[0-9]+' "$out/log.txt" | tail -1 | tr -d '#')
  done_line=$(grep -a -oE 'stat::number_of_executed_units: [0-9]+' "$out/log.txt" | tail -1 |
              grep -oE '[0-9]+$' || true)
  execs="${done_line:-${execs:-0}}"
  crashes=$(find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o \
            -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-24s %12s %9.1f %8s\n' "$t" "$execs" "$(awk -v ns=$((end - start)) 'BEGIN { print ns / 1e9 }')" "$crashes"
  if [ "$status" -ne 0 ] || [ "$crashes" -gt 0 ]; then
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: crashes in: ${failed[*]} (inputs and logs under $findings/<target>/)" >&2
  exit 1
fi
echo "fuzz.sh: no crashes"
