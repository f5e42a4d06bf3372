# What makes the builds fast without changing what they build: a faster linker and a compiler cache
# where the machine has them, precompiled headers shared between targets of one kind, and the
# libraries' sources compiled in batches.

# mold, else lld: linking the test programs with their debug information is most of a rebuild.
find_program(KAVRIO_MOLD mold)
find_program(KAVRIO_LLD ld.lld)
if(KAVRIO_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(KAVRIO_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# A compiler cache where installed. The precompiled headers need it to trust their stamps.
find_program(KAVRIO_CCACHE ccache)
if(KAVRIO_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    ${KAVRIO_CCACHE})
endif()

# Both are on in every preset. The lint's compilation database turns them off, so that clang-tidy
# reads every source on its own with its own includes.
option(KAVRIO_PCH "Precompile the common headers" ON)
option(KAVRIO_UNITY "Compile the libraries' sources a few to a file" ON)

# kavrio_precompile(target logic|widgets|test_logic|test_widgets): target builds the header set.
function(kavrio_precompile target set)
  if(KAVRIO_PCH)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${set}.h)
  endif()
endfunction()

# kavrio_share_headers(target from): target reads the header set from's build made. Both must be
# compiled with the same Qt modules' definitions (a widget target from a widget target).
function(kavrio_share_headers target from)
  if(KAVRIO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# kavrio_unity(target): the library's sources compiled a few to a file, so the headers are read once
# per batch, not once per source. Names a source keeps to itself must therefore differ from those of
# every other source of its library: what several sources share lives in a header.
function(kavrio_unity target)
  if(KAVRIO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# kavrio_library(target SOURCES ... LINKS ... [PRECOMPILE set | SHARE_HEADERS_FROM target]): the static
# library of a layer or of one room of a layer. Those above it link it and see its headers; nothing
# else does, so an include that points up fails to build.
function(kavrio_library target)
  cmake_parse_arguments(L "" "PRECOMPILE;SHARE_HEADERS_FROM" "SOURCES;LINKS" ${ARGN})
  add_library(${target} STATIC ${L_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${L_LINKS})
  if(L_PRECOMPILE)
    kavrio_precompile(${target} ${L_PRECOMPILE})
  else()
    kavrio_share_headers(${target} ${L_SHARE_HEADERS_FROM})
  endif()
  kavrio_unity(${target})
endfunction()
