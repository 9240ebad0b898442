# Sources compiled on their own in a unity build (ZW_UNITY_BUILD): each
# defines file-local names (in an anonymous namespace, or static) that
# another source of its library defines or brings in too, or keeps a
# file-local type in a class, which GCC only accepts in the file it compiles,
# or, inlined beside the others of a batch, draws a false warning from GCC at
# -O2 (maybe-uninitialized).
# Compiled alone they mean what they say; the list only keeps them out of the
# batches. A source compiled alone costs several times its share of a batch
# (GCC at -O2: 4 to 14 s of processor time alone, 1 to 2 s in a batch of
# sixteen), so a source stays here only while it clashes: compiling each
# library as one batch with -fsyntax-only, by GCC and by clang, shows which.
set(ZW_UNITY_EXCLUDED
  kernel/PolyRealRoots.cpp
  numerics/CurveFitModels.cpp
  platform/ini/IniFile.cpp
  topics/analysis/CurveDiscussion.cpp
  topics/analysis/Integral.cpp
  topics/linalg-stat/LinOpt.cpp
  topics/linalg-stat/RegrWindow.cpp
)
