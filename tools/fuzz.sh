#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, and runs them:
#
#     bash tools/fuzz.sh              every target: the fixed pass (tools/test.sh's)
#     bash tools/fuzz.sh ci string    one target's fixed pass
#     bash tools/fuzz.sh 600          every target for 10 minutes
#     bash tools/fuzz.sh 3600 string  one target for an hour
#
# The fixed pass gives the same answer on every run of the same tree: each
# target first replays its regression inputs (tests/fuzz/regressions/
# <target>/, the inputs of faults found and mended), then fuzzes from its
# committed seeds and those inputs only, from a fixed random seed, for a
# fixed number of inputs of its own (fixed_runs below), never for a time.
# A timed run starts from a random seed and from build-fuzz/corpus/<target>/,
# where it keeps what it finds for later timed runs.
#
# VEXA_FUZZ_BUILD=<folder> runs the fixed pass from a build folder that
# already holds the targets (tools/test.sh's sanitizer build, configured
# with -DVEXA_FUZZ=ON -DVEXA_FUZZ_COVERAGE=counters): no configure, no
# build, and the seeds, findings and corpus go to that folder. Timed runs
# always use build-fuzz/, whose targets report comparisons as well.
#
# Each target runs in one process (the engine's allocator serves one thread:
# no -fork or -jobs); VEXA_JOBS targets (by default as many as there are
# cores) run side by side. A finding is written to build-fuzz/findings/, the
# other targets still run, and the script fails at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-ci}
only=${2:-}
jobs=${VEXA_JOBS:-$(nproc)}
case "$seconds" in
    ci) ;;
    *[!0-9]* | "") echo "usage: tools/fuzz.sh [ci | SECONDS] [TARGET]" >&2; exit 2 ;;
esac

# Debian's clang-14 package installs versioned names only.
cc=clang-14 cxx=clang++-14
command -v "$cxx" >/dev/null 2>&1 || cc=clang cxx=clang++
if [ -n "${VEXA_FUZZ_BUILD:-}" ]; then
    if [ "$seconds" != ci ]; then
        echo "fuzz.sh: VEXA_FUZZ_BUILD serves the fixed pass only; timed runs build build-fuzz/" >&2
        exit 2
    fi
    out=$(cd "$VEXA_FUZZ_BUILD" && pwd)
    if ! compgen -G "$out/tests/fuzz/fuzz_*" >/dev/null; then
        echo "fuzz.sh: $VEXA_FUZZ_BUILD holds no fuzz targets (configure it with -DVEXA_FUZZ=ON and build it)" >&2
        exit 2
    fi
else
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
        -DVEXA_SANITIZE=ON -DVEXA_FUZZ=ON -DVEXA_FUZZ_COVERAGE=full -DVEXA_TESTS=OFF >/dev/null
    # Only the targets are built: the game program and the tools are not fuzzed.
    build_target=fuzz_targets
    [ -z "$only" ] || build_target=fuzz_$only
    cmake --build build-fuzz -j "$jobs" --target "$build_target"
    out=$root/build-fuzz
fi

