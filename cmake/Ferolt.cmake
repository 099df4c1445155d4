# Helpers shared by every target folder.

set(FEROLT_WARNINGS -Wall -Wextra)

# One precompiled header of the heavy Qt includes, reused by every target. Every target links
# QtWidgets, so all share the definitions the header was made with.
set(FEROLT_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDateTime>
  <QtCore/QObject> <QtCore/QList> <QtCore/QHash> <QtCore/QMap> <QtCore/QByteArray>
  <QtCore/QFile> <QtCore/QDir> <QtCore/QFileInfo> <QtWidgets/QWidget>
  <vector> <string> <memory> <functional>)
add_library(ferolt_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(ferolt_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
target_compile_options(ferolt_pch PRIVATE ${FEROLT_WARNINGS})
target_precompile_headers(ferolt_pch PRIVATE ${FEROLT_PCH_HEADERS})

# Test code compiles at -Og: it only drives the libraries (which keep the build type's level), and
# generating its code at -O2 took most of a test file's compile time. Its header adds GoogleTest.
set(FEROLT_TEST_OPTIONS -Og)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A unity batch puts fixtures of one file's anonymous namespace beside the tests of another.
  list(APPEND FEROLT_TEST_OPTIONS -Wno-subobject-linkage)
endif()
if(FEROLT_BUILD_TESTS)
  add_library(ferolt_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
  # Not QtTest: its per-target QT_TESTCASE_BUILDDIR would make every target reject the header.
  target_link_libraries(ferolt_test_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest GTest::gmock)
  target_compile_options(ferolt_test_pch PRIVATE ${FEROLT_WARNINGS} ${FEROLT_TEST_OPTIONS})
  target_precompile_headers(ferolt_test_pch PRIVATE ${FEROLT_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endif()

function(ferolt_unity target)
  if(FEROLT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${FEROLT_UNITY_BATCH})
  endif()
endfunction()

function(ferolt_use_pch target)
  target_precompile_headers(${target} REUSE_FROM ferolt_pch)
  ferolt_unity(${target})
endfunction()

# Test binaries and their support libraries: the test header and the test options.
function(ferolt_use_test_pch target)
  target_compile_options(${target} PRIVATE ${FEROLT_WARNINGS} ${FEROLT_TEST_OPTIONS})
  target_precompile_headers(${target} REUSE_FROM ferolt_test_pch)
  ferolt_unity(${target})
endfunction()

# Adds the folder of every CMakeLists.txt below ROOT.
function(ferolt_add_folders root)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(dir ${l} DIRECTORY)
    # Build folders without blanks: ninja cannot read dependency files whose path has one, and
    # objects would then miss header changes.
    string(REPLACE " " "_" bindir "${dir}")
    add_subdirectory("${CMAKE_SOURCE_DIR}/${dir}" "${CMAKE_BINARY_DIR}/${bindir}")
  endforeach()
endfunction()

# ferolt_library(NAME LINKS libs...): a static library of the .cpp and .h files of the current folder
# (not its subfolders). Users see the src/ root only, so every include spells its folder; the
# library's own folder is private to it.
function(ferolt_library name)
  cmake_parse_arguments(A "" "" "LINKS;EXTRA_SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB cpps CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT cpps AND NOT A_EXTRA_SOURCES)
    # A folder without sources yet: its users still link it by name.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets ${A_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${A_EXTRA_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${A_LINKS})
  target_compile_options(${name} PRIVATE ${FEROLT_WARNINGS})
  ferolt_use_pch(${name})
endfunction()

# ferolt_test(NAME LINKS libs...): one GoogleTest binary of the .cpp files of the current folder,
# run by ctest. The shared main starts a QApplication on the offscreen platform. SHARDS n runs a
# long binary as n ctest tests NAME_1 .. NAME_n, each with every n-th test, side by side.
function(ferolt_test name)
  cmake_parse_arguments(A "" "TIMEOUT;SHARDS" "LINKS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ferolt_testsupport ${A_LINKS})
  ferolt_use_test_pch(${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 900)
  endif()
  set(environment "QT_QPA_PLATFORM=offscreen;FEROLT_SOURCE_DIR=${CMAKE_SOURCE_DIR};FEROLT_BINARY_DIR=${CMAKE_BINARY_DIR}")
  set(tests ${name})
  if(A_SHARDS GREATER 1)
    set(tests "")
    math(EXPR last "${A_SHARDS} - 1")
    foreach(i RANGE ${last})
      math(EXPR n "${i} + 1")
      add_test(NAME ${name}_${n} COMMAND ${name})
      set_tests_properties(${name}_${n} PROPERTIES
        ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}")
      list(APPEND tests ${name}_${n})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  foreach(t IN LISTS tests)
    set_tests_properties(${t} PROPERTIES TIMEOUT ${A_TIMEOUT})
    if(A_LABELS)
      set_tests_properties(${t} PROPERTIES LABELS "${A_LABELS}")
    endif()
    if(FEROLT_TEST_BESIDE_PACKAGE_SERVER)
      set_tests_properties(${t} PROPERTIES FIXTURES_REQUIRED package_server)
    endif()
  endforeach()
endfunction()

# ferolt_fuzz_target(NAME SOURCE file CORPUS folder LINKS libs...): a fuzz target whose source
# defines LLVMFuzzerTestOneInput (and may define LLVMFuzzerInitialize). Every build replays the
# corpus kept in the repository through it as the ctest test fuzz_replay_NAME, so each input that
# once crashed stays a regression. With FEROLT_FUZZ (clang) the libFuzzer binary fuzz_NAME is
# built as well; the test fuzz_NAME (label fuzz) runs it for a minute on a copy of the corpus.
function(ferolt_fuzz_target name)
  cmake_parse_arguments(A "" "SOURCE;CORPUS" "LINKS" ${ARGN})
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${A_SOURCE})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${A_CORPUS})
  add_executable(fuzz_replay_${name} ${source} ${CMAKE_SOURCE_DIR}/tests/support/fuzz/FuzzReplayMain.cpp)
  set_target_properties(fuzz_replay_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(fuzz_replay_${name} PRIVATE ${A_LINKS})
  target_include_directories(fuzz_replay_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(fuzz_replay_${name} PRIVATE ${FEROLT_WARNINGS})
  add_test(NAME fuzz_replay_${name} COMMAND fuzz_replay_${name} ${corpus})
  set_tests_properties(fuzz_replay_${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(FEROLT_FUZZ)
    add_executable(fuzz_${name} ${source})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address)
    target_link_libraries(fuzz_${name} PRIVATE ${A_LINKS})
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/fuzz_${name}_corpus)
    add_test(NAME fuzz_${name}
             COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                     sh -c "rm -rf '${work}' && mkdir -p '${work}' && cp '${corpus}'/* '${work}'/ && exec \"$0\" -max_total_time=60 -rss_limit_mb=2048 -timeout=10 -artifact_prefix='${CMAKE_CURRENT_BINARY_DIR}/fuzz_${name}-' '${work}'"
                     $<TARGET_FILE:fuzz_${name}>)
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 300)
  endif()
endfunction()
