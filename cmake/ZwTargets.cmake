# Every folder of the source tree is one library target whose sources are
# found by globbing, so adding a file never means editing a CMake list.

include(${CMAKE_CURRENT_LIST_DIR}/UnityExclusions.cmake)

function(zw_sources target)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
    # Folders that are targets of their own are not part of their parent.
    list(FILTER _src EXCLUDE REGEX "/platform/symbolic/|/platform/saveoptions/")
    if(NOT dir MATCHES "^platform/(symbolic|saveoptions)")
      target_sources(${target} PRIVATE ${_src})
    else()
      file(GLOB_RECURSE _own CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
      target_sources(${target} PRIVATE ${_own})
    endif()
  endforeach()
endfunction()

# zw_library(name dir... [deps...]): arguments that name targets (zw_* or
# Namespace::target) are dependencies, the rest are source folders (a folder
# that has no files yet, and so is not even in a fresh clone, is fine).
function(zw_library name)
  set(_dirs)
  set(_deps)
  foreach(a IN LISTS ARGN)
    if(a MATCHES "^zw_" OR a MATCHES "::")
      list(APPEND _deps ${a})
    else()
      list(APPEND _dirs ${a})
    endif()
  endforeach()
  # An empty folder still gives a linkable target.
  set(_stub ${CMAKE_BINARY_DIR}/stubs/${name}_stub.cpp)
  if(NOT EXISTS ${_stub})
    file(WRITE ${_stub} "// keeps an empty library linkable\n")
  endif()
  add_library(${name} STATIC ${_stub})
  zw_sources(${name} ${_dirs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ZW_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZW_UNITY_BATCH_SIZE})
    foreach(_src IN LISTS ZW_UNITY_EXCLUDED)
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${_src} TARGET_DIRECTORY ${name}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endif()
  if(_deps)
    target_link_libraries(${name} PUBLIC ${_deps})
  endif()
endfunction()

# zw_test(name dir [deps...] [SHARDS n]): one test executable per subsystem.
# SHARDS n: ctest runs it as n processes (name-1 .. name-n), each taking
# every n-th test (GoogleTest's sharding), started before the others; a
# program that runs for minutes then shares the cores with the rest instead
# of being the last to end.
function(zw_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _opt "" "SHARDS" "")
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  if(NOT _src)
    return()  # a subsystem without tests yet
  endif()
  add_executable(${name})
  target_sources(${name} PRIVATE ${_src})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # Tests find the shipped sample files and their fixtures through the source folder.
  target_compile_definitions(${name} PRIVATE ZW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${_opt_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock)
  zw_test_code(${name})
  if(ZW_UNITY_TESTS)
    # Test files in batches too: they share the heavy headers of the windows
    # and of GoogleTest, which a batch reads once.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZW_UNITY_TEST_BATCH_SIZE})
    # A test class whose fixture lives in a file's anonymous namespace is
    # fine in its own file; included into a batch, GCC warns about it. And
    # with the oracles' big-number templates of several files inlined into
    # one unit, GCC 12 reports uninitialised limbs inside Boost.Multiprecision
    # that its own code initialises (a known false alarm of -O2).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage -Wno-maybe-uninitialized)
    endif()
  endif()
  zw_test_environment(_env)
  if(_opt_SHARDS)
    math(EXPR _last "${_opt_SHARDS} - 1")
    foreach(_i RANGE ${_last})
      math(EXPR _n "${_i} + 1")
      set(_test ${name}-${_n})
      add_test(NAME ${_test} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${_test} PROPERTIES
        ENVIRONMENT "${_env};GTEST_TOTAL_SHARDS=${_opt_SHARDS};GTEST_SHARD_INDEX=${_i}"
        COST 1000)
      list(APPEND _tests ${_test})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}")
    set(_tests ${name})
  endif()
  # Tests wait for work to end without a time limit of their own (how long
  # it takes depends on the machine and the build); this timeout is the one
  # guard against a run that never ends.
  set_tests_properties(${_tests} PROPERTIES
    TIMEOUT 3600
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# zw_test_code(target): target's sources are test code (ZW_TEST_COMPILE_OPTIONS).
function(zw_test_code target)
  if(ZW_TEST_COMPILE_OPTIONS)
    separate_arguments(_opts UNIX_COMMAND "${ZW_TEST_COMPILE_OPTIONS}")
    target_compile_options(${target} PRIVATE ${_opts})
  endif()
endfunction()

# zw_test_environment(var): the environment a test runs in, offscreen.
function(zw_test_environment out)
  set(_env "QT_QPA_PLATFORM=offscreen")
  if(ZW_SANITIZE)
    # Leaks are checked too; scripts/lsan.supp lists (and explains) the
    # one-time allocations of Qt and the system libraries below it. The
    # allocator keeps what it freed instead of handing it back to the system
    # every few seconds: a window test allocates and frees large images all
    # the time, and handing them back and faulting them in again cost about
    # a fifth of its processor time (half of its system time), with nothing
    # less found (the quarantine of freed memory stays as it is).
    list(APPEND _env
      "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:allocator_release_to_os_interval_ms=-1"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  set(${out} "${_env}" PARENT_SCOPE)
endfunction()

# Precompiled headers. Qt's headers dominate the compile time of every file
# of the window layers, and GoogleTest's that of every test file. With debug
# information a precompiled header is 100-200 MB, and building one costs as
# much as several source files, so each is built once and shared: the window
# libraries reuse zw_charts_base's (Qt and the standard library), the Qt
# tests reuse test_shell's and the Qt-free tests test_kernel's (GoogleTest and
# the standard library). Headers of our own stay out: a change to one would
# rebuild everything. A header that does not fit a target (other flags) is
# ignored by the compiler with a warning (-Winvalid-pch), never wrong.
# The big-number headers (Boost.Multiprecision, MPFR) belong to the standard
# set: the exact and bounded numbers reach most windows and oracle tests
# through their headers, and parsing them took a window's source 2.4 s of
# its 8.7 s under the sanitizers (clang, -O1), in some ninety sources of a
# build.
set(ZW_STD_PCH <algorithm> <functional> <memory> <string> <string_view> <utility> <vector>
    <boost/multiprecision/cpp_int.hpp> <boost/multiprecision/cpp_bin_float.hpp> <mpfr.h>)
set(ZW_QT_PCH <QApplication> <QFont> <QLabel> <QLineEdit> <QPainter> <QPointer> <QString>
    <QStringList> <QTimer> <QWidget>)

# zw_qt_pch(target [owner]): the Qt header of owner, or target's own.
function(zw_qt_pch target)
  if(ARGC GREATER 1)
    target_precompile_headers(${target} REUSE_FROM ${ARGV1})
  else()
    target_precompile_headers(${target} PRIVATE ${ZW_STD_PCH} ${ZW_QT_PCH})
  endif()
endfunction()

# zw_test_pch(target [owner]): the GoogleTest header of owner, or target's own.
function(zw_test_pch target)
  if(NOT TARGET ${target})
    return()
  endif()
  if(ARGC GREATER 1 AND TARGET ${ARGV1})
    target_precompile_headers(${target} REUSE_FROM ${ARGV1})
  else()
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> ${ZW_STD_PCH})
  endif()
endfunction()
