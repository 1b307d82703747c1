#!/bin/sh
# Builds one libFuzzer target per log-file reader and one for the EDI check with clang, and runs
# each for a bounded time.
#
#   fuzz/run.sh [seconds]        seconds per target, 20 unless given (or FUZZ_SECONDS)
#
# Needs clang (14 on Debian 12), libclang-rt-14-dev and qt6-base-dev. The build, the working
# corpora and the logs go to FUZZ_BUILD (build-fuzz in the source tree unless given); a failing
# input is left there as crash-*, leak-* or timeout-* and the script exits non-zero. The random
# seed is fixed (FUZZ_SEED, 1 unless given), so that a run can be repeated. FUZZ_TESTDATA names
# the folder of the test data (the test command passes it); its real EDI logs are extra seeds.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-${FUZZ_SECONDS:-20}}
cxx=${CXX_FUZZ:-clang++}
targets="edi raiku tessu lokkari rastas check"

mkdir -p "$build/obj"
flags="-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer -Wall -Wextra -Werror
       -fsanitize=address,undefined -fno-sanitize-recover=undefined
       -I$root $(pkg-config --cflags Qt6Core)"

# Only what the readers need: the readers, the band forms, the contest types they name, the
# number format and the code page; and for the check its locator arithmetic and scoring.
shared="io/edi_reader.cpp io/other_readers.cpp io/band_forms.cpp db/contest_type.cpp
        platform/table/text_format.cpp platform/table/cp1252.cpp
        io/edi_check.cpp io/edi_check_lines.cpp io/edi_check_totals.cpp geo/locator.cpp
        db/scoring.cpp"
objects=""
for source in $shared; do
    object="$build/obj/$(echo "$source" | tr / _).o"
    # shellcheck disable=SC2086
    $cxx $flags -fsanitize=fuzzer-no-link -c "$root/$source" -o "$object" &
    objects="$objects $object"
done
wait
for target in $targets; do
    # shellcheck disable=SC2086
    $cxx $flags -fsanitize=fuzzer "$here/${target}_fuzz.cpp" $objects \
        $(pkg-config --libs Qt6Core) -o "$build/${target}_fuzz" &
done
wait
for target in $targets; do test -x "$build/${target}_fuzz"; done

# Seeds: the readers' test fixtures and, for the EDI reader, up to 20 real contest logs when the
# test data is there. The Tessu input starts with the two bytes of the year (2001).
fixtures=$root/tests/io_readers/fixtures
seeds_edi=$fixtures/tuiskuri_vhf.edi
if [ -n "${FUZZ_TESTDATA:-}" ] && [ -d "$FUZZ_TESTDATA/edi" ]; then
    seeds_edi="$seeds_edi $(ls "$FUZZ_TESTDATA"/edi/* | head -n 20)"
fi
seeds_check=$seeds_edi
seeds_raiku=$fixtures/kesakisa.asc
seeds_lokkari=$fixtures/heinakisa.log
seeds_rastas=$fixtures/torstai.log
printf '\321\007' | cat - "$fixtures/syyskisa.tes" > "$build/tessu_seed"
seeds_tessu=$build/tessu_seed

start=$(date +%s)
pids=""
for target in $targets; do
    mkdir -p "$build/corpus/$target"
    eval "seeds=\$seeds_$target"
    (
        cd "$build"
        "./${target}_fuzz" "corpus/$target" -seed_inputs="$(echo $seeds | tr ' ' ,)" \
            -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -max_len=4096 -timeout=5 -rss_limit_mb=2048 \
            -print_final_stats=1 > "$target.log" 2>&1
    ) &
    pids="$pids $!"
done

status=0
set -- $targets
for pid in $pids; do
    if wait "$pid"; then
        echo "$1: $(grep -E '^stat::number_of_executed_units' "$build/$1.log" | awk '{print $2}') runs, no failure"
    else
        echo "$1: FAILED, see $build/$1.log"
        status=1
    fi
    shift
done
echo "fuzzing took $(($(date +%s) - start)) s"
exit $status
