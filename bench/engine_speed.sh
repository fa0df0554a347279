#!/bin/sh
# The engine's speed goals in one run: each work item beside its fastest peer, answers checked by
# the benchmarks themselves; prints the ratio counters (ours / the peer's), then the growth of the
# product, quotient, root and factorial from 10^4 to 10^6 digits (n = 10^4 to 10^6 for the
# factorial): the slope of log time over log size, ours beside GMP's core. Usage:
#   bench/engine_speed.sh [build folder]   (configured with -DTALLIX_BUILD_BENCH=ON and built)
bin="${1:-build}/bin"
lines="$(mktemp)"
trap 'rm -f "$lines"' EXIT
run() {
  "$bin/$1" --benchmark_filter="$2" --benchmark_format=console 2>/dev/null |
    grep -E '^[A-Za-z0-9_]+/' | sed -E 's/ +[0-9.]+ (ms|us|ns) +[0-9.]+ (ms|us|ns) +[0-9]+//' | tee -a "$lines"
}
run bench_numcore_engine 'Against'
run bench_numcore_kernel 'QuotientAgainstGmp|ProductAgainstGmp'
run bench_numcore_powers 'SqrtOf2|Factorial|Log10Of3/1000/'
run bench_numcore_bin256 '(To|From)HexIn/1000000/|^Quotient/10000/|^Product/100000/'
run bench_numcore_eval 'Python'
run bench_numcore_memory '.'
run bench_tallixp_start '.'
echo "growth from 10^4 to 10^6 (log-log slope): ours / GMP's core"
awk '
  # A counter of the line, its k or M (the console form of large values) multiplied out.
  function counter(line, name,   v) {
    if (!match(line, " " name "=[0-9.e+-]+[kM]?")) return 0
    v = substr(line, RSTART + length(name) + 2, RLENGTH - length(name) - 2)
    if (v ~ /k$/) return substr(v, 1, length(v) - 1) * 1e3
    if (v ~ /M$/) return substr(v, 1, length(v) - 1) * 1e6
    return v + 0
  }
  {
    split($1, part, "/")
    if (part[2] != "10000" && part[2] != "1000000") next
    ours[part[1], part[2]] = counter($0, "ours_ms")
    core[part[1], part[2]] = counter($0, "gmp_core_ms")
  }
  END {
    n = split("ProductAgainstGmp QuotientAgainstGmp SqrtOf2 Factorial", item, " ")
    for (i = 1; i <= n; ++i) {
      k = item[i]
      a = ours[k, "10000"]; b = ours[k, "1000000"]; c = core[k, "10000"]; d = core[k, "1000000"]
      if (a > 0 && b > 0 && c > 0 && d > 0)
        printf "%s growth=%.2f gmp_core_growth=%.2f\n", k, log(b / a) / log(100), log(d / c) / log(100)
      else
        printf "%s growth: not measured\n", k
    }
  }' "$lines"
