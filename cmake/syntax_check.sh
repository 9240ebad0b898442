#!/bin/sh
# Compiler launcher of the test code that is only checked (ZW_TESTS_CHECK_ONLY,
# cmake/ZwTargets.cmake). A precompiled header is made as usual; a source is
# only read by the compiler, for its warnings and errors (-fsyntax-only: no
# code is generated), and when it passes an empty file is left where its
# object would be, so that the build tool takes the check as done until the
# source or a header it read changes (the dependency file is written as
# usual).
out=
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
case "$out" in
  *.gch) exec "$@" ;;
esac
"$@" -fsyntax-only || exit
: >"$out"
