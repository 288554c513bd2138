#!/bin/sh
# Reads the report of llvm-cov on its input and prints the rows of the source files named as
# arguments (by the end of their path, wherever the build recorded them), then the share of
# their lines that ran.
awk -v files="$*" '
BEGIN { n = split(files, want, " ") }
{
    for (i = 1; i <= n; ++i) {
        tail = substr($1, length($1) - length(want[i]) + 1)
        if (tail == want[i] && (length($1) == length(want[i]) || substr($1, length($1) - length(want[i]), 1) == "/")) {
            printf "%-32s %6d lines %6d missed %7s\n", want[i], $8, $9, $10
            lines += $8
            missed += $9
        }
    }
}
END {
    if (lines == 0) { print "no coverage found for the files"; exit 1 }
    printf "lines reached: %d of %d (%.1f%%)\n", lines - missed, lines, 100 * (lines - missed) / lines
}'
