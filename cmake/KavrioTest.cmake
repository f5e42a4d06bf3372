# kavrio_add_test(NAME name LABEL unit|ui|exchange [X11] SOURCES ... LIBS ...)
# One QtTest executable per module, registered with CTest under its label. Each fails the running
# test on a wiring fault (tests/support/wiring_faults.h). X11: the test runs on an X server of its
# own (xvfb-run) with the xcb platform, for real window-system input, instead of offscreen.

# The support every test links, built once for each kind of test: headless, and on the real windows.
# Headless tests all link QtNetwork, which some need and whose definition changes nothing QtTest
# builds, so they share one set of precompiled headers rather than two. Each kind also builds the precompiled headers its tests share, so it is
# compiled with the same Qt modules' definitions as they are (QtTest's main differs between them).
# An object library, so the handler that wiring_faults.cpp installs before main is always linked.
function(kavrio_test_support kind set)
  add_library(kv_test_support_${kind} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/wiring_faults.cpp)
  target_link_libraries(kv_test_support_${kind} PUBLIC Qt6::Test kv_core ${ARGN})
  target_include_directories(kv_test_support_${kind} PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
  kavrio_quick_test_code(kv_test_support_${kind})
  kavrio_precompile(kv_test_support_${kind} ${set})
endfunction()

# A test program's own code is compiled unoptimised: what it tests is built as the preset says, and
# optimising the test cases' expanded macros took most of a normal build. Its moc file holds nothing
# (each test includes its own), so it is not compiled. The test support shares the options, or the
# headers it precompiles would not fit.
function(kavrio_quick_test_code target)
  target_compile_options(${target} PRIVATE -O0)
  # Under the sanitizers a test's own code leaves out the UBSan checks that took half the time of
  # compiling it: a null access in a test still stops it under ASan, and the libraries keep them all.
  if(KAVRIO_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=null,alignment,vptr,pointer-overflow,object-size)
  endif()
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES HEADER_FILE_ONLY ON)
endfunction()

# A test's class is read by moc on its own, without the include folders AUTOMOC would hand it: it
# needs nothing from them (QObject's macros are moc's own), and walking Qt's headers again for every
# test took most of the time spent on moc. Each source that includes its "<name>.moc" gets it.
function(kavrio_test_moc target)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  foreach(source ${ARGN})
    get_filename_component(name ${source} NAME_WE)
    file(STRINGS ${source} includesMoc REGEX "^#include \"${name}\\.moc\"")
    if(includesMoc)
      set(moc ${folder}/${name}.moc)
      add_custom_command(OUTPUT ${moc} COMMAND Qt6::moc ${source} -o ${moc} DEPENDS ${source} Qt6::moc
        COMMENT "moc ${name}.cpp" VERBATIM)
      target_sources(${target} PRIVATE ${moc})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${folder})
endfunction()

function(kavrio_add_test)
  cmake_parse_arguments(T "X11" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  # The kind follows from what the test links: the windows or not.
  if(kv_ui IN_LIST T_LIBS)
    set(kind widgets)
    set(headers test_widgets)
    set(qt Qt6::Widgets)
  else()
    set(kind logic)
    set(headers test_logic)
    set(qt Qt6::Network)
  endif()
  if(NOT TARGET kv_test_support_${kind})
    kavrio_test_support(${kind} ${headers} ${qt})
  endif()
  # Sources are named relative to the tests.cmake that lists them.
  set(sources)
  foreach(source ${T_SOURCES})
    if(IS_ABSOLUTE ${source})
      list(APPEND sources ${source})
    else()
      list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/${source})
    endif()
  endforeach()
  add_executable(${T_NAME} ${sources})
  set_property(GLOBAL APPEND PROPERTY KAVRIO_TEST_PROGRAMS ${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE kv_test_support_${kind} ${T_LIBS})
  kavrio_quick_test_code(${T_NAME})
  kavrio_share_headers(${T_NAME} kv_test_support_${kind})
  kavrio_test_moc(${T_NAME} ${sources})
  if(T_X11)
    add_test(NAME ${T_NAME} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${T_NAME}>)
    set(platform xcb)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(platform offscreen)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL}
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};LC_ALL=C.UTF-8;KAVRIO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 300)
endfunction()
