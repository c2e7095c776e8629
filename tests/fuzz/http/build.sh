#!/usr/bin/env bash
# Builds the request fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz/ and, given a number of seconds, runs it that long on the starting corpus:
#   tests/fuzz/http/build.sh          # build only
#   tests/fuzz/http/build.sh 300      # build, then fuzz for five minutes
# Findings land in build-fuzz/ as crash-* files; replay one with build-fuzz/http_request_fuzzer FILE.
set -euo pipefail
cd "$(dirname "$0")/../../.."
out=build-fuzz
mkdir -p "$out/corpus"
sources=(
  platform/http/ByteRanges.cpp platform/http/HttpConnection.cpp platform/http/HttpDate.cpp
  platform/http/HttpFileResponse.cpp platform/http/HttpPathMapping.cpp platform/http/HttpRequest.cpp
  platform/http/HttpRequestParser.cpp platform/http/HttpRequestTriage.cpp platform/http/HttpResponsePlan.cpp
  platform/http/HttpServerConnection.cpp platform/http/HttpText.cpp
  platform/foundation/Clock.cpp
  tests/fuzz/http/HttpRequestFuzzer.cpp
)
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I . "${sources[@]}" -pthread -o "$out/http_request_fuzzer"
echo "built $out/http_request_fuzzer"
if [ -n "${1:-}" ]; then
  "$out/http_request_fuzzer" -max_total_time="$1" -max_len=20000 -timeout=10 \
    -artifact_prefix="$out/" "$out/corpus" tests/fuzz/http/corpus
fi
