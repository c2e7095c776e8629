#!/usr/bin/env bash
# The banner road's share of start-up: builds gamehost in Release at the commit before the ad
# mediation (with only the first-paint hook added) and at this checkout, then times both on the demo
# bundle under a virtual X display with bench_banner (see bench/README.md).
#
#   bench/banner/run.sh [counted runs of each, default 10]
#
# BASE_TREE is the older build's worktree (default: beside this checkout, its name + "-base"), made
# detached at BASE_COMMIT with the hook applied uncommitted, so no branch moves. JOBS sets the build's
# parallelism (default: the number of processors). SERVER_BASE is the maker's server both builds use.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-10}
jobs=${JOBS:-$(nproc)}
base_commit=${BASE_COMMIT:-a8dd79c}
base_tree=${BASE_TREE:-$(pwd)-base}
# A loopback port nothing listens on: the ad mediation's requests fail at once, with no DNS query
# and nothing leaving the machine.
server_base=${SERVER_BASE:-http://127.0.0.1:9}
hook=$(git log -1 --format=%H --fixed-strings --grep='First-paint hook:' HEAD)
[ -n "$hook" ] || { echo "run.sh: no first-paint hook commit in this checkout's history" >&2; exit 1; }

if [ ! -e "$base_tree" ]; then
  git worktree add --detach "$base_tree" "$base_commit"
fi
if [ "$(git -C "$base_tree" rev-parse HEAD)" != "$(git rev-parse "$base_commit^{commit}")" ]; then
  echo "run.sh: $base_tree is not at $base_commit; remove it or set BASE_TREE" >&2
  exit 1
fi
# The hook and nothing else; left as it is when it is there already, so the build stays up to date.
# (The older code around the hook differs, hence one line of context for the check.)
hook_applied() {
  [ "$(git -C "$base_tree" diff HEAD --name-only)" = "$(git show --format= --name-only "$hook")" ] &&
    git show --format= "$hook" | git -C "$base_tree" apply -R --check -C1 2>/dev/null
}
if ! hook_applied; then
  git -C "$base_tree" reset -q --hard
  git -C "$base_tree" cherry-pick -n "$hook"
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
build() {  # source folder, then targets
  cmake -S "$1" -B "$1/build-bench" -DCMAKE_BUILD_TYPE=Release -DGAMEHOST_SERVER_BASE="$server_base" \
    "${launcher[@]}" >/dev/null
  cmake --build "$1/build-bench" -j "$jobs" --target "${@:2}" >/dev/null
}
build "$base_tree" gamehost
build "$(pwd)" gamehost demo_bundle bench_banner

echo "old: $base_commit with the first-paint hook; new: $(git rev-parse --short HEAD)"
xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bin/bench_banner --old "$base_tree/build-bench/bin/gamehost" \
  --new build-bench/bin/gamehost --bundle build-bench/demo.bundle --runs "$runs"
