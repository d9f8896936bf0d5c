# The arguments of the start-up benchmarks; source this file with "$@".
#   [-n RUNS] [-b BUILD] [-o FOLDER] [CALCULATOR...]
# Sets runs (21), build (build/release), out (build/startup-profiles) and
# programs: BUILD's empty window, its one-label window, then the calculators
# (BUILD's own if none is named).
runs=21
build=build/release
out=build/startup-profiles
while getopts "n:b:o:" option; do
  case $option in
    n) runs=$OPTARG ;;
    b) build=$OPTARG ;;
    o) out=$OPTARG ;;
    *) echo "arguments: [-n RUNS] [-b BUILD] [-o FOLDER] [CALCULATOR...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
calculators=("$@")
[ ${#calculators[@]} -gt 0 ] || calculators=("$build/ui/reflection-zy")
programs=("$build/bench/empty_window" "$build/bench/one_label_window" "${calculators[@]}")
for program in "${programs[@]}"; do
  [ -x "$program" ] || { echo "missing $program (build the release preset; see the README)" >&2; exit 1; }
done
