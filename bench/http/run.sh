#!/usr/bin/env bash
# Loads the game host's HTTP server and nginx (one worker, sendfile on, access_log off) with wrk on
# loopback, in the same run, on the same folder: a 1 KiB and a 64 KiB file with keep-alive, and a
# 16 MiB file. Prints requests/s, MB/s and the ratio ours/nginx for each, then the server's peak
# memory (VmHWM) while a 1 GiB file is downloaded.
#
#   bench/http/run.sh [seconds per load, default 10] [rounds, default 3]
# Each load runs `rounds` times, nginx and ours in turn, and the median counts, so that other work on
# the machine weighs on both alike. Both servers are pinned to the same CPU and wrk to two others.
# BUILD_DIR picks the build folder (default build-bench, a Release build made if missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-10}
rounds=${2:-3}
server_cpu=2
client_cpus=4,5
build=${BUILD_DIR:-build-bench}
for tool in nginx wrk curl python3 taskset; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing (scripts/bootstrap.sh installs it)" >&2; exit 1; }
done
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target gamehost-serve -j4 >/dev/null
serve="$build/bin/gamehost-serve"

work=$(mktemp -d /tmp/gamehost-bench-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/www" "$work/nginx"
chmod 755 "$work"  # nginx workers run as an unprivileged user
head -c 1024 /dev/urandom >"$work/www/1k.bin"
head -c 65536 /dev/urandom >"$work/www/64k.bin"
head -c 16777216 /dev/urandom >"$work/www/16m.bin"
truncate -s 1G "$work/www/1g.bin"

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

start_ours() {
  taskset -c "$server_cpu" "$serve" --root "$work/www" >"$work/serve.out" 2>"$work/serve.err" &
  ours_pid=$!
  pids+=("$ours_pid")
  for _ in $(seq 100); do
    grep -q 'on port' "$work/serve.out" 2>/dev/null && break
    sleep 0.05
  done
  ours_port=$(sed -n 's/.* on port \([0-9]*\).*/\1/p' "$work/serve.out")
  [ -n "$ours_port" ] || { echo "bench: the server did not start" >&2; cat "$work/serve.err" >&2; exit 1; }
}

start_nginx() {
  nginx_port=$(free_port)
  cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 1;
daemon off;
error_log $work/nginx/error.log;
pid $work/nginx/nginx.pid;
events { worker_connections 1024; }
http {
  sendfile on;
  access_log off;
  keepalive_requests 100000000;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/www;
  }
}
CONF
  taskset -c "$server_cpu" nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" 2>"$work/nginx/start.err" &
  pids+=("$!")
  for _ in $(seq 100); do
    curl -s -o /dev/null "http://127.0.0.1:$nginx_port/1k.bin" && return
    sleep 0.05
  done
  echo "bench: nginx did not start" >&2
  cat "$work/nginx/start.err" "$work/nginx/error.log" >&2
  exit 1
}

# A 200 of the file's length, or the run stops.
check() {
  local port=$1 file=$2 expected got
  expected=$(stat -c %s "$work/www/$file")
  got=$(curl -s -o /dev/null -w '%{http_code} %{size_download}' "http://127.0.0.1:$port/$file")
  [ "$got" = "200 $expected" ] || { echo "bench: $file on port $port answered '$got', not '200 $expected'" >&2; exit 1; }
}

# Requests per second of one wrk run; fails on any non-2xx answer or socket error.
load() {
  local port=$1 file=$2 threads=$3 connections=$4 out
  out=$(taskset -c "$client_cpus" wrk -t"$threads" -c"$connections" -d"${seconds}s" "http://127.0.0.1:$port/$file")
  if grep -q -e 'Non-2xx' -e 'Socket errors' <<<"$out"; then
    echo "bench: wrk saw failures for $file on port $port:" >&2
    echo "$out" >&2
    exit 1
  fi
  awk '/Requests\/sec/ {print $2}' <<<"$out"
}

start_ours
start_nginx
echo "gamehost-serve on port $ours_port, nginx on port $nginx_port, both on CPU $server_cpu; wrk on CPUs $client_cpus"
echo "median of $rounds rounds of $seconds s per load; $(nproc) CPUs, load average $(cut -d' ' -f1 /proc/loadavg)"
printf '%-8s %14s %14s %12s %12s %8s\n' file "ours req/s" "nginx req/s" "ours MB/s" "nginx MB/s" ratio
for row in "1k.bin 2 32" "64k.bin 2 32" "16m.bin 1 4"; do
  read -r file threads connections <<<"$row"
  check "$ours_port" "$file"
  check "$nginx_port" "$file"
  size=$(stat -c %s "$work/www/$file")
  nginx_rates=() ours_rates=()
  for _ in $(seq "$rounds"); do
    nginx_rates+=("$(load "$nginx_port" "$file" "$threads" "$connections")")
    ours_rates+=("$(load "$ours_port" "$file" "$threads" "$connections")")
  done
  python3 - "$file" "$size" "${ours_rates[*]}" "${nginx_rates[*]}" <<'PY'
import statistics, sys
file, size = sys.argv[1], int(sys.argv[2])
ours = statistics.median(float(r) for r in sys.argv[3].split())
nginx = statistics.median(float(r) for r in sys.argv[4].split())
print("%-8s %14.0f %14.0f %12.1f %12.1f %8.2f" % (file, ours, nginx, ours * size / 1e6, nginx * size / 1e6, ours / nginx))
PY
done

# Peak memory of a fresh server while it sends 1 GiB.
kill "$ours_pid"
wait "$ours_pid" 2>/dev/null || true
start_ours
check "$ours_port" 1g.bin
peak_kib=$(awk '/VmHWM/ {print $2}' "/proc/$ours_pid/status")
echo "peak memory (VmHWM) after a 1 GiB download: $((peak_kib / 1024)) MiB (limit 64 MiB)"
[ "$peak_kib" -lt $((64 * 1024)) ] || { echo "bench: over the limit" >&2; exit 1; }
