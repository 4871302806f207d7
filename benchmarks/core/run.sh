#!/bin/sh
# Runs the core benchmark and its baseline and prints, per case, the engine's
# time, the baseline's time and their ratio.
#   benchmarks/core/run.sh BUILD_DIR [benchmark options, e.g. --benchmark_filter=KeyList]
# BUILD_DIR is a Release build configured with -DVEXA_BENCHMARKS=ON.
set -e
build=$(cd "${1:?usage: run.sh BUILD_DIR [options]}" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Both programs write their test files (and the engine its log) in a scratch folder.
(cd "$work" && "$build/benchmarks/core/bench_core" --benchmark_format=json "$@" > engine.json)
(cd "$work" && "$build/benchmarks/core/bench_core_baseline" --benchmark_format=json "$@" > baseline.json) || true
python3 "$here/compare.py" "$work/engine.json" "$work/baseline.json"
