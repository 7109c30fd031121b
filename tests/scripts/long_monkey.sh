#!/usr/bin/env bash
# The long monkey: many seeds of random input, each from a first start in fresh folders, spread over a few
# processes. Each seed leaves its log (and the screen of a failure) in OUT/seed-N/.
#
#   tests/scripts/long_monkey.sh DRIVER FIRST-SEED LAST-SEED SECONDS-EACH JOBS OUT [stay]
#
# With `stay` the monkey keeps the game running (no restarts), to watch growth over many runs.
# e.g. tests/scripts/long_monkey.sh build/sanitize/furybound-drive 1 30 1200 3 build/monkey
set -u
if [ $# -ne 6 ] && [ $# -ne 7 ]; then
    echo "use: $0 DRIVER FIRST-SEED LAST-SEED SECONDS-EACH JOBS OUT [stay]" >&2
    exit 2
fi
driver=$(realpath "$1")
first=$2
last=$3
seconds=$4
jobs=$5
out=$6
stay=${7:-}
mkdir -p "$out"

one() {
    local seed=$1 dir="$out/seed-$1"
    rm -rf "$dir"
    mkdir -p "$dir/data" "$dir/services"
    printf 'monkey %s seed %s %s\n' "$seconds" "$seed" "$stay" > "$dir/monkey.drive"
    local start end result
    start=$(date +%s)
    (cd "$dir" && "$driver" --seed "$seed" --data-dir data --services-dir services --device-id monkey-phone \
        monkey.drive > log.txt 2>&1)
    result=$?
    end=$(date +%s)
    if [ $result -eq 0 ]; then
        echo "seed $seed passed in $((end - start)) s: $(grep '^monkey seed .*: [0-9]* s of game time' "$dir/log.txt")"
    else
        echo "seed $seed FAILED in $((end - start)) s:"
        grep -A16 '^FAILED' "$dir/log.txt" | sed 's/^/    /'
    fi
}
export -f one
export driver seconds out stay
start=$(date +%s)
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'one {}' | tee "$out/summary.txt"
end=$(date +%s)
echo "seeds $first to $last, $seconds s of game time each, in $((end - start)) s of wall time" | tee -a "$out/summary.txt"