# Target and the data folders its seeds come from: the sample's (data/) and
# the tests' fixtures (tests/fixtures/data/, the readers' small and damaged
# files among them). libFuzzer reads a seed folder with its subfolders.
fixtures=$root/tests/fixtures/data
seeds() {
    case "$1" in
        property_list) echo "$root/data/scenes $fixtures/scenes/test" ;;
        script_build) echo "$fixtures/scenes/test" ;;
        script_read) echo "$fixtures/scenes/test" ;;
        restore_block) echo "$fixtures/test/restore" ;;
        memory_stream) echo "$fixtures/test/restore $fixtures/scenes/test $fixtures/meshes/test $fixtures/textures/test" ;;
        string) echo "$root/data/scenes $fixtures/scenes/test" ;;
        image_tga | image_bmp | image_raw) echo "$fixtures/textures/test" ;;
        font) echo "$root/data/textures/fonts $fixtures/textures/test/fonts" ;;
        vertex_buffer) echo "$fixtures/meshes/test" ;;
        shadow_volume) echo "$fixtures/meshes/test" ;;
        sound_file) echo "$fixtures/sounds/test" ;;
        movie_file) echo "$fixtures/movies/test" ;;
        mesh) echo "$root/data/meshes $fixtures/meshes/test" ;;
        clip) echo "$root/data/animations $root/data/phonemes/ma" ;;
        lipsync) echo "$root/data/lipsync $fixtures/lipsync/test" ;;
        layout) echo "$fixtures/textures/test/layout" ;;
        character) echo "$root/data/characters" ;;
        gesture) echo "$root/data/gestures" ;;
        shadow_cache) echo "$fixtures/meshes/test" ;;
        options) echo "$fixtures/test/options" ;;
        waypoints) echo "$root/data/scenes/case01/riverbank" ;;
        navigation) echo "$root/data/scenes/case01/riverbank" ;;
        lights) echo "$root/data/scenes/case01/riverbank" ;;
        hotspots) echo "$root/data/scenes/case01/riverbank" ;;
        closeups) echo "$root/data/scenes/case01/riverbank" ;;
        cigar_bands) echo "$root/data/textures/puzzles/cigar_bands" ;;
        lock_pieces) echo "$root/data/textures/puzzles/sliderbox $root/data/textures/puzzles/floorsafe $root/data/textures/puzzles/pobox" ;;
        room_service) echo "$root/data/textures/puzzles/roomservice_receipt" ;;
        baseball_bat) echo "$root/data/textures/puzzles/baseball_bat" ;;
        tolme_box) echo "$root/data/textures/puzzles/tolmebox" ;;
        interview) echo "$root/data/interviews $fixtures/test/interview" ;;
        save_game) echo "$fixtures/test/savegame" ;;
        phone) echo "$root/data/textures/pda" ;;
        scene_files) echo "$out/seeds/scene_files" ;;
        menu_layouts) echo "$out/seeds/menu_layouts" ;;
        saved_game) echo "$fixtures/test/savegame" ;;
        map_crossword) echo "$out/seeds/map_crossword" ;;
        sequence_puzzles) echo "$root/data/textures/puzzles/keypad $root/data/textures/puzzles/pc_desktop $root/data/textures/puzzles/selbreyphotopuzzle $root/data/textures/puzzles/harppuzzle" ;;
        expert_computer) echo "$root/data/textures/expertcomputer" ;;
        surveillance_tapes) echo "$root/data/textures/puzzles/surveillance_tapes" ;;
        inventory_items) echo "$out/seeds/inventory_items" ;;
        profiler_files) echo "$out/seeds/profiler_files" ;;
        pda_layouts) echo "$out/seeds/pda_layouts" ;;
        pda_save) echo "$fixtures/test/savegame $fixtures/test/selectedcase" ;;
        *) echo "no seeds listed for fuzz target $1" >&2; return 1 ;;
    esac
}

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The software renderer works in the target's own thread.
export LP_NUM_THREADS=0
# The sanitizers look for "llvm-symbolizer" on the PATH, which only Debian's
# unversioned llvm package puts there; the one beside clang-14 is the match.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
    symbolizer=$(dirname "$(readlink -f "$(command -v "$cxx")")")/llvm-symbolizer
    if [ -x "$symbolizer" ]; then
        export ASAN_SYMBOLIZER_PATH="$symbolizer"
    fi
fi
# Leaks inside system libraries that no caller can free (listed with their
# reasons in the file).
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Absolute paths ($out above): every target works in a temporary folder of
# its own.
mkdir -p "$out/findings"

