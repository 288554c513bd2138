#!/bin/sh
# Sums up test suites in one line, e.g.
#   make test: 310 passed (normal), 309 passed (sanitizers)
# and names the suites that failed. Exits 1 when any failed.
#   test-summary.sh NAME STATUS CTEST_LOG [NAME STATUS CTEST_LOG]...
summary=""
failed=""
while [ $# -ge 3 ]; do
    name="$1" status="$2" log="$3"
    shift 3
    # CTest ends with "100% tests passed, 0 tests failed out of 310".
    line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" 2>/dev/null |
        tail -n 1)"
    total="$(echo "$line" | sed -n 's/.* out of \([0-9]*\).*/\1/p')"
    bad="$(echo "$line" | sed -n 's/.*passed, \([0-9]*\) tests\{0,1\} failed.*/\1/p')"
    if [ -z "$total" ]; then
        part="did not run ($name)"
        status=1
    elif [ "$status" = 0 ] && [ "$bad" = 0 ]; then
        part="$total passed ($name)"
    elif [ "$bad" = 0 ]; then
        # Every test passed, but the run failed: it wrote into its home, or CTest itself failed.
        part="$total passed, but the run failed ($name)"
    else
        part="$bad of $total failed ($name)"
        status=1
    fi
    summary="${summary:+$summary, }$part"
    [ "$status" = 0 ] || failed="${failed:+$failed and the }$name"
done
if [ -n "$failed" ]; then
    echo "make test: FAILED in the $failed suite: $summary"
    exit 1
fi
echo "make test: $summary"
