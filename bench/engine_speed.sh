#!/bin/sh
# The engine's speed goals in one run: each work item beside its fastest peer, answers checked by
# the benchmarks themselves; prints the ratio counters (ours / the peer's). Usage:
#   bench/engine_speed.sh [build folder]   (configured with -DTALLIX_BUILD_BENCH=ON and built)
bin="${1:-build}/bin"
run() {
  "$bin/$1" --benchmark_filter="$2" --benchmark_format=console 2>/dev/null |
    grep -E '^[A-Za-z0-9_]+/' | sed -E 's/ +[0-9.]+ (ms|us|ns) +[0-9.]+ (ms|us|ns) +[0-9]+//'
}
run bench_numcore_engine 'Against'
run bench_numcore_kernel 'QuotientAgainstGmp'
run bench_numcore_powers 'SqrtOf2|Factorial|Log10Of3/1000/'
run bench_numcore_bin256 '(To|From)HexIn/1000000/|^Quotient/10000/|^Product/100000/'
run bench_numcore_eval 'Python'
run bench_numcore_memory '.'
run bench_tallixp_start '.'