# Seeds of the scene target: each sample scene's text files and the
# cut-scene tables as one bundle, every file a section that starts with a
# form feed and the file's name on its own line. The subtitle table is the
# tests' (the sample's with the tests' entries, faulty ones among them).
bundles=$out/seeds/scene_files
rm -rf "$out/seeds"
mkdir -p "$bundles"
for scene in "$root"/data/scenes/*/*/scene.txt "$root"/data/scenes/*/scene.txt; do
    [ -f "$scene" ] || continue
    folder=$(dirname "$scene")
    bundle=$bundles/$(basename "$(dirname "$folder")")_$(basename "$folder")
    for file in "$folder"/*.txt; do
        printf '\f%s\n' "$(basename "$file")"
        cat "$file"
    done >"$bundle"
    for table in "$root/data/movies/cutscenes.txt" "$fixtures/movies/cutscenes_subtitles.txt"; do
        printf '\fmovies/%s\n' "$(basename "$table")"
        cat "$table"
    done >>"$bundle"
done
# seed_bundle TARGET FILE...: the target's seed, the files in one bundle,
# each named by its path under data/ (the folder it is called from).
seed_bundle() {
    local target=$1
    shift
    mkdir -p "$out/seeds/$target"
    for file in "$@"; do
        printf '\f%s\n' "$file"
        cat "$file"
    done >"$out/seeds/$target/sample"
}
(
    cd "$root/data"
    # The menu target's: every text file under textures/ but the fonts' and
    # the tests'.
    mapfile -t files < <(find textures -name '*.txt' ! -path '*/fonts/*' ! -path '*/test/*' | sort)
    seed_bundle menu_layouts "${files[@]}"
    # The map and crossword target's, the profiler's and the PDA's: their
    # sample text files.
    seed_bundle map_crossword textures/puzzles/crossword/*.txt textures/puzzles/map_puzzle/*.txt
    seed_bundle profiler_files textures/profiler/*.txt
    seed_bundle pda_layouts textures/pda/*.txt
)
# The inventory target's seeds: the inventory's text files and the item list
# that fuzzing found.
mkdir -p "$out/seeds/inventory_items"
cp "$root"/data/textures/pda/inventory/*.txt "$fixtures"/test/inventory/*.txt "$out/seeds/inventory_items/"
# fixed_runs TARGET: the inputs the fixed pass makes for the target after
# its seeds, about two seconds' worth on a quiet machine (some targets run
# thousands of inputs a second, those that run the game whole one or two).
fixed_runs() {
    case "$1" in
        vertex_buffer) echo 40000 ;;
        memory_stream) echo 16000 ;;
        image_bmp | image_raw | image_tga) echo 6000 ;;
        clip) echo 3000 ;;
        restore_block) echo 2000 ;;
        save_game) echo 1500 ;;
        shadow_volume) echo 800 ;;
        lipsync | script_read | string) echo 600 ;;
        mesh) echo 500 ;;
        options) echo 400 ;;
        lights | shadow_cache) echo 200 ;;
        closeups | hotspots | waypoints) echo 150 ;;
        character | layout) echo 120 ;;
        room_service | property_list) echo 100 ;;
        navigation | tolme_box) echo 80 ;;
        baseball_bat | cigar_bands | lock_pieces | gesture | surveillance_tapes) echo 60 ;;
        script_build | phone) echo 40 ;;
        sound_file) echo 25 ;;
        expert_computer | font | interview | movie_file) echo 8 ;;
        inventory_items) echo 4 ;;
        pda_save | profiler_files | pda_layouts | map_crossword | menu_layouts | saved_game | scene_files | sequence_puzzles) echo 2 ;;
        *) echo "no fixed run count listed for fuzz target $1" >&2; return 1 ;;
    esac
}

# The fixed pass runs its targets without address randomization: the
# engine's memory manager and hash lists place blocks by their addresses, so
# coverage, and with it what the fuzzer keeps and tries next, would differ
# from run to run.
launcher=()
if [ "$seconds" = ci ]; then
    if setarch "$(uname -m)" -R true 2>/dev/null; then
        launcher=(setarch "$(uname -m)" -R)
    else
        echo "fuzz.sh: setarch -R is refused here; the fixed pass may differ from run to run" >&2
    fi
fi
# Each target runs in a process of its own, up to $jobs of them side by side.
rm -f "$out"/findings/*.found
# The fixed pass's corpus starts empty on every run.
rm -rf "$out/ci"
fuzz_target() {
    local target=$1 program=$2 seed_folders=$3 corpus limit report inputs runs regressions
    regressions=$root/tests/fuzz/regressions/$target
    # The targets that run the game whole decode its pictures under the
    # sanitizers: an input takes seconds on a busy machine.
    case "$target" in
        scene_files | menu_layouts | saved_game | map_crossword | surveillance_tapes) limit=90 ;;
        *) limit=20 ;;
    esac
    local common=(-print_final_stats=0 -rss_limit_mb=2048 -timeout="$limit" -artifact_prefix="$out/findings/$target-")
    local options=("${common[@]}")
    # A target still running 15 minutes after its time is ended and counts
    # as a finding: a hang outside libFuzzer's own watch (an out-of-memory
    # report once hung in the leak check) must not hold the pass for good.
    local bound=900
    if [ "$seconds" = ci ]; then
        corpus=$out/ci/corpus/$target
        # Every input runs once (the seeds, then the new ones) before the
        # count ends the run; the count holds whatever the machine's speed.
        # shellcheck disable=SC2086
        inputs=$(find $seed_folders "$regressions" -type f 2>/dev/null | wc -l || true)
        runs=$((inputs + 1 + $(fixed_runs "$target")))
        options+=(-seed=1 -runs="$runs" -reload=0 -use_cmp=0)
    else
        corpus=$out/corpus/$target
        options+=(-max_total_time="$seconds")
        bound=$((seconds + 900))
    fi
    mkdir -p "$corpus"
    : >"$out/findings/$target.log"
    # The regression inputs first, each once: a fault found and mended stays
    # mended.
    if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
        if ! timeout -k 10 900 "$program" "${common[@]}" "$regressions"/* >>"$out/findings/$target.log" 2>&1; then
            report=$(tail -n 40 "$out/findings/$target.log")
            printf '%s\nfuzz target %s fails on a regression input of tests/fuzz/regressions/%s/\n' \
                "$report" "$target" "$target" >&2
            touch "$out/findings/$target.found"
            return
        fi
    else
        regressions=
    fi
    # shellcheck disable=SC2086
    if timeout -k 10 "$bound" "${launcher[@]}" "$program" "${options[@]}" "$corpus" $seed_folders $regressions \
        >>"$out/findings/$target.log" 2>&1; then
        echo "fuzz_$target: $(find "$corpus" -type f | wc -l) inputs kept, no finding"
        return
    fi
    # One write, so that the reports of targets ending together stay whole.
    report=$(tail -n 40 "$out/findings/$target.log")
    printf '%s\nfuzz target %s found a fault; its input is in %s/findings/\n' "$report" "$target" "${out#"$root"/}" >&2
    touch "$out/findings/$target.found"
}
# The targets whose seeds take longest start first, so that none of them is
# left running alone at the end.
slow="sequence_puzzles expert_computer scene_files saved_game menu_layouts map_crossword surveillance_tapes"
programs=()
for target in $slow; do
    [ ! -x "$out/tests/fuzz/fuzz_$target" ] || programs+=("$out/tests/fuzz/fuzz_$target")
done
for program in "$out"/tests/fuzz/fuzz_*; do
    case " $slow " in *" ${program##*/fuzz_} "*) ;; *) programs+=("$program") ;; esac
done
running=0
for program in "${programs[@]}"; do
    target=${program##*/fuzz_}
    [ -z "$only" ] || [ "$only" = "$target" ] || continue
    # A target without seeds would start from nothing: a new target must be
    # listed above (set -e stops here otherwise).
    seed_folders=$(seeds "$target")
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzz_target "$target" "$program" "$seed_folders" &
    running=$((running + 1))
done
wait
# The other targets still ran: one finding hides none of theirs.
found=$(find "$out/findings" -maxdepth 1 -name '*.found' -printf '%f\n' | sed 's/\.found$//' | sort | paste -sd' ')
if [ -n "$found" ]; then
    echo "fuzz targets with findings: $found" >&2
    exit 1
fi
