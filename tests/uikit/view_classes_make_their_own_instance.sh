#!/bin/sh
# Every view class of the program, wherever its source lies (the tests' and benchmarks' doubles aside),
# is found by its descent from View through any number of classes. Each either makes its own instance
# (declares newInstance() and stands in the copy test's table) or is named below among the classes that
# are never copied. A name below that declares newInstance() or names no view class any more fails too,
# so the list stays true.
cd "$1" || exit 2

# Never copied: an abstract class; the web views, the ad views and the image view loaded from an
# address, each made with services of its own (a web engine, an ad network, a cache and a connection)
# that a copy made as a plain init makes one could not bring along; the text view's drawing part, which
# each text view makes for itself.
never_copied='NativeView WebView LegacyWebView ScriptWebView TQWebview TQAdView AdNetworkABannerView
AdNetworkBBannerView URLImageView TextView::TextContainer'
table=tests/uikit/InstanceOfOwnClassTest.cpp

find . \( -path ./tests -o -path ./bench -o -path './build*' -o -path './.*' \) -prune -o \
  -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort | awk -v never="$never_copied" -v table="$table" '
function lastPart(name) { sub(/.*::/, "", name); return name }
function trim(text) { gsub(/^[ \t]+|[ \t]+$/, "", text); return text }

# The line without comments, strings and character literals, whose braces and words are not code.
function code(line) {
  if (inComment) {
    if (!sub(/.*\*\//, "", line)) return ""
    inComment = 0
  }
  gsub(/"([^"\\]|\\.)*"/, "\"\"", line)
  gsub(/\047([^\047\\]|\\.)*\047/, "\047\047", line)
  gsub(/\/\*([^*]|\*+[^*\/])*\*+\//, " ", line)
  sub(/\/\/.*/, "", line)
  if (sub(/\/\*.*/, "", line)) inComment = 1
  return line
}

# A class head, "class Name final : public Base, public other::Base<T> {", read up to its brace; a
# declaration without a body is none.
function endHead(text,    cut, name, bases, n, i, base) {
  cut = match(text, /[{;]/)
  if (!cut || substr(text, cut, 1) == ";") return 0
  text = substr(text, 1, cut - 1)
  sub(/^[ \t]*(class|struct)[ \t]+/, "", text)
  match(text, /^[A-Za-z_][A-Za-z_0-9:]*/)
  name = substr(text, 1, RLENGTH)
  bases = substr(text, RLENGTH + 1)
  sub(/^[ \t]*final/, "", bases)
  classes++
  className[classes] = name
  classPlace[classes] = FILENAME ":" headLine
  baseCount[classes] = 0
  if (sub(/^[ \t]*:/, "", bases)) {
    while (gsub(/<[^<>]*>/, "", bases)) {}
    n = split(bases, list, ",")
    for (i = 1; i <= n; i++) {
      base = trim(list[i])
      gsub(/(public|protected|private|virtual)[ \t]+/, "", base)
      baseOf[classes, ++baseCount[classes]] = lastPart(trim(base))
    }
  }
  return classes
}

BEGIN {
  # All the sources in one run: a class and its bases may lie in different files.
  while ((getline line < "/dev/stdin") > 0) ARGV[ARGC++] = line
  while ((getline line < table) > 0) {
    while (match(line, /viewClass<[A-Za-z_:]+>/)) {
      inTable[lastPart(substr(line, RSTART + 10, RLENGTH - 11))] = 1
      line = substr(line, RSTART + RLENGTH)
    }
  }
  split(never, listed, /[ \t\n]+/)
  for (i in listed) if (listed[i] != "") neverCopied[listed[i]] = 1
}

FNR == 1 { depth = 0; open = 0; inComment = 0; head = "" }

{
  line = code($0)
  if (head == "" && line ~ /^[ \t]*(class|struct)[ \t]+[A-Za-z_]/) { head = " "; headLine = FNR; headDepth = depth }
  if (head != "") {
    head = head " " line
    if (head ~ /[{;]/) {
      made = endHead(head)
      head = ""
      if (made) { openClass[++open] = made; openDepth[open] = headDepth }
    }
  }
  if (open && line ~ /newInstance/) declares[openClass[open]] = 1
  depth += gsub(/{/, "{", line) - gsub(/}/, "}", line)
  while (open && depth <= openDepth[open]) open--
}

END {
  isViewName["View"] = 1
  for (grown = 1; grown; ) {
    grown = 0
    for (c = 1; c <= classes; c++) {
      if (isView[c]) continue
      isView[c] = className[c] == "View"
      for (b = 1; b <= baseCount[c]; b++) if (baseOf[c, b] in isViewName) isView[c] = 1
      if (isView[c]) { isViewName[lastPart(className[c])] = 1; grown = 1 }
    }
  }
  for (c = 1; c <= classes; c++) {
    if (!isView[c]) continue
    name = className[c]
    if (name in neverCopied) {
      found[name] = 1
      if (declares[c]) {
        print classPlace[c] ": " name " declares newInstance() but is listed as never copied"
        failed = 1
      }
      continue
    }
    if (!declares[c]) { print classPlace[c] ": " name " does not declare newInstance()"; failed = 1 }
    if (!(lastPart(name) in inTable)) { print name " is missing from the table of " table; failed = 1 }
  }
  for (name in neverCopied) {
    if (!(name in found)) { print name " is listed as never copied but is no view class"; failed = 1 }
  }
  exit failed
}'
