# Helpers that turn a folder of sources into a target, so that adding a unit means adding its files.

function(quillet_glob out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# quillet_library(name SHARED|STATIC dir): one library of every .cpp under dir.
function(quillet_library name kind dir)
  quillet_glob(src ${dir})
  if(NOT src)
    set(src ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} ${kind} ${src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  quillet_unity(${name})
endfunction()

# quillet_layer(folder uses...): the add-in subsystem of one folder as the static library
# addin_<folder>, linking only what it uses (lower layers, platform libraries). A folder without sources
# makes no library, and a use of such a library is left out.
function(quillet_layer dir)
  quillet_glob(src ${dir})
  # A subsystem's tools/ folder holds programs the build runs, not parts of the add-in.
  list(FILTER src EXCLUDE REGEX "/${dir}/tools/[^/]+\\.cpp$")
  if(NOT src)
    return()
  endif()
  set(uses)
  foreach(lib ${ARGN})
    if(TARGET ${lib} OR NOT lib MATCHES "^addin_")
      list(APPEND uses ${lib})
    endif()
  endforeach()
  add_library(addin_${dir} STATIC ${src})
  target_include_directories(addin_${dir} PUBLIC ${CMAKE_SOURCE_DIR})
  quillet_unity(addin_${dir})
  target_link_libraries(addin_${dir} PUBLIC ${uses})
  set_property(GLOBAL APPEND PROPERTY QUILLET_LAYERS addin_${dir})
endfunction()

# quillet_test(folder libs...): tests/<folder>/*.cpp as one test program, run by CTest.
function(quillet_test folder)
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT src)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${folder}")
  add_executable(${tname} ${src})
  target_link_libraries(${tname} PRIVATE test_support ${ARGN} GTest::gtest GTest::gmock)
  target_include_directories(${tname} PRIVATE ${CMAKE_SOURCE_DIR})
  quillet_test_build(${tname})
  add_test(NAME ${tname} COMMAND ${tname} --gtest_brief=1)
  set(env "QUILLET_BIN=${CMAKE_BINARY_DIR}/bin;QUILLET_SRC=${CMAKE_SOURCE_DIR}")
  if(QUILLET_FUZZ)
    # The clang build is the sanitizer run of the tests (./test.sh --sanitize): undefined behaviour
    # stops a test there (-fno-sanitize-recover, as in the g++ sanitizer build), with its stack.
    list(APPEND env "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endif()
  if(QUILLET_FUZZ OR QUILLET_SANITIZE)
    # What the system's libraries keep till the end is not the project's leak (tools/lsan.supp).
    list(APPEND env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp")
  endif()
  set_tests_properties(${tname} PROPERTIES TIMEOUT 600 ENVIRONMENT "${env}")
endfunction()

# How a test program is compiled. A test's own code is assertions and set-up that run once: the
# optimiser's time on it is wasted, so every build compiles it at -O0 (the code under test keeps the
# build type's level) and with line tables only (-g1). With QUILLET_PCH
# every test program shares one precompiled header of the standard library, GoogleTest and the runtime
# and win32 headers that all tests include (QUILLET_TEST_PCH); the first test program builds it, the
# others reuse it.
function(quillet_test_build tname)
  # -O0 after the build type's level wins. In the clang build (AddressSanitizer) it halves a test
  # unit's compile time against -O1; with g++ it takes a tenth less than -Og (which took a fifth less
  # than -O1).
  target_compile_options(${tname} PRIVATE -O0)
  # Full debug information of the tests' own code costs more than half of their compile time; line
  # tables keep a failure's file and line and a breakpoint on a test's line (the code under test keeps
  # the build type's -g).
  if(QUILLET_DEBUG_INFO)
    target_compile_options(${tname} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  endif()
  # In the clang build a test program is run, never fuzzed: its own code keeps the sanitizers but not
  # the fuzzer's coverage counters (the code under test keeps them for the harnesses).
  if(QUILLET_FUZZ)
    target_compile_options(${tname} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  quillet_unity(${tname})
  quillet_pch(${tname} TEST ${QUILLET_TEST_PCH})
endfunction()

# quillet_pch(target group headers...): with QUILLET_PCH, the target compiled with one precompiled header
# shared by every target of its group (TEST: the test programs, all compiled with the same options): the
# first target of the group builds it, the others reuse it. The libraries get none: with g++, loading a
# header of the standard library costs about what parsing it would in a batch of their files.
function(quillet_pch tname group)
  if(NOT QUILLET_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY QUILLET_${group}_PCH_OWNER)
  if(owner)
    target_precompile_headers(${tname} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${tname} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY QUILLET_${group}_PCH_OWNER ${tname})
  endif()
  if(QUILLET_CCACHE)
    # The cache takes a unit built with a precompiled header only when told that the header's macros
    # and time macros need not be checked.
    set_property(TARGET ${tname} PROPERTY CXX_COMPILER_LAUNCHER
                 env CCACHE_SLOPPINESS=pch_defines,time_macros ${QUILLET_CCACHE})
  endif()
endfunction()

# quillet_unity(target): with QUILLET_UNITY, the target's sources compiled up to QUILLET_UNITY_BATCH at a
# time, each batch one unit that includes them (the files of one folder share most of what they include,
# and each would otherwise parse it again). A batch must not change what a file means:
# - a using-directive or a using-declaration at namespace scope (`using namespace a;`, `using a::b;` at
#   the line start: the code inside a namespace is not indented) reaches the files after it in its
#   batch (one inside a function, indented, ends with the function), so a file follows in a batch only
#   files whose using-directives and using-declarations it makes itself: a batch's files come in order
#   of how many they make, and each makes every one that the files before it make (files that make the
#   same ones always may share);
# - a file that defines a macro (`#define` at the line start) and does not take it back (`#undef` at the
#   line start) is compiled on its own, so that the macro reaches no other file;
# - a file that defines a file-local name (unnamed namespace, static) which another file of its folder
#   also defines is named in QUILLET_UNITY_APART (CMakeLists.txt) and compiled on its own; such a clash
#   stops the build with a redefinition error that names both files. A file-local name also hides the
#   same spelling reached through a using-directive or the global namespace in the files after it,
#   which can compile silently: give file-local names a prefix of their file, and name what comes from
#   another namespace in full (docs/ARCHITECTURE.md, "Build").
# A source with SKIP_UNITY_BUILD_INCLUSION set is left out by CMake itself.
function(quillet_unity tname)
  if(NOT QUILLET_UNITY)
    return()
  endif()
  get_target_property(src ${tname} SOURCES)
  # Each batchable file with the using-directives and -declarations it makes (as a list of their names,
  # one variable per file), grouped by how many it makes: the batches are filled fewest first.
  set(others)
  set(max 0)
  set(n 0)
  foreach(f ${src})
    if(NOT f MATCHES "\\.cpp$")
      list(APPEND others ${f})
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    # A macro the file takes back (`#undef` at the line start) before its end reaches no other file.
    file(STRINGS ${f} defines REGEX "^#[ \t]*define[ \t]")
    file(STRINGS ${f} undefs REGEX "^#[ \t]*undef[ \t]")
    list(FILTER defines INCLUDE REGEX "^#[ \t]*define[ \t]")
    list(TRANSFORM defines REPLACE "^#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*).*$" "\\1")
    list(TRANSFORM undefs REPLACE "^#[ \t]*undef[ \t]+([A-Za-z_][A-Za-z0-9_]*).*$" "\\1")
    if(undefs)
      list(REMOVE_ITEM defines ${undefs})
    endif()
    if(rel IN_LIST QUILLET_UNITY_APART OR defines)
      list(APPEND others ${f})
      continue()
    endif()
    file(STRINGS ${f} dirs REGEX "^(using namespace |using [A-Za-z_][A-Za-z0-9_:]*;)")
    list(TRANSFORM dirs REPLACE "^[ \t]*(using( namespace)? [A-Za-z_][A-Za-z0-9_:]*).*$" "\\1")
    list(REMOVE_DUPLICATES dirs)
    list(LENGTH dirs k)
    math(EXPR n "${n} + 1")
    set(dirs_${n} ${dirs})
    list(APPEND by_${k} ${n})
    set(file_${n} ${f})
    if(k GREATER max)
      set(max ${k})
    endif()
  endforeach()
  # First fit: a file joins the first batch with room whose files' directives it all makes.
  set(order)
  set(batches 0)
  foreach(k RANGE ${max})
    foreach(i IN LISTS by_${k})
      set(to -1)
      if(batches GREATER 0)
        math(EXPR last "${batches} - 1")
        foreach(b RANGE ${last})
          if(size_${b} LESS QUILLET_UNITY_BATCH)
            set(fits TRUE)
            foreach(d IN LISTS made_${b})
              if(NOT d IN_LIST dirs_${i})
                set(fits FALSE)
                break()
              endif()
            endforeach()
            if(fits)
              set(to ${b})
              break()
            endif()
          endif()
        endforeach()
      endif()
      if(to EQUAL -1)
        set(to ${batches})
        math(EXPR batches "${batches} + 1")
        set(size_${to} 0)
        set(made_${to})
      endif()
      math(EXPR size_${to} "${size_${to}} + 1")
      list(APPEND made_${to} ${dirs_${i}})
      list(REMOVE_DUPLICATES made_${to})
      set_source_files_properties(${file_${i}} PROPERTIES UNITY_GROUP ${tname}_${to})
      list(APPEND order ${file_${i}})
    endforeach()
  endforeach()
  # A batch includes its files in the order of the target's sources: fewest directives first.
  set_property(TARGET ${tname} PROPERTY SOURCES ${order} ${others})
  set_target_properties(${tname} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
